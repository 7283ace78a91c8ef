// The stand-in for the remote services in whole-program tests: one small HTTP server on
// loopback that answers CORS preflights, keeps every request it is sent and answers from the
// handlers the services register (one file per service beside this one).
import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';

export interface RecordedRequest {
  method: string;
  /** The path without the query, e.g. "/merchant/orders". */
  path: string;
  query: Record<string, string>;
  /** Header names in lower case. */
  headers: Record<string, string>;
  body: Buffer;
  /** The body read as JSON; undefined when it is not JSON. */
  json: unknown;
  receivedAt: number;
}

export interface StandinReply {
  status?: number;
  headers?: Record<string, string>;
  /** A Buffer or string is sent as it is; anything else as JSON. */
  body?: unknown;
  /** Waits this long before answering. */
  delayMs?: number;
  /** Never answers (the client's time-out is under test). */
  hang?: boolean;
}

export type StandinHandler = (request: RecordedRequest) => StandinReply | Promise<StandinReply>;

/** Registers a service's handlers and whatever state it keeps on the stand-in. */
export type StandinService = (standin: Standin) => void;

export interface Standin {
  /** e.g. http://127.0.0.1:41234 */
  origin: string;
  port: number;
  /** Every request except preflights, in arrival order. */
  requests: RecordedRequest[];
  /** Preflight requests (OPTIONS), kept apart. */
  preflights: RecordedRequest[];
  /**
   * Answers METHOD PATH with the handler; a later registration for the same request wins,
   * so a test can override a service's answer.
   */
  on(method: string, path: string | RegExp, handler: StandinHandler): void;
  /** The requests to a method and path, in arrival order. */
  requestsTo(method: string, path: string | RegExp): RecordedRequest[];
  /** Resolves with the first `count` requests to a method and path once they have arrived. */
  waitForRequests(method: string, path: string | RegExp, count?: number, timeoutMs?: number): Promise<RecordedRequest[]>;
  stop(): Promise<void>;
}

interface Route {
  method: string;
  path: string | RegExp;
  handler: StandinHandler;
}

const matches = (route: { method: string; path: string | RegExp }, method: string, path: string): boolean =>
  route.method === method.toUpperCase() && (typeof route.path === 'string' ? route.path === path : route.path.test(path));

function corsHeaders(request: IncomingMessage): Record<string, string> {
  const origin = request.headers.origin;
  return {
    'access-control-allow-origin': typeof origin === 'string' ? origin : '*',
    'access-control-allow-methods': 'GET, POST, PUT, PATCH, DELETE, OPTIONS',
    'access-control-allow-headers': String(request.headers['access-control-request-headers'] ?? '*'),
    'access-control-max-age': '600',
    vary: 'Origin',
  };
}

async function readRequest(request: IncomingMessage): Promise<RecordedRequest> {
  const chunks: Buffer[] = [];
  for await (const chunk of request) chunks.push(chunk as Buffer);
  const body = Buffer.concat(chunks);
  const url = new URL(request.url ?? '/', 'http://127.0.0.1');
  const headers: Record<string, string> = {};
  for (const [name, value] of Object.entries(request.headers)) {
    if (value !== undefined) headers[name.toLowerCase()] = Array.isArray(value) ? value.join(', ') : value;
  }
  let json: unknown;
  try {
    json = body.length ? JSON.parse(body.toString('utf8')) : undefined;
  } catch {
    json = undefined;
  }
  return {
    method: (request.method ?? 'GET').toUpperCase(),
    path: url.pathname,
    query: Object.fromEntries(url.searchParams),
    headers,
    body,
    json,
    receivedAt: Date.now(),
  };
}

function send(response: ServerResponse, cors: Record<string, string>, reply: StandinReply): void {
  const { status = 200, headers = {}, body } = reply;
  let bytes: Buffer;
  const out: Record<string, string> = { ...cors, ...headers };
  if (Buffer.isBuffer(body)) bytes = body;
  else if (typeof body === 'string') bytes = Buffer.from(body, 'utf8');
  else if (body === undefined) bytes = Buffer.alloc(0);
  else {
    bytes = Buffer.from(JSON.stringify(body), 'utf8');
    out['content-type'] ??= 'application/json';
  }
  response.writeHead(status, out);
  response.end(bytes);
}

export async function startStandin(options: { port?: number; host?: string; services?: StandinService[] } = {}): Promise<Standin> {
  const routes: Route[] = [];
  const requests: RecordedRequest[] = [];
  const preflights: RecordedRequest[] = [];
  const waiters = new Set<() => void>();
  const hanging = new Set<ServerResponse>();

  const server: Server = createServer((request, response) => {
    void (async () => {
      const cors = corsHeaders(request);
      const recorded = await readRequest(request);
      if (recorded.method === 'OPTIONS') {
        preflights.push(recorded);
        send(response, cors, { status: 204 });
        return;
      }
      requests.push(recorded);
      waiters.forEach((wake) => wake());
      const route = [...routes].reverse().find((candidate) => matches(candidate, recorded.method, recorded.path));
      let reply: StandinReply;
      try {
        reply = route ? await route.handler(recorded) : { status: 404, body: { error: `no stand-in for ${recorded.method} ${recorded.path}` } };
      } catch (error) {
        reply = { status: 500, body: { error: String(error) } };
      }
      if (reply.hang) {
        hanging.add(response);
        response.on('close', () => hanging.delete(response));
        return;
      }
      if (reply.delayMs) await new Promise((done) => setTimeout(done, reply.delayMs));
      if (!response.destroyed) send(response, cors, reply);
    })();
  });

  await new Promise<void>((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port ?? 0, options.host ?? '127.0.0.1', () => resolve());
  });
  const { port } = server.address() as AddressInfo;

  const requestsTo = (method: string, path: string | RegExp) =>
    requests.filter((request) => matches({ method: method.toUpperCase(), path }, request.method, request.path));

  const standin: Standin = {
    origin: `http://${options.host ?? '127.0.0.1'}:${port}`,
    port,
    requests,
    preflights,
    on: (method, path, handler) => {
      routes.push({ method: method.toUpperCase(), path, handler });
    },
    requestsTo,
    waitForRequests: (method, path, count = 1, timeoutMs = 10_000) =>
      new Promise((resolve, reject) => {
        const check = () => {
          const found = requestsTo(method, path);
          if (found.length < count) return false;
          waiters.delete(check);
          clearTimeout(timer);
          resolve(found.slice(0, count));
          return true;
        };
        const timer = setTimeout(() => {
          waiters.delete(check);
          reject(new Error(`stand-in: ${requestsTo(method, path).length} of ${count} ${method} ${String(path)} after ${timeoutMs} ms`));
        }, timeoutMs);
        waiters.add(check);
        check();
      }),
    stop: async () => {
      hanging.forEach((response) => response.destroy());
      server.closeAllConnections();
      await new Promise<void>((resolve) => server.close(() => resolve()));
    },
  };
  for (const service of options.services ?? []) service(standin);
  return standin;
}
