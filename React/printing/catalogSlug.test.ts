import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CATALOG_SLUG_THROTTLE_MS, CATALOG_SLUG_TIMEOUT_MS, catalogSwitch, findCatalogSlug, resetCatalogSlugLookup, resolveCatalogSlug } from './catalogSlug';

describe('findCatalogSlug', () => {
  it.each([
    ['own key', { catalogSlug: 'kedai-a' }, 'kedai-a'],
    ['key order: catalog_slug before slug', { slug: 'late', catalog_slug: 'early' }, 'early'],
    ['a URL gives its first path segment', { storeUrl: 'HTTPS://shop.morvel.id/kedai-b/menu?x=1' }, 'kedai-b'],
    ['a URL without a path names no shop; the next candidate counts', { catalogUrl: 'https://shop.morvel.id/', store_url: 'kedai-z' }, 'kedai-z'],
    ['slashes around a plain text are removed', { shopSlug: '//kedai-c/' }, 'kedai-c'],
    ['blank candidates are skipped', { catalogSlug: '   ', slug: 'x' }, 'x'],
    ['nested records', { subscriber: { name: 'n' }, merchant: { store_slug: 'kedai-d' } }, 'kedai-d'],
    ['a list gives its first element with a slug', [{}, { slug: 'second' }, { slug: 'third' }], 'second'],
    ['non-text candidates do not count', { catalogSlug: 42 }, null],
    ['nothing', {}, null],
  ])('%s', (_name, source, slug) => {
    expect(findCatalogSlug(source)).toBe(slug);
  });

  it.each([
    [{ catalog_enabled: false }, 'x', false],
    [{ storeEnabled: 'yes', store_enabled: true }, null, true],
    [{}, 'x', true],
    [{}, null, false],
  ])('catalogSwitch(%o, %s) = %s', (source, slug, expected) => {
    expect(catalogSwitch(source, slug)).toBe(expected);
  });
});

describe('resolveCatalogSlug', () => {
  const account = { cloudEmail: ' owner@kedai.id ', deviceId: 'WIN-1' };
  let fetchMock: ReturnType<typeof vi.fn>;

  beforeEach(() => {
    resetCatalogSlugLookup();
    fetchMock = vi.fn();
    vi.stubGlobal('fetch', fetchMock);
  });

  afterEach(() => {
    vi.unstubAllGlobals();
    vi.useRealTimers();
    delete (window as unknown as { __SHOP_SETTINGS__?: unknown }).__SHOP_SETTINGS__;
  });

  const answer = (body: unknown, ok = true) => Promise.resolve({ ok, json: () => Promise.resolve(body) });

  it('a slug already in the settings: no request', async () => {
    expect(await resolveCatalogSlug({ ...account, store_slug: 'kedai-a' })).toMatchObject({ catalogSlug: 'kedai-a', catalogEnabled: true });
    expect(fetchMock).not.toHaveBeenCalled();
  });

  it('asks the merchant status, then the login check, and applies what it finds', async () => {
    fetchMock.mockReturnValueOnce(answer({ ok: true }, true)).mockReturnValueOnce(answer({ payload: { storeUrl: 'https://shop.morvel.id/kedai-e' }, catalog_enabled: true }));
    const resolved = await resolveCatalogSlug(account);
    expect(resolved).toMatchObject({ catalogSlug: 'kedai-e', catalogEnabled: true });
    const urls = fetchMock.mock.calls.map((call) => String(call[0]));
    expect(urls[0]).toMatch(/\/merchant\/status\?email=owner%40kedai\.id&device_id=WIN-1$/);
    expect(urls[1]).toMatch(/\/auth\/check-login\?email=owner%40kedai\.id&device_id=WIN-1$/);
    expect(fetchMock.mock.calls[0][1]).toEqual({ cache: 'no-store', signal: expect.any(AbortSignal) });
    expect((window as unknown as { __SHOP_SETTINGS__: unknown }).__SHOP_SETTINGS__).toMatchObject({ catalogSlug: 'kedai-e' });
  });

  it('at most one lookup a minute; errors leave the settings as they were', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    fetchMock.mockRejectedValue(new Error('offline'));
    expect(await resolveCatalogSlug(account)).toEqual(account);
    expect(await resolveCatalogSlug(account)).toEqual(account);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    vi.setSystemTime(Date.now() + CATALOG_SLUG_THROTTLE_MS);
    await resolveCatalogSlug(account);
    expect(fetchMock).toHaveBeenCalledTimes(2);
  });

  it('a service that never answers: after the time-out the settings come back unchanged and the request is aborted', async () => {
    vi.useFakeTimers();
    fetchMock.mockReturnValue(new Promise(() => undefined));
    let resolved: unknown = 'pending';
    void resolveCatalogSlug(account).then((value) => (resolved = value));
    await vi.advanceTimersByTimeAsync(CATALOG_SLUG_TIMEOUT_MS - 1);
    expect(resolved).toBe('pending');
    await vi.advanceTimersByTimeAsync(1);
    expect(resolved).toEqual(account);
    const signal = fetchMock.mock.calls[0][1].signal as AbortSignal;
    expect(signal.aborted).toBe(true);
    expect((window as unknown as { __SHOP_SETTINGS__?: unknown }).__SHOP_SETTINGS__).toBeUndefined();
  });

  it('an answer that comes after the time-out is not applied', async () => {
    vi.useFakeTimers();
    let answerLate: (value: unknown) => void = () => undefined;
    fetchMock.mockReturnValueOnce(new Promise((resolve) => (answerLate = resolve)));
    const pending = resolveCatalogSlug(account);
    await vi.advanceTimersByTimeAsync(CATALOG_SLUG_TIMEOUT_MS);
    expect(await pending).toEqual(account);
    answerLate({ ok: true, json: () => Promise.resolve({ slug: 'late' }) });
    await vi.advanceTimersByTimeAsync(10);
    expect((window as unknown as { __SHOP_SETTINGS__?: unknown }).__SHOP_SETTINGS__).toBeUndefined();
  });

  it.each([
    ['no e-mail', { deviceId: 'WIN-1' }],
    ['no device id', { cloudEmail: 'a@b.c' }],
  ])('%s: nothing is asked', async (_name, settings) => {
    expect(await resolveCatalogSlug(settings)).toEqual(settings);
    expect(fetchMock).not.toHaveBeenCalled();
  });

  it('not an object: answered unchanged', async () => {
    expect(await resolveCatalogSlug(null)).toBeNull();
  });
});
