// The settings record, its save queue and the first-run defaults, in a plain browser and
// behind the shell's database.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { freshStorage, type StorageModules } from '../test/freshStorage';

let m: StorageModules;
let fake: FakeBridge | undefined;

beforeEach(async () => {
  m = await freshStorage();
  fake = undefined;
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});
afterEach(() => fake?.uninstall());

const hosts = [
  { host: 'a plain browser', install: async () => undefined },
  {
    host: 'the shell',
    install: async () => {
      fake = await installFakeBridge();
    },
  },
];

describe.each(hosts)('settings in $host', ({ install }) => {
  beforeEach(install);

  it('has none on a fresh database', async () => {
    expect(await m.settings.getSettings()).toBeUndefined();
  });

  it('keeps both keys of two saves started together', async () => {
    await Promise.all([m.settings.saveSettings({ taxRate: 11 }), m.settings.saveSettings({ currency: 'USD' })]);
    expect(await m.settings.getSettings()).toMatchObject({ taxRate: 11, currency: 'USD' });
  });

  it('applies queued saves in call order, the later over the earlier', async () => {
    await Promise.all([
      m.settings.saveSettings({ name: 'First', taxRate: 1 }),
      m.settings.saveSettings({ name: 'Second' }),
      m.settings.saveSettings({ name: 'Third', serviceChargeRate: 5 }),
    ]);
    expect(await m.settings.getSettings()).toMatchObject({ name: 'Third', taxRate: 1, serviceChargeRate: 5 });
  });

  it.each([
    ['a null session user keeps the stored one', { currentUserId: null }, {}, 'u1'],
    ['a missing session user keeps the stored one', { name: 'Shop' }, {}, 'u1'],
    ['the option lets a null patch log the user out', { currentUserId: null }, { allowClearCurrentUserId: true }, null],
    ['another user replaces the stored one', { currentUserId: 'u2' }, {}, 'u2'],
  ])('%s', async (_name, patch, options, expected) => {
    await m.settings.saveSettings({ currentUserId: 'u1' });
    await m.settings.saveSettings(patch, options);
    expect((await m.settings.getSettings())?.currentUserId).toBe(expected);
  });

  it('reads isCloudActive as false when the value has none', async () => {
    await m.generic.put('settings', { id: 'shopSettings', value: { name: 'Shop' } });
    expect(await m.settings.getSettings()).toEqual({ name: 'Shop', isCloudActive: false });
  });

  it('rejects only the failing save; the queue goes on', async () => {
    const unreadable = Object.defineProperty({}, 'name', {
      enumerable: true,
      get() {
        throw new Error('unreadable patch');
      },
    });
    const results = await Promise.allSettled([
      m.settings.saveSettings({ taxRate: 2 }),
      m.settings.saveSettings(unreadable),
      m.settings.saveSettings({ currency: 'EUR' }),
    ]);
    expect(results.map((result) => result.status)).toEqual(['fulfilled', 'rejected', 'fulfilled']);
    expect(await m.settings.getSettings()).toMatchObject({ taxRate: 2, currency: 'EUR' });
  });
});

describe('settings copies', () => {
  it('getLegacySettings reads only the IndexedDB copy', async () => {
    await m.idb.idbPut('settings', { id: 'shopSettings', value: { currentUserId: 'old', isCloudActive: true } });
    fake = await installFakeBridge();
    localStorage.setItem('morvel.sqlite.core.migrated.v2', '1');
    await m.settings.saveSettings({ currentUserId: 'new' });
    expect(await m.settings.getLegacySettings()).toEqual({ currentUserId: 'old', isCloudActive: true });
    expect((await m.settings.getSettings())?.currentUserId).toBe('new');
  });

  it('getSettings recovers the IndexedDB copy when SQLite has none', async () => {
    await m.idb.idbPut('settings', { id: 'shopSettings', value: { name: 'Before the shell' } });
    fake = await installFakeBridge();
    localStorage.setItem('morvel.sqlite.core.migrated.v2', '1');
    expect(await m.settings.getSettings()).toEqual({ name: 'Before the shell', isCloudActive: false });
  });
});

