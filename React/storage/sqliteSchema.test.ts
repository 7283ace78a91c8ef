// The schema step and the column upgrades against a real SQLite engine.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createSqlJsDatabase, installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { COLUMN_UPGRADES, ensureColumns } from './columnUpgrades';
import { sqlSelectAll, sqlSelectByKey, sqlUpsert } from './sqlBuilders';
import { initSqliteSchema, SQLITE_INDEXES, SQLITE_TABLES } from './sqliteSchema';

let fake: FakeBridge | undefined;
afterEach(() => fake?.uninstall());

const alters = (bridge: FakeBridge) =>
  bridge.calls.filter((call) => call.text.startsWith('ALTER TABLE')).map((call) => call.text);

const EXPECTED_TABLES = [
  'activity_logs', 'bank_accounts', 'base_products', 'cash_movements', 'categories', 'customers', 'drafts',
  'expenses', 'inventory_movements', 'local_backup', 'online_orders', 'price_tiers', 'product_skus',
  'products_legacy', 'settings', 'shifts', 'stock_opname_sessions', 'suppliers', 'transactions', 'users',
];

describe('initSqliteSchema on a new database file', () => {
  it('creates the 20 tables and 13 indexes in one batch of 33 statements', async () => {
    fake = await installFakeBridge();
    const answer = await initSqliteSchema();
    expect(answer).toEqual({ success: true, totalRowsAffected: 0 });
    expect(fake.tableNames()).toEqual(EXPECTED_TABLES);
    expect(fake.indexNames()).toEqual(SQLITE_INDEXES.map((index) => index.name).sort());
    const batches = fake.calls.filter((call) => call.method === 'sqliteBatchExec');
    expect(batches).toHaveLength(1);
    expect(JSON.parse(batches[0].text)).toHaveLength(33);
  });

  it('adds exactly delivery_fee afterwards, and nothing when run again', async () => {
    fake = await installFakeBridge();
    await initSqliteSchema();
    expect(alters(fake)).toEqual(['ALTER TABLE online_orders ADD COLUMN delivery_fee REAL']);
    expect(fake.columnNames('online_orders')).toHaveLength(20);

    fake.calls.length = 0;
    await initSqliteSchema();
    expect(alters(fake)).toEqual([]);
  });

  it.each(SQLITE_TABLES.map((table) => [table.name, table.columns.map((column) => column.split(' ')[0])]))(
    'gives %s its columns in creation order',
    async (table, columns) => {
      fake = await installFakeBridge();
      await initSqliteSchema();
      const names = fake.columnNames(table as string);
      expect(names.slice(0, (columns as string[]).length)).toEqual(columns);
    },
  );

  it('indexes the listed columns', async () => {
    fake = await installFakeBridge();
    await initSqliteSchema();
    for (const index of SQLITE_INDEXES) {
      const [row] = fake.rows("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?", [index.name]);
      expect(row).toEqual({ tbl_name: index.table });
      expect(fake.rows(`PRAGMA index_info(${index.name})`).map((info) => info.name)).toEqual([index.column]);
    }
  });

  it('skips the upgrades and returns the failure when the batch fails', async () => {
    fake = await installFakeBridge();
    fake.intercept((call) =>
      call.method === 'sqliteBatchExec' ? '{"error":"sqliteBatchExec failed: disk I/O error","success":false}' : undefined,
    );
    expect(await initSqliteSchema()).toEqual({ success: false, error: 'sqliteBatchExec failed: disk I/O error' });
    expect(fake.calls.map((call) => call.method)).toEqual(['sqliteBatchExec']);
  });
});

describe('column upgrades of an older database file', () => {
  async function olderFile(): Promise<FakeBridge> {
    const db = await createSqlJsDatabase();
    db.run('CREATE TABLE drafts (id TEXT PRIMARY KEY, timestamp INTEGER, items TEXT)');
    db.run("INSERT INTO drafts VALUES ('d1', 1, '[]')");
    // Older files already had every indexed column; only unindexed ones came later.
    db.run('CREATE TABLE transactions (id TEXT PRIMARY KEY, timestamp INTEGER, customerId TEXT, total REAL)');
    db.run("INSERT INTO transactions VALUES ('t1', 1, NULL, 10)");
    db.run('CREATE TABLE users (id TEXT PRIMARY KEY, name TEXT NOT NULL, pinHash TEXT)');
    return installFakeBridge({ db });
  }

  it('adds the missing columns, NULL in existing rows unless the definition has a default', async () => {
    fake = await olderFile();
    await initSqliteSchema();
    expect(fake.rows('SELECT orderType, manualDiscount FROM drafts')).toEqual([{ orderType: null, manualDiscount: null }]);
    expect(fake.rows('SELECT adjustmentTotal, orderType FROM transactions')).toEqual([{ adjustmentTotal: 0, orderType: null }]);
    expect(fake.columnNames('users')).toEqual(['id', 'name', 'pinHash', 'jobTitle', 'pin']);
  });

  it('upgrades once: a second start adds nothing', async () => {
    fake = await olderFile();
    await initSqliteSchema();
    const first = alters(fake);
    const expectedDrafts = COLUMN_UPGRADES.find((upgrade) => upgrade.table === 'drafts')!.columns.length;
    expect(first.filter((sql) => sql.startsWith('ALTER TABLE drafts'))).toHaveLength(expectedDrafts);
    fake.calls.length = 0;
    await initSqliteSchema();
    expect(alters(fake)).toEqual([]);
  });
});

