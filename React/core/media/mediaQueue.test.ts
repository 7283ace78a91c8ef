// @vitest-environment node
// The image queue over the page's IndexedDB (fake-indexeddb) with Node's own Blob, FormData
// and fetch types; the network is a stubbed fetch that records what it is sent.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { BaseProduct, MediaQueueJob } from '../../storage/types';

function memoryStorage(): Storage {
  const map = new Map<string, string>();
  return {
    get length() {
      return map.size;
    },
    clear: () => map.clear(),
    getItem: (key) => map.get(key) ?? null,
    setItem: (key, value) => void map.set(key, String(value)),
    removeItem: (key) => void map.delete(key),
    key: (index) => [...map.keys()][index] ?? null,
  };
}

vi.mock('./resizeImage', () => ({ resizeImageToWebp: vi.fn(async (file: Blob) => new Blob([await file.arrayBuffer()], { type: 'image/webp' })) }));

interface Sent {
  url: string;
  method: string;
  headers: Record<string, string>;
  body: FormData | null;
}

type Answer = (sent: Sent, signal: AbortSignal | undefined) => Promise<Response> | Response;

async function page(answer: Answer) {
  vi.stubGlobal('window', { localStorage: memoryStorage(), sessionStorage: memoryStorage() });
  const { freshStorage } = await import('../../test/freshStorage');
  const storageModules = await freshStorage();
  const sent: Sent[] = [];
  let inFlight = 0;
  let mostInFlight = 0;
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const record: Sent = {
        url,
        method: init.method ?? 'GET',
        headers: Object.fromEntries(new Headers(init.headers).entries()),
        body: init.body instanceof FormData ? init.body : null,
      };
      sent.push(record);
      inFlight += 1;
      mostInFlight = Math.max(mostInFlight, inFlight);
      try {
        return await answer(record, init.signal ?? undefined);
      } finally {
        inFlight -= 1;
      }
    }),
  );
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  const [queue, images, records] = await Promise.all([
    import('./mediaQueue'),
    import('./productImages'),
    import('../../storage/records/mediaRecords'),
  ]);
  const jobs = async () => (await records.getAllMediaQueue()).map(({ id, type, status, retryCount }) => ({ id, type, status, retryCount }));
  return { queue, images, records, storage: storageModules, sent, jobs, mostInFlight: () => mostInFlight };
}

const ok = (body = 'img') => new Response(new Blob([body], { type: 'image/webp' }), { status: 200 });
const job = (id: string, fields: Partial<MediaQueueJob> = {}): MediaQueueJob => ({ id, type: 'download', status: 'pending', retryCount: 0, updatedAt: 1, ...fields });
const signIn = () => window.localStorage.setItem('mvpos_cloud_config', JSON.stringify({ email: 'toko@contoh.id', subscriberId: 'SUB-7', approved: true }));

beforeEach(() => {
  vi.unstubAllGlobals();
});

