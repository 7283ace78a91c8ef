// The product-image queue of the real program against the stand-in's media service: each boot
// resumes the queue and waits for its pass, so a reload is one pass. Uploads carry the stored
// account's token, refused transfers are tried three times, silent services are cut off by the
// time-outs, and Chromium's canvas stores pictures as WebP at most 1000 pixels a side.
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/standin';
import { mediaOf, mediaService } from '../standin/mediaService';
import { mediaBundle, mediaJobs, mediaPictures, putMediaRecord, signInCloud } from './mediaPage';

test.use({ standinServices: [mediaService] });

// A 1 × 1 PNG.
const PIXEL = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
const ACCOUNT = { email: 'kasir@toko.id', subscriberId: 'SUB-42' };

/** The application is up: its boot, and with it the boot's queue pass, has ended. */
const booted = (page: Page) => expect(page.getByTestId('app-frame')).toBeVisible({ timeout: 15_000 });

async function openProgram(page: Page, url: string): Promise<void> {
  await page.goto(url);
  await booted(page);
}

const job = (id: string, type: 'upload' | 'download') => ({ id, type, status: 'pending', retryCount: 0, updatedAt: 1 });

test('an upload reaches the media service with the stored account token, and its job is done', async ({ page, devhost, standin }) => {
  await openProgram(page, devhost.url);
  await signInCloud(page, ACCOUNT);
  await putMediaRecord(page, 'media_store', { id: 'media_P-1', status: 'available', updatedAt: 1 }, { base64: PIXEL, type: 'image/webp' });
  await putMediaRecord(page, 'media_queue', job('media_P-1', 'upload'));
  await page.reload();
  await booted(page);
  const stored = mediaOf(standin).get('media_P-1');
  expect(stored?.bytes.toString('base64')).toBe(PIXEL);
  expect(stored?.authorization).toBe(`Bearer ${Buffer.from('kasir@toko.id|SUB-42').toString('base64')}`);
  expect(await mediaJobs(page)).toEqual([]);
});

test('a picture the service holds is downloaded into the store as available', async ({ page, devhost, standin }) => {
  mediaOf(standin).set('media_P-2', { bytes: Buffer.from(PIXEL, 'base64'), type: 'image/png', authorization: '' });
  await openProgram(page, devhost.url);
  await putMediaRecord(page, 'media_queue', job('media_P-2', 'download'));
  await page.reload();
  await booted(page);
  expect(await mediaPictures(page)).toEqual([expect.objectContaining({ id: 'media_P-2', status: 'available', base64: PIXEL })]);
  expect(await mediaJobs(page)).toEqual([]);
  expect(standin.requestsTo('GET', '/media/get').map((request) => request.query.id)).toEqual(['media_P-2']);
});

test('a refused download is tried once a pass, three times in all, and then left failed', async ({ page, devhost, standin }) => {
  standin.on('GET', '/media/get', () => ({ status: 503, body: { error: 'busy' } }));
  await openProgram(page, devhost.url);
  await putMediaRecord(page, 'media_queue', job('media_P-3', 'download'));
  for (let pass = 1; pass <= 4; pass += 1) {
    await page.reload();
    await booted(page);
    const [stored] = await mediaJobs(page);
    expect(stored).toMatchObject({ id: 'media_P-3', status: 'failed', retryCount: Math.min(pass, 3) });
    expect(standin.requestsTo('GET', '/media/get')).toHaveLength(Math.min(pass, 3));
  }
});

test('without a stored cloud account an upload fails with no request sent', async ({ page, devhost, standin }) => {
  await openProgram(page, devhost.url);
  await putMediaRecord(page, 'media_store', { id: 'media_P-4', status: 'available', updatedAt: 1 }, { base64: PIXEL, type: 'image/webp' });
  await putMediaRecord(page, 'media_queue', job('media_P-4', 'upload'));
  await page.reload();
  await booted(page);
  expect(await mediaJobs(page)).toEqual([expect.objectContaining({ id: 'media_P-4', status: 'failed', retryCount: 1 })]);
  expect(standin.requestsTo('POST', '/media/upload')).toEqual([]);
});

for (const [type, path, method, timeoutMs, what] of [
  ['download', '/media/get', 'GET', 20_000, 'a download'],
  ['upload', '/media/upload', 'POST', 30_000, 'an upload'],
] as const) {
  test(`${what} the service never answers is cut off after ${timeoutMs / 1000} s and counted as a failed attempt`, async ({ page, devhost, standin }) => {
    standin.on(method, path, () => ({ hang: true }));
    await page.clock.install();
    await openProgram(page, devhost.url);
    await signInCloud(page, ACCOUNT);
    await putMediaRecord(page, 'media_store', { id: 'media_P-5', status: 'available', updatedAt: 1 }, { base64: PIXEL, type: 'image/webp' });
    await putMediaRecord(page, 'media_queue', job('media_P-5', type));
    await page.reload();
    await standin.waitForRequests(method, path);
    await page.clock.fastForward(timeoutMs - 1_000);
    await expect(page.getByTestId('loading-screen')).toBeVisible();
    expect(await mediaJobs(page)).toEqual([expect.objectContaining({ status: 'processing', retryCount: 0 })]);
    await page.clock.fastForward(1_000);
    await booted(page);
    expect(await mediaJobs(page)).toEqual([expect.objectContaining({ id: 'media_P-5', status: 'failed', retryCount: 1 })]);
  });
}

test('Chromium stores a picture as WebP with its longer side at most 1000 pixels', async ({ page, devhost }) => {
  await page.goto(devhost.url);
  await page.evaluate(await mediaBundle());
  const forms = await page.evaluate(async () => {
    const media = (window as unknown as { __morvelMedia: { storedFormOf(w: number, h: number): Promise<Record<string, unknown>> } }).__morvelMedia;
    return [await media.storedFormOf(4000, 3000), await media.storedFormOf(800, 600)];
  });
  const riff = [0x52, 0x49, 0x46, 0x46];
  const webp = [0x57, 0x45, 0x42, 0x50];
  expect(forms.map(({ type, width, height }) => [type, width, height])).toEqual([
    ['image/webp', 1000, 750],
    ['image/webp', 800, 600],
  ]);
  for (const form of forms) expect([...(form.head as number[]).slice(0, 4), ...(form.head as number[]).slice(8, 12)]).toEqual([...riff, ...webp]);
});
