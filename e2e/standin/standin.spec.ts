// The stand-in itself: the page of the test build reaches it through the service addresses,
// cross-origin with its own headers, and it keeps what it was sent.
import { expect, STANDIN_BUILD_ORIGIN, test } from '../fixtures/standin';
import { startStandin } from './server';

test('the page reaches the stand-in through the build address with headers and a JSON body', async ({ page, devhost, standin }) => {
  standin.on('POST', '/merchant/echo', (request) => ({ status: 201, body: { seen: request.json, token: request.headers['x-device-token'] } }));
  await page.goto(devhost.url);
  const answer = await page.evaluate(async (origin) => {
    const response = await fetch(`${origin}/merchant/echo?since=0`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Device-Token': 'tok-1' },
      body: JSON.stringify({ hello: 'toko' }),
    });
    return { status: response.status, body: await response.json() };
  }, STANDIN_BUILD_ORIGIN);
  expect(answer).toEqual({ status: 201, body: { seen: { hello: 'toko' }, token: 'tok-1' } });
  const [request] = await standin.waitForRequests('POST', '/merchant/echo');
  expect(request.query).toEqual({ since: '0' });
  expect(request.headers['content-type']).toBe('application/json');
});

test('a path nobody answers is a 404 and is still kept', async ({ page, devhost, standin }) => {
  await page.goto(devhost.url);
  const status = await page.evaluate(async (origin) => (await fetch(`${origin}/support/none`)).status, STANDIN_BUILD_ORIGIN);
  expect(status).toBe(404);
  expect(standin.requestsTo('GET', '/support/none')).toHaveLength(1);
});

test('preflights are answered for the asking origin and headers, and a later handler wins', async () => {
  const standin = await startStandin();
  try {
    standin.on('GET', /^\/media\/.+/, () => ({ body: 'first' }));
    standin.on('GET', '/media/a.webp', () => ({ body: 'second' }));
    const preflight = await fetch(`${standin.origin}/media/a.webp`, {
      method: 'OPTIONS',
      headers: { Origin: 'http://127.0.0.1:9', 'Access-Control-Request-Method': 'PUT', 'Access-Control-Request-Headers': 'x-subscriber-id' },
    });
    expect(preflight.status).toBe(204);
    expect(preflight.headers.get('access-control-allow-origin')).toBe('http://127.0.0.1:9');
    expect(preflight.headers.get('access-control-allow-headers')).toBe('x-subscriber-id');
    expect(standin.preflights).toHaveLength(1);
    expect(await (await fetch(`${standin.origin}/media/a.webp`)).text()).toBe('second');
    expect(await (await fetch(`${standin.origin}/media/b.webp`)).text()).toBe('first');
    expect(standin.requests).toHaveLength(2);
  } finally {
    await standin.stop();
  }
});