describe('the queue pass', () => {
  it('downloads into the store as available and deletes the job; a refused download counts an attempt', async () => {
    const p = await page((sent) => (sent.url.endsWith('id=media_P-1') ? ok('pixels') : new Response('no', { status: 404 })));
    await p.records.enqueueMedia(job('media_P-1'));
    await p.records.enqueueMedia(job('media_P-2'));
    await p.queue.triggerMediaSync();
    const { MEDIA_BASE_URL } = await import('../../base/config');
    expect(p.sent.map((s) => [s.method, s.url])).toEqual([
      ['GET', `${MEDIA_BASE_URL}/get?id=media_P-1`],
      ['GET', `${MEDIA_BASE_URL}/get?id=media_P-2`],
    ]);
    const stored = await p.records.getMedia('media_P-1');
    expect(stored?.status).toBe('available');
    expect(await stored?.blob?.text()).toBe('pixels');
    expect(await p.jobs()).toEqual([{ id: 'media_P-2', type: 'download', status: 'failed', retryCount: 1 }]);
    expect(console.warn).toHaveBeenCalledWith('Sync error (media_P-2):', expect.objectContaining({ message: 'Download failed' }));
  });

  it('uploads the stored picture with the account token as a multipart form', async () => {
    const p = await page(() => new Response('{}', { status: 200 }));
    signIn();
    await p.records.saveMediaBlob('media_P-1', new Blob(['webp-bytes'], { type: 'image/webp' }));
    await p.records.enqueueMedia(job('media_P-1', { type: 'upload' }));
    await p.queue.triggerMediaSync();
    expect(p.sent).toHaveLength(1);
    const [upload] = p.sent;
    expect(upload.method).toBe('POST');
    expect(upload.url).toMatch(/\/upload$/);
    expect(upload.headers.authorization).toBe(`Bearer ${Buffer.from('toko@contoh.id|SUB-7').toString('base64')}`);
    expect(upload.body?.get('media_id')).toBe('media_P-1');
    expect(await (upload.body?.get('file') as Blob).text()).toBe('webp-bytes');
    expect(await p.jobs()).toEqual([]);
  });

  it.each([
    ['no stored cloud configuration', () => undefined, 'No auth token', true],
    ['no picture in the store', signIn, 'Blob not found', false],
  ])('fails an upload with %s three times and then leaves it failed', async (_case, setUp, message, withBlob) => {
    const p = await page(() => new Response('{}', { status: 200 }));
    setUp();
    if (withBlob) await p.records.saveMediaBlob('media_P-1', new Blob(['x'], { type: 'image/webp' }));
    await p.records.enqueueMedia(job('media_P-1', { type: 'upload' }));
    for (let pass = 1; pass <= 4; pass += 1) await p.queue.triggerMediaSync();
    expect(await p.jobs()).toEqual([{ id: 'media_P-1', type: 'upload', status: 'failed', retryCount: 3 }]);
    expect(p.sent).toEqual([]);
    expect(vi.mocked(console.warn).mock.calls.filter(([text]) => text === 'Sync error (media_P-1):')).toHaveLength(3);
    expect(vi.mocked(console.warn).mock.calls.at(-1)?.[1]).toMatchObject({ message });
  });

  it('runs one pass at a time, and a job queued during a pass is done before the promise resolves', async () => {
    let release: () => void = () => undefined;
    const gate = new Promise<void>((resolve) => (release = resolve));
    const p = await page(async () => {
      await gate;
      return ok();
    });
    await p.records.enqueueMedia(job('media_A'));
    const first = p.queue.triggerMediaSync();
    await vi.waitFor(() => expect(p.sent).toHaveLength(1));
    await p.records.enqueueMedia(job('media_B'));
    const joined = p.queue.triggerMediaSync();
    expect(joined).toBe(first);
    release();
    await joined;
    expect(p.sent.map((s) => s.url.split('id=')[1])).toEqual(['media_A', 'media_B']);
    expect(p.mostInFlight()).toBe(1);
    expect(await p.jobs()).toEqual([]);
  });

  it('puts back to pending a job a closed page left processing, at the first pass of the page', async () => {
    const p = await page(() => ok());
    await p.records.enqueueMedia(job('media_stuck', { status: 'processing' }));
    await p.queue.triggerMediaSync();
    expect(p.sent.map((s) => s.url.split('id=')[1])).toEqual(['media_stuck']);
    expect(await p.records.getMedia('media_stuck')).toMatchObject({ status: 'available' });
  });
});

