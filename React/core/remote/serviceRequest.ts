// The one way the program speaks to its remote services: the base address comes from the
// build settings, query values are URL-encoded, JSON bodies go as "application/json", a
// time-out aborts the request, and every failure is one ServiceError whose message names the
// service and path only (never the query, which carries e-mails and ids, nor any header).
import { BACKUP_BASE_URL, MEDIA_BASE_URL, POS_IDENTITY_BASE, SUPPORT_BASE_URL } from '../../base/config';

export type ServiceName = 'merchant' | 'backup' | 'media' | 'support';

export function serviceBase(service: ServiceName): string {
  switch (service) {
    case 'merchant':
      return POS_IDENTITY_BASE;
    case 'backup':
      return BACKUP_BASE_URL;
    case 'media':
      return MEDIA_BASE_URL;
    case 'support':
      return SUPPORT_BASE_URL;
  }
}

export type QueryValue = string | number | boolean | null | undefined;
export type ServiceQuery = Record<string, QueryValue>;

/** The full address of a request; null and undefined query values are left out. */
export function serviceUrl(service: ServiceName, path: string, query?: ServiceQuery): string {
  const params = new URLSearchParams();
  for (const [key, value] of Object.entries(query ?? {})) {
    if (value !== null && value !== undefined) params.append(key, String(value));
  }
  const search = params.toString();
  const slashPath = path.startsWith('/') ? path : `/${path}`;
  return `${serviceBase(service)}${slashPath}${search ? `?${search}` : ''}`;
}

export type ServiceErrorKind = 'http' | 'network' | 'timeout' | 'aborted' | 'parse';

export class ServiceError extends Error {
  readonly kind: ServiceErrorKind;
  /** The HTTP status for kind "http". */
  readonly status: number | undefined;
  /** The answer's body when it was JSON (kind "http"), for the caller's own reading. */
  readonly answer: unknown;
  /** The service's own explanation (`error` or `message` of the answer), when it gave one. */
  readonly serviceMessage: string | undefined;

  constructor(kind: ServiceErrorKind, where: string, options: { status?: number; answer?: unknown; cause?: unknown } = {}) {
    const serviceMessage = readServiceMessage(options.answer);
    const what = kind === 'http' ? `HTTP ${options.status ?? '?'}` : kind;
    // The message goes to logs: an e-mail the service echoes back is masked there.
    super(`${where}: ${what}${serviceMessage ? ` (${maskEmails(serviceMessage)})` : ''}`, { cause: options.cause });
    this.name = 'ServiceError';
    this.kind = kind;
    this.status = options.status;
    this.answer = options.answer;
    this.serviceMessage = serviceMessage;
  }
}

