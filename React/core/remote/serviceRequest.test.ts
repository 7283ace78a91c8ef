import { afterEach, describe, expect, it, vi } from 'vitest';
import { POS_IDENTITY_BASE, SUPPORT_BASE_URL } from '../../base/config';
import { bearerAuthorization, merchantToken, ServiceError, serviceJson, serviceRequest, serviceUrl } from './serviceRequest';

type FetchArgs = [string, RequestInit];

function fakeFetch(answer: () => Promise<Response> | Response) {
  return vi.fn<(...args: FetchArgs) => Promise<Response>>(async () => answer());
}

afterEach(() => {
  vi.useRealTimers();
});

describe('serviceUrl', () => {
  it('joins the base and path, encodes query values and leaves out empty ones', () => {
    expect(serviceUrl('merchant', '/merchant/status', { email: 'a+b@x.id', device_id: 'd 1', skip: undefined, none: null })).toBe(
      `${POS_IDENTITY_BASE}/merchant/status?email=a%2Bb%40x.id&device_id=d+1`,
    );
    expect(serviceUrl('support', 'list')).toBe(`${SUPPORT_BASE_URL}/list`);
  });
});

describe('serviceRequest', () => {
  it('sends JSON bodies with their content type and the given headers', async () => {
    const fetch = fakeFetch(() => new Response('{"ok":true}'));
    await serviceJson('support', '/send', { json: { message: 'hi' }, headers: { Authorization: 'Bearer x' }, fetch });
    const [, init] = fetch.mock.calls[0];
    expect(init.method).toBe('POST');
    expect(init.body).toBe('{"message":"hi"}');
    expect(init.headers).toEqual({ Authorization: 'Bearer x', 'Content-Type': 'application/json' });
  });

  it('sends form bodies form-encoded', async () => {
    const fetch = fakeFetch(() => new Response('{}'));
    await serviceRequest('merchant', '/merchant/catalog.php', { form: { action: 'update_order_status', order_ref: 'A&B' }, fetch });
    const [, init] = fetch.mock.calls[0];
    expect(String(init.body)).toBe('action=update_order_status&order_ref=A%26B');
    expect((init.headers as Record<string, string>)['Content-Type']).toMatch(/^application\/x-www-form-urlencoded/);
  });

  it.each([
    ['an error status, with the service message', () => new Response('{"error":"device_limit_reached"}', { status: 403 }), 'http', 403],
    ['a network failure', () => Promise.reject(new TypeError('Failed to fetch')), 'network', undefined],
  ])('rejects %s as a ServiceError', async (_case, answer, kind, status) => {
    const fetch = fakeFetch(answer);
    const error = await serviceRequest('merchant', '/merchant/init', { json: {}, fetch }).catch((caught: unknown) => caught);
    expect(error).toBeInstanceOf(ServiceError);
    expect(error).toMatchObject({ kind, status });
  });

  it('keeps e-mails and ids of the query out of the error message', async () => {
    const fetch = fakeFetch(() => new Response('', { status: 500 }));
    const error = (await serviceRequest('merchant', '/merchant/status', {
      query: { email: 'owner@shop.id', device_id: 'DEV-123' },
      headers: { 'X-Morvel-Token': 'secret' },
      fetch,
    }).catch((caught: unknown) => caught)) as ServiceError;
    expect(error.message).toBe('merchant /merchant/status: HTTP 500');
  });

  it('masks an e-mail the service echoes in its explanation, keeping it readable for the caller', async () => {
    const fetch = fakeFetch(() => new Response('{"error":"no account for owner@shop.id"}', { status: 404 }));
    const error = (await serviceRequest('merchant', '/merchant/status', { fetch }).catch((caught: unknown) => caught)) as ServiceError;
    expect(error.message).toBe('merchant /merchant/status: HTTP 404 (no account for ***)');
    expect(error.serviceMessage).toBe('no account for owner@shop.id');
  });

  it('aborts after its time-out', async () => {
    vi.useFakeTimers();
    const fetch = vi.fn<(...args: FetchArgs) => Promise<Response>>(
      (_url, init) =>
        new Promise((_resolve, reject) => {
          init.signal?.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError')));
        }),
    );
    const pending = serviceRequest('merchant', '/merchant/catalog.php', { timeoutMs: 12_000, fetch }).catch((caught: unknown) => caught);
    await vi.advanceTimersByTimeAsync(11_999);
    expect(fetch.mock.calls[0][1].signal?.aborted).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(await pending).toMatchObject({ kind: 'timeout' });
  });

  it('reads an empty OK answer as an empty record and an unreadable one as a parse failure', async () => {
    expect(await serviceJson('merchant', '/merchant/revoke', { json: {}, fetch: fakeFetch(() => new Response('')) })).toEqual({});
    await expect(serviceJson('merchant', '/x', { fetch: fakeFetch(() => new Response('<html>')) })).rejects.toMatchObject({ kind: 'parse' });
  });
});

describe('service credentials', () => {
  it('encodes the catalogue token and bearer values as the services read them', () => {
    expect(atob(merchantToken('42', 'DEV-1'))).toBe('42:DEV-1');
    expect(bearerAuthorization('owner@shop.id', '42', 'DEV-1')).toBe(`Bearer ${btoa('owner@shop.id|42|DEV-1')}`);
    // an e-mail outside Latin-1 must not throw in btoa
    const encoded = bearerAuthorization('tōko@shop.id', '7').slice('Bearer '.length);
    expect(new TextDecoder().decode(Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0)))).toBe('tōko@shop.id|7');
  });
});