describe('initializeDefaultData', () => {
  it('stores the default settings, two sample bank accounts and the supplier "self" in the shell database', async () => {
    fake = await installFakeBridge();
    await m.defaults.initializeDefaultData();
    const settings = await m.settings.getSettings();
    expect(settings).toEqual({
      deviceId: expect.stringMatching(/^[0-9a-f-]{36}$/),
      isCloudActive: false,
      name: 'Morvel POS',
      address: '',
      logo: '',
      qrCodeImage: '',
      receiptFooterNote: '',
      taxRate: 0,
      serviceChargeRate: 0,
      serviceChargeType: 'percentage',
      memberDiscountRate: 2,
      printerName: 'Thermal-80mm',
      printLogo: true,
      currency: 'IDR',
      locale: 'id',
      hasCompletedFirstRun: false,
      currentUserId: null,
    });
    expect(fake.rows('SELECT * FROM bank_accounts')).toEqual([
      { id: 'bca', name: 'BCA', acc: '552270931989', color: 'bg-indigo-700' },
      { id: 'mandiri', name: 'Mandiri', acc: '4359613964481', color: 'bg-yellow-500' },
    ]);
    expect(fake.rows('SELECT id, name FROM suppliers')).toEqual([{ id: 'self', name: 'Internal / Self Supplier' }]);
  });

  it('only marks the first run complete for settings restored from another device', async () => {
    await m.settings.saveSettings({ name: 'Restored shop', restored_from_device_id: 'WIN-OTHER', hasCompletedFirstRun: false });
    await m.generic.put('bankAccounts', { id: 'own', name: 'Own bank', acc: '1', color: 'x' });
    await m.generic.put('suppliers', { id: 'self', name: 'Kept name' });
    await m.defaults.initializeDefaultData();
    expect(await m.settings.getSettings()).toMatchObject({ name: 'Restored shop', hasCompletedFirstRun: true });
    expect((await m.generic.getAll('bankAccounts')).map((account) => account.id)).toEqual(['own']);
    expect(await m.generic.getById('suppliers', 'self')).toEqual({ id: 'self', name: 'Kept name' });
  });

  it('leaves existing settings alone otherwise, and runs a second time without duplicates', async () => {
    await m.defaults.initializeDefaultData();
    const first = await m.settings.getSettings();
    await m.defaults.initializeDefaultData();
    expect(await m.settings.getSettings()).toEqual(first);
    expect(await m.generic.getAll('bankAccounts')).toHaveLength(2);
    expect(await m.generic.getAll('suppliers')).toHaveLength(1);
  });

  it('makes a fallback device id without crypto.randomUUID', () => {
    vi.stubGlobal('crypto', {});
    try {
      expect(m.defaultSettings.newDeviceUuid()).toMatch(/^uuid-[0-9a-z]+-[0-9a-z]{8}$/);
    } finally {
      vi.unstubAllGlobals();
    }
  });
});

describe('a stored settings value that is not readable', () => {
  type Where = 'the shell database' | 'IndexedDB';
  const cases: [Where, string, unknown][] = [
    ['the shell database', 'text that does not parse', '{"name":"Toko Ana","taxRate":11'],
    ['the shell database', 'a number', '42'],
    ['the shell database', 'a list', '[{"name":"Toko Ana"}]'],
    ['IndexedDB', 'a text', 'Toko Ana; tax 11'],
  ];

  /** Stores the value as it lies in the database and returns a reader of it. */
  async function storeUnreadable(where: Where, value: unknown): Promise<() => Promise<unknown>> {
    if (where === 'IndexedDB') {
      await m.idb.idbPut('settings', { id: 'shopSettings', value });
      return async () => ((await m.idb.idbGet<{ value: unknown }>('settings', 'shopSettings')) ?? {}).value;
    }
    fake = await installFakeBridge();
    await m.generic.getAll('settings');
    fake.db.run("INSERT INTO settings (id, value) VALUES ('shopSettings', ?)", [value as string]);
    return async () => fake!.rows("SELECT value FROM settings WHERE id = 'shopSettings'")[0]?.value;
  }

  it.each(cases)('in %s (%s) survives the first-run defaults, logged, while the page runs on defaults', async (where, _what, value) => {
    const stored = await storeUnreadable(where, value);
    await m.defaults.initializeDefaultData();
    expect(await stored()).toEqual(value);
    expect(console.warn).toHaveBeenCalledWith(expect.stringMatching(/^\[getSettings\] Stored settings are not readable/), value);

    const running = await m.settings.getSettings();
    expect(running).toMatchObject({ name: 'Morvel POS', taxRate: 0, deviceId: expect.any(String), isCloudActive: false });
    // The same defaults for the page's whole life: one device id, not a new one per read.
    expect((await m.settings.getSettings())?.deviceId).toBe(running?.deviceId);
    // The first run's other records still come.
    expect(await m.generic.getAll('bankAccounts')).toHaveLength(2);
  });

  it.each(cases)('in %s (%s) is kept through saves other than the owner’s, which stay in memory', async (where, _what, value) => {
    const stored = await storeUnreadable(where, value);
    await m.settings.saveSettings({ currentUserId: 'U-1' });
    await m.settings.saveSettings({ lastOnlineSync: 0 });
    expect(await stored()).toEqual(value);
    expect(await m.settings.getSettings()).toMatchObject({ name: 'Morvel POS', currentUserId: 'U-1', lastOnlineSync: 0 });
  });

  it.each(cases)('in %s (%s) is replaced by the owner’s save with the settings the page ran on', async (where, _what, value) => {
    const stored = await storeUnreadable(where, value);
    await m.defaults.initializeDefaultData();
    await m.settings.saveSettings({ currentUserId: 'U-1' });
    const running = await m.settings.getSettings();
    await m.settings.saveSettings({ name: 'Toko Ana', taxRate: 11 }, { replaceUnreadable: true });
    const saved = { ...running, name: 'Toko Ana', taxRate: 11 };
    expect(await m.settings.getSettings()).toEqual(saved);
    const now = await stored();
    expect(typeof now === 'string' ? JSON.parse(now) : now).toEqual(saved);
  });

  it('a readable record is saved as before, whatever the option', async () => {
    fake = await installFakeBridge();
    await m.settings.saveSettings({ name: 'Toko Ana' });
    await m.settings.saveSettings({ taxRate: 11 }, { replaceUnreadable: true });
    expect(await m.settings.getSettings()).toEqual({ name: 'Toko Ana', taxRate: 11, isCloudActive: false });
  });
});
