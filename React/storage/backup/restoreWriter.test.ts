// A restore cut short: the page stops at a point of the import (its script never runs again),
// the next start runs on the same two databases, and every store must read either as the shop
// was before or as the restored shop, never a mix. A refused batch leaves the shop as it was.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { freshRecords, quietStorageLogs, type RecordModules } from '../../test/recordModules';
import type { FakeBridgeCall } from '../../test/fakeBridge';
import { fillEveryStore, SHOP_NOW } from '../../test/shopFixture';
import type { StoreName } from '../storeNames';
import { MEDIA_STORE, SNAPSHOT_STORES } from './snapshotStores';

const STORES: readonly StoreName[] = [...SNAPSHOT_STORES, MEDIA_STORE];

type Contents = Record<string, unknown[]>;

async function contents(generic: RecordModules['generic']): Promise<Contents> {
  const out: Contents = {};
  for (const store of STORES) {
    const records = (await generic.getAll<Record<string, unknown>>(store)).map((record) =>
      // The media blob is compared by its id; the settings by the fields a restore sets.
      store === 'media_store' ? { id: record.id } : store === 'settings' ? { id: record.id, name: (record.value as { name?: unknown }).name } : record,
    );
    out[store] = records.sort((x, y) => String(x.id ?? x.order_ref).localeCompare(String(y.id ?? y.order_ref)));
  }
  return out;
}

/** The restored shop's document and how its stores read once restored. */
async function restoredShop(): Promise<{ text: string; after: Contents }> {
  const b = await freshRecords('sqlite');
  await fillEveryStore(b, 'b');
  const text = await b.storage.storage.exportFullBackup();
  const after = await contents(b.generic);
  b.fake?.uninstall();
  return { text, after };
}

const never = () => new Promise<string>(() => undefined);

type Stop = 'before the batch' | 'after the batch commits';

/** Makes the page stop for good at that point: its calls get no answer from then on. */
function stopAt(r: RecordModules, stop: Stop): { stopped: () => boolean } {
  const fake = r.fake!;
  let stopped = false;
  fake.intercept(async (call: FakeBridgeCall) => {
    if (stopped) return never();
    if (call.method !== 'sqliteBatchExec') return undefined;
    stopped = true;
    if (stop === 'after the batch commits') {
      fake.intercept(null);
      await (fake.bridge.sqliteBatchExec as (json: string) => Promise<string>)(call.text);
    }
    return never();
  });
  return { stopped: () => stopped };
}

/** The next start on the same databases: new page modules, then the start-up check. */
async function restart(r: RecordModules) {
  r.fake!.intercept(null);
  vi.resetModules();
  const writer = await import('./restoreWriter');
  const generic = await import('../genericOps');
  const outcome = await writer.finishInterruptedRestore();
  return { outcome, generic };
}

describe('a restore cut short in the shell database and the page database', () => {
  afterEach(() => vi.restoreAllMocks());

  it.each<[Stop, 'before' | 'after', string]>([
    ['before the batch', 'before', 'undone'],
    ['after the batch commits', 'after', 'finished'],
  ])('stopped %s, the next start reads the shop %s the restore', async (stop, expected, outcome) => {
    quietStorageLogs();
    vi.spyOn(Date, 'now').mockReturnValue(SHOP_NOW);
    const { text, after } = await restoredShop();
    const r = await freshRecords('sqlite');
    await fillEveryStore(r, 'a');
    const before = await contents(r.generic);
    const { importFullBackup } = await import('./importBackup');

    const page = stopAt(r, stop);
    void importFullBackup(text);
    await vi.waitFor(() => expect(page.stopped()).toBe(true), { timeout: 15_000, interval: 10 });

    const next = await restart(r);
    expect(next.outcome).toBe(outcome);
    const read = await contents(next.generic);
    const want = expected === 'before' ? before : { ...after, media_store: before.media_store };
    for (const store of STORES) expect([store, read[store]]).toEqual([store, want[store]]);
    // A second start finds nothing left to do.
    expect(await (await import('./restoreWriter')).finishInterruptedRestore()).toBe('none');
    r.fake?.uninstall();
  });

  it('a batch the shell refuses leaves both databases as they were', async () => {
    quietStorageLogs();
    vi.spyOn(Date, 'now').mockReturnValue(SHOP_NOW);
    const { text } = await restoredShop();
    const r = await freshRecords('sqlite');
    await fillEveryStore(r, 'a');
    const before = await contents(r.generic);
    const { importFullBackup } = await import('./importBackup');
    r.fake!.intercept((call) =>
      call.method === 'sqliteBatchExec' ? JSON.stringify({ success: false, error: 'SQLITE_FULL: database or disk is full', totalRowsAffected: 0 }) : undefined,
    );
    await expect(importFullBackup(text)).rejects.toThrow(/disk is full/);
    r.fake!.intercept(null);
    expect(await contents(r.generic)).toEqual(before);
    expect(await (await import('./restoreWriter')).finishInterruptedRestore()).toBe('none');
    r.fake?.uninstall();
  });

  it('writes the shell database part as one batch', async () => {
    quietStorageLogs();
    const { text } = await restoredShop();
    const r = await freshRecords('sqlite');
    await fillEveryStore(r, 'a');
    const { importFullBackup } = await import('./importBackup');
    const first = r.fake!.calls.length;
    await importFullBackup(text, { keepDeviceId: 'WIN-a', keepDeviceName: 'Till a' });
    const writes = r.fake!.calls.slice(first).filter((call) => call.method !== 'sqliteQuery');
    expect(writes.filter((call) => call.method === 'sqliteBatchExec')).toHaveLength(1);
    // Besides the batch only the journal's own statements: its table and its row's removal.
    expect(writes.filter((call) => call.method === 'sqliteExec').map((call) => call.text.split(' ').slice(0, 3).join(' '))).toEqual(['DELETE FROM restore_journal']);
    const settings = r.fake!.rows('SELECT value FROM settings').map((row) => JSON.parse(String(row.value)) as Record<string, unknown>);
    expect(settings).toEqual([expect.objectContaining({ name: 'Kopi b', deviceId: 'WIN-a', deviceName: 'Till a', hasCompletedFirstRun: true })]);
    r.fake?.uninstall();
  });
});
