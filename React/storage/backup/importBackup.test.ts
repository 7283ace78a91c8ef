// Importing a backup document: what is refused before anything changes, the warning of a newer
// document, what an import keeps, and a failing import that leaves the shop's data as it was.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BACKENDS, freshRecords, quietStorageLogs, sqliteRows, type Backend, type RecordModules } from '../../test/recordModules';
import { fillEveryStore, SHOP_NOW } from '../../test/shopFixture';
import type { StoreName } from '../storeNames';
import { MEDIA_STORE, SNAPSHOT_STORES } from './snapshotStores';

const STORES: readonly StoreName[] = [...SNAPSHOT_STORES, MEDIA_STORE];

async function contents(r: RecordModules): Promise<Record<string, unknown[]>> {
  const out: Record<string, unknown[]> = {};
  for (const store of STORES) out[store] = await r.generic.getAll(store);
  return out;
}

const doc = (payload: unknown, extra: Record<string, unknown> = {}) => ({ app: 'MORVEL POS', type: 'full-snapshot', dbVersion: 12, exportedAt: SHOP_NOW, payload, ...extra });

describe.each(BACKENDS)('importing a backup document through %s', (backend: Backend) => {
  let r: RecordModules;
  let importFullBackup: typeof import('./importBackup').importFullBackup;

  beforeEach(async () => {
    quietStorageLogs();
    vi.spyOn(Date, 'now').mockReturnValue(SHOP_NOW);
    r = await freshRecords(backend);
    ({ importFullBackup } = await import('./importBackup'));
    await fillEveryStore(r);
  });

  afterEach(() => {
    r.fake?.uninstall();
    vi.restoreAllMocks();
  });

  it.each([
    ['another app', { app: 'OTHER POS', payload: { categories: [] } }, 'invalidFormat'],
    ['no payload', { app: 'MORVEL POS' }, 'invalidFormat'],
    ['a null payload', doc(null), 'invalidFormat'],
    ['an empty-text payload', doc(''), 'invalidFormat'],
    ['a zero payload', doc(0), 'invalidFormat'],
    ['a text payload', doc('abc'), 'emptyPayload'],
    ['a number payload', doc(7), 'emptyPayload'],
    ['a list payload', doc([{ id: 'x' }]), 'emptyPayload'],
    ['a store the page does not have', doc({ categories: [{ id: 'C-new', name: 'New' }], gadgets: [] }), 'invalidFormat'],
    ['the local backup store', doc({ categories: [], local_backup: [{ id: 'latest_backup' }] }), 'invalidFormat'],
    ['a record without its key', doc({ categories: [{ id: 'C-new', name: 'New' }], transactions: [{ total: 5 }] }), 'invalidFormat'],
    ['an online order without its reference', doc({ onlineOrders: [{ id: 5, items: [] }] }), 'invalidFormat'],
    ['a record that is not an object', doc({ categories: [{ id: 'C-new', name: 'New' }], customers: ['Budi'] }), 'invalidFormat'],
    ['a document that is not an object', 'null', 'invalidFormat'],
  ].map(([name, document, refusal]) => ({ name, document, refusal })))('$name is refused with "$refusal" and nothing changes', async ({ document, refusal }) => {
    const before = await contents(r);
    const input = typeof document === 'string' ? document : JSON.stringify(document);
    await expect(importFullBackup(input)).rejects.toMatchObject({ message: refusal });
    expect(await contents(r)).toEqual(before);
  });

  it('text that is not JSON throws the parse error and changes nothing', async () => {
    const before = await contents(r);
    await expect(importFullBackup('{"app":"MORVEL POS",')).rejects.toBeInstanceOf(SyntaxError);
    expect(await contents(r)).toEqual(before);
  });

  it.each([
    [13, 'versionNewer'],
    ['13', undefined],
    [5, undefined],
    [undefined, undefined],
  ])('dbVersion %j imports with warning %j', async (dbVersion, warningKey) => {
    const result = await importFullBackup(doc({ categories: [{ id: 'C-9', name: 'Baru' }] }, { dbVersion, type: 'other' }));
    expect(result).toEqual(warningKey ? { success: true, warningKey } : { success: true });
    expect(await r.generic.getAll('categories')).toEqual([{ id: 'C-9', name: 'Baru' }]);
  });

  it('an empty payload replaces nothing and still keeps the identity and the completed first run', async () => {
    await r.settings.saveSettings({ hasCompletedFirstRun: false });
    const before = await contents(r);
    expect(await importFullBackup(doc({}), { keepDeviceId: 'WIN-HERE', keepDeviceName: 'Kasir' })).toEqual({ success: true });
    const after = await contents(r);
    for (const store of STORES.filter((name) => name !== 'settings')) expect(after[store], store).toEqual(before[store]);
    expect(await r.settings.getSettings()).toMatchObject({ name: 'Kopi a', deviceId: 'WIN-HERE', deviceName: 'Kasir', hasCompletedFirstRun: true });
  });

  it('an older document leaves the stores it does not name; a store given as an object ends empty', async () => {
    await importFullBackup(doc({ categories: [{ id: 'C-9', name: 'Baru' }], expenses: { E: 1 } }));
    expect(await r.generic.getAll('categories')).toEqual([{ id: 'C-9', name: 'Baru' }]);
    expect(await r.generic.getAll('expenses')).toEqual([]);
    expect((await r.operations.getShifts()).map((shift) => shift.id)).toEqual(['SH-a']);
    expect((await r.operations.getAttendanceRecords()).map((entry) => entry.id)).toEqual(['att-a']);
    expect((await r.transactions.getTransactions()).length).toBe(3);
  });

  it("moves a product's older image key, trimmed, into its first image field", async () => {
    await importFullBackup(doc({ baseProducts: [{ id: 'P-9', name: 'Teh', image: '  media/teh 1.webp  ' }] }));
    const [stored] = await r.catalogue.getBaseProducts();
    expect(stored.image_url_1).toBe('media/teh 1.webp');
    expect(stored).not.toHaveProperty('image');
  });

  it.each([
    ['kept from this device', { keepDeviceId: 'WIN-HERE', keepDeviceName: 'Kasir' }, { deviceId: 'WIN-HERE', deviceName: 'Kasir' }],
    ["the document's own", {}, { deviceId: 'WIN-THERE', deviceName: 'Till there' }],
  ])('the device identity is %s', async (_name, options, identity) => {
    const settings = [{ id: 'shopSettings', value: { name: 'Lain', deviceId: 'WIN-THERE', deviceName: 'Till there' } }];
    await importFullBackup(doc({ settings }), options);
    expect(await r.settings.getSettings()).toMatchObject({ name: 'Lain', hasCompletedFirstRun: true, ...identity });
  });

  it('a document without a device name leaves "Device"', async () => {
    await importFullBackup(doc({ settings: [{ id: 'shopSettings', value: { name: 'Demo Store', deviceId: 'd-1' } }] }, { dbVersion: 6 }), { keepDeviceId: 'd-1' });
    expect(await r.settings.getSettings()).toMatchObject({ deviceId: 'd-1', deviceName: 'Device' });
  });

  it('queues the missing images after the import, and a queue failure does not fail it', async () => {
    const queue = vi.fn(async () => Promise.reject(new Error('offline')));
    expect(await importFullBackup(doc({}), { queueMissingMedia: queue })).toEqual({ success: true });
    expect(queue).toHaveBeenCalledTimes(1);
  });

  it('a step that fails part-way puts back every store it had replaced', async () => {
    const before = await contents(r);
    // Users of a newer program: a field this database lacks (so the page database takes them)
    // and two sharing one PIN, which the page database's unique index refuses.
    const users = [
      { id: 'U-x', name: 'X', pinHash: 'f'.repeat(64), faceId: 'x' },
      { id: 'U-y', name: 'Y', pinHash: 'f'.repeat(64), faceId: 'y' },
    ];
    const document = doc({
      settings: [{ id: 'shopSettings', value: { name: 'Toko Lain' } }],
      categories: [{ id: 'C-9', name: 'Baru' }],
      transactions: [],
      users,
      shifts: [],
    });
    await expect(importFullBackup(JSON.stringify(document))).rejects.toThrow();
    expect(await contents(r)).toEqual(before);
    if (backend === 'sqlite') {
      expect(sqliteRows(r, 'transactions')).toHaveLength(3);
      expect(sqliteRows(r, 'users').map((row) => row.id)).toEqual(['U-a']);
    }
  });
});