describe('ensureColumns', () => {
  it('adds one missing column at a time and leaves present ones', async () => {
    fake = await installFakeBridge();
    fake.db.run('CREATE TABLE shifts (id TEXT PRIMARY KEY, status TEXT)');
    await ensureColumns('shifts', ['status TEXT', 'cashTransactionCount INTEGER', 'note TEXT DEFAULT x']);
    expect(alters(fake)).toEqual([
      'ALTER TABLE shifts ADD COLUMN cashTransactionCount INTEGER',
      'ALTER TABLE shifts ADD COLUMN note TEXT DEFAULT x',
    ]);
  });

  it('does nothing when the table cannot be read', async () => {
    fake = await installFakeBridge();
    fake.intercept((call) => (call.text.startsWith('PRAGMA') ? '{"error":"locked","success":false}' : undefined));
    await ensureColumns('shifts', ['status TEXT']);
    expect(alters(fake)).toEqual([]);
  });
});

describe('the SQL builders against SQLite', () => {
  async function withSchema(): Promise<FakeBridge> {
    const bridge = await installFakeBridge();
    await initSqliteSchema();
    return bridge;
  }

  it('fails an upsert with a key that no column has and changes nothing', async () => {
    fake = await withSchema();
    const answer = await sqlUpsert('categories', { id: 'c1', name: 'Drinks', colour: 'red' });
    expect(answer).toEqual({ success: false, error: expect.stringContaining('colour') });
    expect(fake.rows('SELECT * FROM categories')).toEqual([]);
  });

  it('fails an upsert of a category without a name on NOT NULL', async () => {
    fake = await withSchema();
    const answer = await sqlUpsert('categories', { id: 'c1' });
    expect(answer).toEqual({ success: false, error: expect.stringContaining('NOT NULL constraint failed: categories.name') });
  });

  it('stores arrays and objects as JSON text and booleans as 1/0; a rewrite moves to the end', async () => {
    fake = await withSchema();
    await sqlUpsert('base_products', { id: 'p1', name: 'Tea', isActive: false, variantGroups: [{ name: 'Size' }] });
    await sqlUpsert('base_products', { id: 'p2', name: 'Coffee' });
    await sqlUpsert('base_products', { id: 'p1', name: 'Green tea', isActive: true, variantGroups: [] });
    const rows = await sqlSelectAll('base_products');
    expect(rows.map((row) => row.id)).toEqual(['p2', 'p1']);
    expect(rows[1]).toMatchObject({ name: 'Green tea', isActive: 1, variantGroups: '[]', hasVariants: 0, category: null });
  });

  it('quotes record keys as identifiers, so a key cannot change the statement', async () => {
    fake = await withSchema();
    const answer = await sqlUpsert('categories', { id: 'c1', 'name") VALUES (1); DROP TABLE users; --': 'x' });
    expect(answer.success).toBe(false);
    expect(fake.tableNames()).toContain('users');
  });

  it('selects by key with the key bound', async () => {
    fake = await withSchema();
    await sqlUpsert('categories', { id: "o'brien", name: 'Quoted' });
    expect(await sqlSelectByKey('categories', "o'brien")).toEqual({ id: "o'brien", name: 'Quoted' });
    expect(await sqlSelectByKey('categories', 'missing')).toBeUndefined();
  });

  it('reads a missing table as empty and logs its name', async () => {
    fake = await withSchema();
    const warned = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    expect(await sqlSelectAll('nope')).toEqual([]);
    expect(warned).toHaveBeenCalledWith('[SQLite] getAll(nope) failed:', expect.stringContaining('no such table: nope'));
  });
});
