// The one-time copy of IndexedDB records into the shell database.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { freshStorage, type StorageModules } from '../test/freshStorage';

const FLAG = 'morvel.sqlite.core.migrated.v2';
let m: StorageModules;
let fake: FakeBridge | undefined;

beforeEach(async () => {
  m = await freshStorage();
  fake = undefined;
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => fake?.uninstall());

async function seed(records: Partial<Record<Parameters<StorageModules['idb']['idbPut']>[0], object[]>>) {
  for (const [store, list] of Object.entries(records)) {
    for (const record of list ?? []) await m.idb.idbPut(store as never, record);
  }
}

const inserts = () => fake!.calls.filter((call) => call.text.startsWith('INSERT OR IGNORE'));

describe('migrateIndexedDbToSqlite', () => {
  it('copies every routed store into its table once and sets the flag', async () => {
    await seed({
      settings: [{ id: 'shopSettings', value: { name: 'Shop' } }],
      users: [{ id: 'u1', name: 'Owner', pinHash: 'h1' }],
      products: [{ id: 'p1', name: 'Old product', price: 5 }],
      onlineOrders: [{ order_ref: 'R1', status: 'pending', items: [{ name: 'Tea' }] }],
      deliveryDrivers: [{ id: 'd1', name: 'Never copied' }],
    });
    fake = await installFakeBridge();
    await m.preparation.ensureSqliteReady();

    expect(localStorage.getItem(FLAG)).toBe('1');
    expect(fake.rows('SELECT id, value FROM settings')).toEqual([{ id: 'shopSettings', value: '{"name":"Shop"}' }]);
    expect(fake.rows('SELECT id, pinHash FROM users')).toEqual([{ id: 'u1', pinHash: 'h1' }]);
    expect(fake.rows('SELECT id FROM products_legacy')).toEqual([{ id: 'p1' }]);
    expect(fake.rows('SELECT order_ref, items FROM online_orders')).toEqual([{ order_ref: 'R1', items: '[{"name":"Tea"}]' }]);
    expect(inserts()).toHaveLength(4);
    expect(console.log).toHaveBeenCalledWith('[SQLiteMigration] Migration complete and validated ✓');
    // IndexedDB keeps its records.
    expect(await m.idb.idbGetAll('users')).toHaveLength(1);
  });

  it('runs no more once the flag is set', async () => {
    await seed({ customers: [{ id: 'c1', name: 'Ana' }] });
    localStorage.setItem(FLAG, '1');
    fake = await installFakeBridge();
    await m.preparation.ensureSqliteReady();
    expect(inserts()).toEqual([]);
  });

  it('never replaces a row SQLite already holds', async () => {
    await seed({ customers: [{ id: 'c1', name: 'IndexedDB name' }, { id: 'c2', name: 'Only here' }] });
    fake = await installFakeBridge();
    fake.db.run('CREATE TABLE customers (id TEXT PRIMARY KEY, name TEXT NOT NULL)');
    fake.db.run("INSERT INTO customers VALUES ('c1', 'SQLite name')");
    await m.migration.migrateIndexedDbToSqlite();
    expect(fake.rows('SELECT id, name FROM customers ORDER BY id')).toEqual([
      { id: 'c1', name: 'SQLite name' },
      { id: 'c2', name: 'Only here' },
    ]);
  });

  it('counts and logs a failed row, sets the flag, and still lists that row from IndexedDB', async () => {
    await seed({
      customers: [{ id: 'c1', name: 'Good' }, { id: 'c2', name: 'Bad', nickname: 'no such column' }],
      expenses: [{ id: 'e1', amount: 3 }],
    });
    fake = await installFakeBridge();
    await m.preparation.ensureSqliteReady();

    expect(console.warn).toHaveBeenCalledWith(
      '[SQLiteMigration] Failed to write row to SQLite "customers":',
      expect.objectContaining({ message: expect.stringContaining('nickname') }),
    );
    expect(console.warn).toHaveBeenCalledWith('[SQLiteMigration] Encountered 1 write errors during migration.');
    expect(console.log).toHaveBeenCalledWith('[SQLiteMigration] Migration complete and validated ✓');
    expect(localStorage.getItem(FLAG)).toBe('1');
    expect(fake.rows('SELECT id FROM customers')).toEqual([{ id: 'c1' }]);
    expect(fake.rows('SELECT id FROM expenses')).toEqual([{ id: 'e1' }]);
    // The refused row is not lost: it stays in IndexedDB and the reads list it.
    expect((await m.generic.getAll('customers')).map((c) => c.id)).toEqual(['c1', 'c2']);
  });

  it('reports settings missing in SQLite as critical and prepares again at the next routed operation', async () => {
    await seed({ settings: [{ id: 'shopSettings', value: { name: 'Shop' } }] });
    fake = await installFakeBridge();
    let failSettings = true;
    fake.intercept((call) =>
      failSettings && call.text.startsWith('INSERT OR IGNORE INTO settings')
        ? '{"error":"sqliteExec failed: disk full","success":false}'
        : undefined,
    );
    await m.preparation.ensureSqliteReady();
    expect(console.error).toHaveBeenCalledWith(
      '[SQLiteMigration] CRITICAL: Settings existed in IndexedDB but missing in SQLite! Will retry.',
    );
    expect(localStorage.getItem(FLAG)).toBeNull();

    failSettings = false;
    await m.generic.getAll('customers');
    expect(fake.rows('SELECT id FROM settings')).toEqual([{ id: 'shopSettings' }]);
    expect(localStorage.getItem(FLAG)).toBe('1');
    expect(fake.calls.filter((call) => call.method === 'sqliteBatchExec')).toHaveLength(2);
  });

  it('reports users missing in SQLite as critical', async () => {
    await seed({ users: [{ id: 'u1', pinHash: 'no name' }] });
    fake = await installFakeBridge();
    await m.preparation.ensureSqliteReady();
    expect(console.error).toHaveBeenCalledWith('[SQLiteMigration] CRITICAL: Users existed in IndexedDB but missing in SQLite! Will retry.');
  });

  it('does nothing without the bridge', async () => {
    await seed({ customers: [{ id: 'c1', name: 'Ana' }] });
    expect(await m.migration.migrateIndexedDbToSqlite()).toBe('skipped');
    expect(localStorage.getItem(FLAG)).toBeNull();
  });
});