export const maskEmails = (text: string): string => text.replace(/[^\s@()<>"']+@[^\s@()<>"']+/g, '***');

export const isServiceError = (error: unknown): error is ServiceError => error instanceof ServiceError;

function readServiceMessage(answer: unknown): string | undefined {
  if (!answer || typeof answer !== 'object') return undefined;
  const record = answer as Record<string, unknown>;
  for (const key of ['error', 'message']) {
    const value = record[key];
    if (typeof value === 'string' && value.trim() !== '') return value.trim();
  }
  return undefined;
}

export type ServiceFetch = (url: string, init: RequestInit) => Promise<Response>;

export interface ServiceRequestOptions {
  method?: 'GET' | 'POST';
  query?: ServiceQuery;
  /** Sent as JSON text with "Content-Type" "application/json". */
  json?: unknown;
  /** Sent form-encoded ("application/x-www-form-urlencoded"). */
  form?: ServiceQuery;
  /** Sent as it is (multipart forms, a document's text). */
  body?: BodyInit;
  headers?: Record<string, string>;
  /** Aborts the request after this long; no time-out when absent. */
  timeoutMs?: number;
  /** The caller's own abort (a screen closing). */
  signal?: AbortSignal;
  /** Stands in for the page's fetch in unit tests. */
  fetch?: ServiceFetch;
}

function formBody(form: ServiceQuery): URLSearchParams {
  const params = new URLSearchParams();
  for (const [key, value] of Object.entries(form)) {
    if (value !== null && value !== undefined) params.append(key, String(value));
  }
  return params;
}

/**
 * Sends one request and resolves with the OK response; a status other than OK, a network
 * failure, the time-out and the caller's abort reject with a ServiceError. Never retries.
 */
export async function serviceRequest(service: ServiceName, path: string, options: ServiceRequestOptions = {}): Promise<Response> {
  const where = `${service} ${path}`;
  const headers: Record<string, string> = { ...options.headers };
  let body: BodyInit | undefined = options.body;
  if (options.json !== undefined) {
    headers['Content-Type'] = 'application/json';
    body = JSON.stringify(options.json);
  } else if (options.form !== undefined) {
    headers['Content-Type'] = 'application/x-www-form-urlencoded;charset=UTF-8';
    body = formBody(options.form);
  }
  const method = options.method ?? (body === undefined ? 'GET' : 'POST');

  const controller = new AbortController();
  let timedOut = false;
  const timer =
    options.timeoutMs !== undefined
      ? setTimeout(() => {
          timedOut = true;
          controller.abort();
        }, options.timeoutMs)
      : undefined;
  const onCallerAbort = () => controller.abort();
  if (options.signal?.aborted) controller.abort();
  else options.signal?.addEventListener('abort', onCallerAbort, { once: true });

  try {
    const doFetch: ServiceFetch = options.fetch ?? ((url, init) => fetch(url, init));
    let response: Response;
    try {
      response = await doFetch(serviceUrl(service, path, options.query), {
        method,
        headers,
        body,
        cache: 'no-store',
        signal: controller.signal,
      });
    } catch (error) {
      if (timedOut) throw new ServiceError('timeout', where, { cause: error });
      if (controller.signal.aborted) throw new ServiceError('aborted', where, { cause: error });
      throw new ServiceError('network', where, { cause: error });
    }
    if (!response.ok) {
      let answer: unknown;
      try {
        answer = await response.json();
      } catch {
        answer = undefined;
      }
      throw new ServiceError('http', where, { status: response.status, answer });
    }
    return response;
  } finally {
    if (timer !== undefined) clearTimeout(timer);
    options.signal?.removeEventListener('abort', onCallerAbort);
  }
}

/** serviceRequest, then the answer read as JSON (an unreadable answer is kind "parse"). */
export async function serviceJson(service: ServiceName, path: string, options: ServiceRequestOptions = {}): Promise<unknown> {
  const response = await serviceRequest(service, path, options);
  const text = await response.text();
  if (text.trim() === '') return {};
  try {
    return JSON.parse(text) as unknown;
  } catch (error) {
    throw new ServiceError('parse', `${service} ${path}`, { cause: error });
  }
}

/** The answer as a plain record, or an empty one when it is not an object. */
export function answerRecord(answer: unknown): Record<string, unknown> {
  return answer && typeof answer === 'object' && !Array.isArray(answer) ? (answer as Record<string, unknown>) : {};
}

/** Base64 of a text's UTF-8 bytes (an e-mail may hold letters outside Latin-1). */
export function base64Text(text: string): string {
  let binary = '';
  for (const byte of new TextEncoder().encode(text)) binary += String.fromCharCode(byte);
  return btoa(binary);
}

/** The catalogue endpoint's "X-Morvel-Token": base64 of subscriber id, ":" and device id. */
export function merchantToken(subscriberId: string, deviceId: string): string {
  return base64Text(`${subscriberId}:${deviceId}`);
}

/** "Authorization" for the backup, media and support services: "Bearer " + base64 of the parts joined by "|". */
export function bearerAuthorization(...parts: string[]): string {
  return `Bearer ${base64Text(parts.join('|'))}`;
}
