// The full data reset: stores emptied in both databases, runtime keys removed, settings
// replaced by the stored defaults as a whole record.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { freshStorage, type StorageModules } from '../test/freshStorage';
import type { StoreName } from './storeNames';

let m: StorageModules;
let fake: FakeBridge | undefined;

beforeEach(async () => {
  m = await freshStorage();
  fake = undefined;
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});
afterEach(() => fake?.uninstall());

const WITHOUT_NAME_COLUMN = new Set<StoreName>([
  'transactions', 'expenses', 'activityLogs', 'shifts', 'cashMovements', 'stockOpnameSessions', 'inventoryMovements',
]);

/** A record for each store that its SQLite table (when routed) accepts. */
function sampleRecord(store: StoreName): Record<string, unknown> {
  if (store === 'onlineOrders') return { order_ref: 'R1', status: 'pending' };
  if (store === 'priceTiers') return { id: 'pt1', skuId: 's1', minQty: 2, price: 5 };
  if (store === 'productSKUs') return { id: 's1', productId: 'p1' };
  if (store === 'settings') return { id: 'shopSettings', value: { name: 'Shop' } };
  return WITHOUT_NAME_COLUMN.has(store) ? { id: `${store}-1` } : { id: `${store}-1`, name: 'Sample' };
}

describe('clearAllStores', () => {
  it('empties the 22 stores in SQLite and in IndexedDB, and keeps settings and the local backup', async () => {
    const { STORE_NAMES } = await import('./storeNames');
    // Records from before the shell database, migrated, then more written through SQLite.
    for (const store of STORE_NAMES) await m.idb.idbPut(store, sampleRecord(store));
    fake = await installFakeBridge();
    await m.generic.put('users', { id: 'u2', name: 'Cashier', pinHash: 'hash' });
    expect(localStorage.getItem('morvel.sqlite.core.migrated.v2')).toBe('1');

    await m.reset.clearAllStores();

    for (const store of m.reset.RESET_STORES) {
      expect({ store, records: await m.generic.getAll(store) }).toEqual({ store, records: [] });
      expect({ store, copy: await m.idb.idbGetAll(store) }).toEqual({ store, copy: [] });
    }
    expect(await m.generic.getAll('settings')).toHaveLength(1);
    expect(await m.idb.idbGetAll('local_backup')).toHaveLength(1);
    expect(console.log).toHaveBeenCalledWith('[Storage] All data stores cleared');
  });

  it('rejects when one clear fails, after the others have run', async () => {
    await m.idb.idbPut('customers', { id: 'c1', name: 'Ana' });
    await m.idb.idbPut('expenses', { id: 'e1' });
    const db = await m.idb.initDB();
    const transaction = db.transaction.bind(db);
    vi.spyOn(db, 'transaction').mockImplementation(((names: string | string[], mode?: IDBTransactionMode) => {
      if (names === 'customers' && mode === 'readwrite') throw new DOMException('quota', 'QuotaExceededError');
      return transaction(names, mode);
    }) as IDBDatabase['transaction']);
    await expect(m.reset.clearAllStores()).rejects.toThrow('quota');
    expect(await m.idb.idbGetAll('expenses')).toEqual([]);
    expect(console.log).not.toHaveBeenCalledWith('[Storage] All data stores cleared');
  });
});

describe('clearResetRuntimeState', () => {
  it('removes the runtime keys and session storage, and keeps dotted keys', async () => {
    const kept = ['morvel.sqlite.core.migrated.v2', 'morvel.productGridColumns', 'other_key'];
    const removed = ['morvel_last_session_user_id', 'morvel_cart_snapshot', 'mvpos_cloud_config', 'pending_cloud_verification', 'pending_email'];
    for (const key of [...kept, ...removed]) localStorage.setItem(key, 'x');
    sessionStorage.setItem('morvel_demo_session_active', '1');

    await m.reset.clearResetRuntimeState();

    expect(kept.filter((key) => localStorage.getItem(key) !== null)).toEqual(kept);
    expect(removed.filter((key) => localStorage.getItem(key) !== null)).toEqual([]);
    expect(sessionStorage.length).toBe(0);
  });
});

describe('resetSettingsToDefault', () => {
  const oldSettings = {
    name: 'Old shop',
    currentUserId: 'u-owner',
    cloudEmail: 'owner@example.com',
    isCloudActive: true,
    hasCompletedFirstRun: true,
    themeColor: '#ff0000',
  };

  it.each([
    { host: 'the shell', bridge: true },
    { host: 'a plain browser', bridge: false },
  ])('writes the defaults as the whole record in $host, in SQLite and the IndexedDB copy', async ({ bridge }) => {
    await m.idb.idbPut('settings', { id: 'shopSettings', value: oldSettings });
    if (bridge) fake = await installFakeBridge();
    await m.settings.saveSettings({ name: 'Newer shop' });

    await m.reset.resetSettingsToDefault();

    const settings = await m.settings.getSettings();
    const legacy = await m.settings.getLegacySettings();
    for (const value of [settings, legacy]) {
      expect(value).toMatchObject({ name: 'Morvel POS', currentUserId: null, hasCompletedFirstRun: false, isCloudActive: false });
      expect(value).not.toHaveProperty('cloudEmail');
      expect(value).not.toHaveProperty('themeColor');
    }
    expect(settings?.deviceId).toEqual(legacy?.deviceId);
    if (fake) expect(fake.rows('SELECT id FROM settings')).toEqual([{ id: 'shopSettings' }]);
  });

  it('waits for a settings save already queued, and a later save merges over the defaults', async () => {
    fake = await installFakeBridge();
    await Promise.all([
      m.settings.saveSettings({ currentUserId: 'u1', themeColor: '#00ff00' }),
      m.reset.resetSettingsToDefault(),
      m.settings.saveSettings({ locale: 'en' }),
    ]);
    const settings = await m.settings.getSettings();
    expect(settings).toMatchObject({ name: 'Morvel POS', locale: 'en', currentUserId: null });
    expect(settings).not.toHaveProperty('themeColor');
  });
});