describe('queueing pictures', () => {
  it('keeps a waiting download job and replaces a failed one with a fresh download', async () => {
    const p = await page(() => new Promise<Response>(() => undefined));
    await p.records.enqueueMedia(job('media_A', { status: 'failed', retryCount: 3, type: 'upload' }));
    await p.records.enqueueMedia(job('media_B', { status: 'pending', retryCount: 0 }));
    const put = vi.spyOn(p.records, 'enqueueMedia');
    await p.queue.addToDownloadQueue('media_A');
    await p.queue.addToDownloadQueue('media_B');
    expect(put.mock.calls.map(([queued]) => [queued.id, queued.type, queued.status, queued.retryCount])).toEqual([['media_A', 'download', 'pending', 0]]);
    // The pass they started asks for media_A first (the stubbed service never answers).
    await vi.waitFor(() => expect(p.sent.map((s) => s.url.split('id=')[1])).toEqual(['media_A']));
  });

  it('stores a chosen picture on its product, replacing a pending download of it with an upload', async () => {
    const p = await page(() => new Promise<Response>(() => undefined));
    const product: BaseProduct = { id: 'P-1', name: 'Teh', category: 'general', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [] };
    await p.storage.generic.put('baseProducts', product);
    await p.records.enqueueMedia(job('media_P-1'));
    signIn();
    const id = await p.images.saveProductImageBlob('P-1', new Blob(['photo'], { type: 'image/jpeg' }));
    expect(id).toBe('media_P-1');
    expect((await p.storage.generic.getById<BaseProduct>('baseProducts', 'P-1'))?.image_url_1).toBe('media_P-1');
    const stored = await p.records.getMedia('media_P-1');
    expect([stored?.status, stored?.blob?.type, await stored?.blob?.text()]).toEqual(['available', 'image/webp', 'photo']);
    expect(await p.records.getMediaJob('media_P-1')).toMatchObject({ type: 'upload', retryCount: 0 });
    // The pass it started sends the upload (the stubbed service never answers), no download.
    await vi.waitFor(() => expect(p.sent.map((s) => `${s.method} ${s.url}`)).toEqual([expect.stringMatching(/^POST .*\/upload$/)]));
  });

  it('after a restore that names five pictures of which two are here, queues three downloads', async () => {
    const p = await page(() => new Promise<Response>(() => undefined));
    const base = { category: 'general', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [] };
    await p.storage.generic.put('baseProducts', { ...base, id: 'P-1', name: 'A', image_url_1: 'media_P-1', image_url_2: 'media_P-1_2', image_url_3: 'https://example.invalid/x.png' });
    await p.storage.generic.put('baseProducts', { ...base, id: 'P-2', name: 'B', image_1: 'media_P-2' });
    await p.storage.generic.put('products', { id: 'L-1', name: 'Old', image_url_1: 'media_L-1' });
    await p.storage.settings.saveSettings({ logo: 'media_logo' });
    await p.records.saveMediaBlob('media_P-1', new Blob(['a']));
    await p.records.saveMediaBlob('media_L-1', new Blob(['b']));
    await p.records.saveMediaPlaceholder('media_P-2');
    expect(await p.images.downloadAllProductMedia()).toBe(3);
    expect((await p.jobs()).map((queued) => queued.id).sort()).toEqual(['media_P-1_2', 'media_P-2', 'media_logo']);
    await vi.waitFor(() => expect(p.sent).toHaveLength(1));
  });

  it('answers null for an imported address that cannot be fetched, and the media id for one that can', async () => {
    const p = await page((sent) => (sent.url.includes('good') ? ok('remote') : Promise.reject(new TypeError('Failed to fetch'))));
    expect(await p.images.processImportedImageUrl('media_P-9', 'https://cdn.invalid/bad.jpg')).toBeNull();
    expect(console.warn).toHaveBeenCalledWith('Failed to process imported image: https://cdn.invalid/bad.jpg', expect.any(TypeError));
    expect(await p.images.processImportedImageUrl('media_P-9_2', 'https://cdn.invalid/good.jpg')).toBe('media_P-9_2');
    expect(await (await p.records.getMedia('media_P-9_2'))?.blob?.text()).toBe('remote');
    expect(await p.records.getMedia('media_P-9')).toBeUndefined();
  });
});

describe('the media client', () => {
  it('aborts a download that does not answer within its time-out', async () => {
    const p = await page((_sent, signal) => new Promise<Response>((_resolve, reject) => signal?.addEventListener('abort', () => reject(signal.reason))));
    const { downloadMedia } = await import('../remote/mediaClient');
    await expect(downloadMedia('media_X', 30)).rejects.toThrow('Timed out after 30 ms');
    expect(p.sent).toHaveLength(1);
  });
});
