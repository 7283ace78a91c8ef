// A stand-in for the page's fetch in unit tests of the remote-service clients: answers by
// method and path from a table and keeps every request it was sent.
import type { ServiceFetch } from '../core/remote/serviceRequest';

export interface SentRequest {
  method: string;
  path: string;
  query: Record<string, string>;
  headers: Record<string, string>;
  body: string | null;
}

export type FakeAnswer = { status?: number; body?: unknown; statusText?: string } | 'network-error';

export interface FakeServiceFetch {
  fetch: ServiceFetch;
  sent: SentRequest[];
  /** Sets the answer of METHOD PATH (path without the base address's own path). */
  answer(method: string, path: string, answer: FakeAnswer | ((request: SentRequest) => FakeAnswer)): void;
}

export function fakeServiceFetch(): FakeServiceFetch {
  const answers = new Map<string, FakeAnswer | ((request: SentRequest) => FakeAnswer)>();
  const sent: SentRequest[] = [];
  const fetch: ServiceFetch = async (url, init) => {
    const address = new URL(url);
    const headers: Record<string, string> = {};
    new Headers(init.headers).forEach((value, name) => {
      headers[name] = value;
    });
    const request: SentRequest = {
      method: init.method ?? 'GET',
      path: address.pathname,
      query: Object.fromEntries(address.searchParams),
      headers,
      body: typeof init.body === 'string' ? init.body : init.body == null ? null : String(init.body),
    };
    sent.push(request);
    // The base addresses carry their own path ("/backup"); tables name the last segments.
    const key = [...answers.keys()].find((candidate) => {
      const [method, path] = candidate.split(' ');
      return method === request.method && request.path.endsWith(path);
    });
    const found = key ? answers.get(key) : undefined;
    const answer = typeof found === 'function' ? found(request) : found ?? { status: 404, body: { error: 'no answer' } };
    if (answer === 'network-error') throw new TypeError('Failed to fetch');
    const text = typeof answer.body === 'string' ? answer.body : JSON.stringify(answer.body ?? {});
    return new Response(text, { status: answer.status ?? 200, statusText: answer.statusText ?? '' });
  };
  return { fetch, sent, answer: (method, path, value) => answers.set(`${method} ${path}`, value) };
}
