// Every store through a backup and back: export, wipe, import, then each store compared record
// by record with what it held before, on the shell's database file (sql.js behind the fake
// bridge) and on the page's IndexedDB alone.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BACKENDS, freshRecords, quietStorageLogs, sqliteRows, type Backend, type RecordModules } from '../../test/recordModules';
import { fillEveryStore, SHOP_NOW } from '../../test/shopFixture';
import type { StoreName } from '../storeNames';
import { SQLITE_ROUTED_STORES, sqliteTableFor } from '../storeRouting';
import { MEDIA_STORE, SNAPSHOT_STORES } from './snapshotStores';

type Contents = Record<string, unknown[]>;

async function contents(r: RecordModules, stores: readonly StoreName[]): Promise<Contents> {
  const out: Contents = {};
  for (const store of stores) out[store] = await r.generic.getAll(store);
  return out;
}

async function wipe(r: RecordModules): Promise<void> {
  await r.reset.clearAllStores();
  await r.generic.clear('settings');
}

async function blobTexts(records: unknown[]): Promise<string[]> {
  return Promise.all(records.map((record) => (record as { blob: Blob }).blob.text()));
}

describe.each(BACKENDS)('a backup round trip through %s', (backend: Backend) => {
  let r: RecordModules;
  let backup: {
    exportFullBackup: typeof import('./fullSnapshot').exportFullBackup;
    importFullBackup: typeof import('./importBackup').importFullBackup;
    local: typeof import('./localBackup');
  };

  beforeEach(async () => {
    quietStorageLogs();
    vi.spyOn(Date, 'now').mockReturnValue(SHOP_NOW);
    r = await freshRecords(backend);
    const [full, imports, local] = await Promise.all([import('./fullSnapshot'), import('./importBackup'), import('./localBackup')]);
    backup = { exportFullBackup: full.exportFullBackup, importFullBackup: imports.importFullBackup, local };
    await fillEveryStore(r);
  });

  afterEach(() => {
    r.fake?.uninstall();
    vi.restoreAllMocks();
  });

  it('a backup file brings back every record of every store', async () => {
    // An empty field where the table has a default of its own must come back empty, not defaulted.
    await r.generic.put('transactions', { id: 'T-empty', status: null, isVoided: null, total: 1 });
    const before = await contents(r, SNAPSHOT_STORES);
    const text = await backup.exportFullBackup();
    await wipe(r);
    expect((await contents(r, SNAPSHOT_STORES)).transactions).toEqual([]);

    expect(await backup.importFullBackup(text, { keepDeviceId: 'WIN-a', keepDeviceName: 'Till a' })).toEqual({ success: true });
    const after = await contents(r, SNAPSHOT_STORES);
    for (const store of SNAPSHOT_STORES) expect(after[store], store).toEqual(before[store]);
    expect(after.transactions).toHaveLength(4);
    expect(after.transactions.find((sale) => (sale as { id: string }).id === 'T-empty')).toMatchObject({ status: null, isVoided: null });

    if (backend === 'sqlite') {
      // Really back in the database file, not in the page's fallback copy.
      for (const store of SQLITE_ROUTED_STORES) {
        expect(sqliteRows(r, sqliteTableFor(store)).length, store).toBe(before[store].length);
      }
    }
    // A second export of the restored shop is the same document.
    expect(JSON.parse(await backup.exportFullBackup())).toEqual(JSON.parse(text));
  });

  it('the local backup brings back every store with its images', async () => {
    const stores = [...SNAPSHOT_STORES, MEDIA_STORE];
    const before = await contents(r, stores);
    expect((await backup.local.saveLocalBackup()).success).toBe(true);
    await wipe(r);

    expect(await backup.local.restoreLocalBackup()).toEqual({ success: true });
    const after = await contents(r, stores);
    for (const store of SNAPSHOT_STORES) expect(after[store], store).toEqual(before[store]);
    expect(after.media_store.map((record) => (record as { id: string }).id)).toEqual(['media_P-a']);
    expect(await blobTexts(after.media_store)).toEqual(['png-a']);
  });

  it("a document from another shop replaces this one's records and keeps this device's id and name", async () => {
    const other = await freshRecords(backend);
    await fillEveryStore(other, 'b');
    const text = await (await import('./fullSnapshot')).exportFullBackup();
    other.fake?.uninstall();

    // Back to this shop's database: a fresh module set over a new database, filled as shop a.
    r = await freshRecords(backend);
    await fillEveryStore(r, 'a');
    const imports = await import('./importBackup');
    await imports.importFullBackup(text, { keepDeviceId: 'WIN-a', keepDeviceName: 'Till a' });

    const settings = await r.settings.getSettings();
    expect(settings).toMatchObject({ name: 'Kopi b', deviceId: 'WIN-a', deviceName: 'Till a', hasCompletedFirstRun: true });
    const ids = async (store: StoreName) => (await r.generic.getAll<{ id: string }>(store)).map((record) => record.id);
    expect(await ids('shifts')).toEqual(['SH-b']);
    expect(await ids('attendances')).toEqual(['att-b']);
    expect(await ids('transactions')).toEqual(['T-b-0', 'T-b-1', 'T-b-2']);
    // Images come only with the local record: the text document leaves the media store alone.
    expect(await ids(MEDIA_STORE)).toEqual(['media_P-a']);
  });
});
