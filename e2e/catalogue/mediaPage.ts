// The page's image stores read and written the way the program keeps them (IndexedDB
// `morvel-pos-db`, stores `media_store` and `media_queue`), and the media encoder bundle.
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from '@playwright/test';
import { build, type Rollup } from 'vite';
import type { MediaQueueJob } from '../../React/storage/types';

const here = dirname(fileURLToPath(import.meta.url));

export interface StoredPicture {
  id: string;
  status: string;
  /** The picture's bytes as base64; null while missing. */
  base64: string | null;
  type: string | null;
}

/** Puts a record into one of the image stores, a picture given as base64 becoming its blob. */
export async function putMediaRecord(page: Page, store: 'media_store' | 'media_queue', record: Record<string, unknown>, picture?: { base64: string; type: string }): Promise<void> {
  await page.evaluate(
    async ({ store, record, picture }) => {
      const value = { ...record } as Record<string, unknown>;
      if (picture) value.blob = new Blob([Uint8Array.from(atob(picture.base64), (c) => c.charCodeAt(0))], { type: picture.type });
      const db = await new Promise<IDBDatabase>((ok, fail) => {
        const request = indexedDB.open('morvel-pos-db');
        request.onsuccess = () => ok(request.result);
        request.onerror = () => fail(request.error);
      });
      await new Promise<void>((ok, fail) => {
        const transaction = db.transaction(store, 'readwrite');
        transaction.objectStore(store).put(value);
        transaction.oncomplete = () => ok();
        transaction.onerror = () => fail(transaction.error);
      });
      db.close();
    },
    { store, record, picture },
  );
}

async function readStore<T>(page: Page, store: string): Promise<T[]> {
  return page.evaluate(async (name) => {
    const db = await new Promise<IDBDatabase>((ok, fail) => {
      const request = indexedDB.open('morvel-pos-db');
      request.onsuccess = () => ok(request.result);
      request.onerror = () => fail(request.error);
    });
    const rows = await new Promise<Record<string, unknown>[]>((ok, fail) => {
      const request = db.transaction(name, 'readonly').objectStore(name).getAll();
      request.onsuccess = () => ok(request.result as Record<string, unknown>[]);
      request.onerror = () => fail(request.error);
    });
    db.close();
    const out: Record<string, unknown>[] = [];
    for (const row of rows) {
      const { blob, ...rest } = row;
      if (blob instanceof Blob) {
        const bytes = new Uint8Array(await blob.arrayBuffer());
        let binary = '';
        bytes.forEach((b) => (binary += String.fromCharCode(b)));
        out.push({ ...rest, base64: btoa(binary), type: blob.type });
      } else out.push({ ...rest, base64: null, type: null });
    }
    return out;
  }, store) as Promise<T[]>;
}

export const mediaJobs = (page: Page) => readStore<MediaQueueJob>(page, 'media_queue');
export const mediaPictures = (page: Page) => readStore<StoredPicture>(page, 'media_store');

/** The cloud account as the sign-in leaves it on this browser profile. */
export async function signInCloud(page: Page, account: { email: string; subscriberId: string }): Promise<void> {
  await page.evaluate((value) => window.localStorage.setItem('mvpos_cloud_config', JSON.stringify({ ...value, approved: true })), account);
}

let bundle: Promise<string> | undefined;

/** e2e/catalogue/mediaEntry.ts as one classic script (window.__morvelMedia). */
export function mediaBundle(): Promise<string> {
  bundle ??= (async () => {
    const output = await build({
      configFile: false,
      logLevel: 'silent',
      root: resolve(here, '../..'),
      build: { write: false, minify: false, lib: { entry: join(here, 'mediaEntry.ts'), formats: ['iife'], name: 'MorvelMediaUnderTest', fileName: () => 'media.js' } },
    });
    const results = (Array.isArray(output) ? output : [output]) as Rollup.RollupOutput[];
    const chunk = results.flatMap((result) => result.output).find((item) => item.type === 'chunk');
    if (!chunk || chunk.type !== 'chunk') throw new Error('media bundle: no script produced');
    return chunk.code;
  })();
  return bundle;
}
