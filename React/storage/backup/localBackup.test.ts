// The local backup record: its fields and size, its information, and what a restore answers.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Blob as NodeBlob } from 'node:buffer';
import { freshRecords, quietStorageLogs, type RecordModules } from '../../test/recordModules';
import { fillEveryStore, SHOP_NOW } from '../../test/shopFixture';
import type { FullSnapshot, LocalBackupRecord } from '../types';

describe('the local backup record', () => {
  let r: RecordModules;
  let local: typeof import('./localBackup');

  beforeEach(async () => {
    quietStorageLogs();
    r = await freshRecords('indexeddb');
    local = await import('./localBackup');
  });

  afterEach(() => vi.restoreAllMocks());

  it('is stored as an object with the images, its time, size and version, and its information reads back', async () => {
    await fillEveryStore(r);
    vi.spyOn(Date, 'now').mockReturnValue(SHOP_NOW + 5);
    expect(await local.saveLocalBackup()).toEqual({ success: true, timestamp: SHOP_NOW + 5 });
    const record = (await r.idb.idbGet<LocalBackupRecord>('local_backup', 'latest_backup'))!;
    expect(record).toMatchObject({ id: 'latest_backup', timestamp: SHOP_NOW + 5, version: 12 });
    expect(typeof record.data).toBe('object');
    expect(Object.keys(record.data.payload).at(-1)).toBe('media_store');
    // The text with each blob as {} plus the blob's own bytes ("png-a" is 5).
    const textBytes = new TextEncoder().encode(JSON.stringify(record.data)).length;
    expect(record.size).toBe(textBytes + 5);
    expect(await local.getLocalBackupInfo()).toEqual({ exists: true, timestamp: SHOP_NOW + 5, size: record.size });
  });

  it('counts text in bytes, not characters', () => {
    const snapshot: FullSnapshot = { app: 'MORVEL POS', type: 'full-snapshot', dbVersion: 12, exportedAt: 1, payload: { categories: [{ id: 'é€😀' }] } };
    const blob = new NodeBlob(['12345678']);
    const withImage = { ...snapshot, payload: { ...snapshot.payload, media_store: [{ id: 'm', blob }] } };
    const text = JSON.stringify(snapshot);
    expect(local.estimateSnapshotSize(snapshot)).toBe(new TextEncoder().encode(text).length);
    expect(local.estimateSnapshotSize(withImage as unknown as FullSnapshot)).toBe(new TextEncoder().encode(JSON.stringify(withImage)).length + 8);
  });

  it.each([
    ['no record', undefined, { exists: false }],
    ['a record without a size', { id: 'latest_backup', data: '{"app":"x"}', timestamp: 9 }, { exists: true, timestamp: 9, size: 11 }],
  ])('information with %s', async (_name, record, info) => {
    if (record) await r.idb.idbPut('local_backup', record);
    expect(await local.getLocalBackupInfo()).toEqual(info);
  });

  it('a restore without a record answers "invalidFormat"; a record that fails to import answers "importFailed"', async () => {
    expect(await local.restoreLocalBackup()).toEqual({ success: false, warningKey: 'invalidFormat' });
    await r.idb.idbPut('local_backup', { id: 'latest_backup', data: { app: 'OTHER', payload: {} }, timestamp: 1, size: 0, version: 12 });
    expect(await local.restoreLocalBackup()).toEqual({ success: false, warningKey: 'importFailed' });
  });

  it('restores exactly the record it is given, not a newer one stored since', async () => {
    await fillEveryStore(r, 'a');
    await local.saveLocalBackup();
    const named = (await local.readLocalBackup())!;
    await fillEveryStore(r, 'b');
    await local.saveLocalBackup();
    await r.settings.saveSettings({ name: 'Now' });

    expect(await local.restoreLocalBackup({ record: named })).toEqual({ success: true });
    expect((await r.settings.getSettings())?.name).toBe('Kopi a');
    expect((await r.catalogue.getCategories()).map((category) => category.id)).toEqual(['C-a']);
  });
});
