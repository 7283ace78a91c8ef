// The page's storage engine in Chromium against the real shell (the dev host): the schema
// and the first-run defaults land in morvelpos.sqlite3, an older file is upgraded once,
// and deleted records stay deleted across page loads.
import { mkdir } from 'node:fs/promises';
import { expect, test } from '../fixtures/devhost';
import { databaseFile, execLog, loadStorage, openStartPage, recordExecCalls, sqliteRows, sqliteScript, type PageStorage } from './storageHarness';

type StorageWindow = { __morvelStorage: PageStorage };

const TABLES = [
  'activity_logs', 'bank_accounts', 'base_products', 'cash_movements', 'categories', 'customers', 'drafts',
  'expenses', 'inventory_movements', 'local_backup', 'online_orders', 'price_tiers', 'product_skus',
  'products_legacy', 'settings', 'shifts', 'stock_opname_sessions', 'suppliers', 'transactions', 'users',
];

const INDEXES = [
  'idx_activity_logs_timestamp', 'idx_base_products_category', 'idx_cash_movements_shiftId',
  'idx_customers_phone', 'idx_expenses_timestamp', 'idx_inventory_movements_skuId', 'idx_online_orders_status',
  'idx_price_tiers_skuId', 'idx_product_skus_barcode', 'idx_product_skus_productId', 'idx_shifts_status',
  'idx_transactions_customerId', 'idx_transactions_timestamp',
];

const names = (rows: Record<string, unknown>[]) => rows.map((row) => String(row.name));

test.describe('storage through the real shell', () => {
  test('a fresh profile creates the 20 tables and 13 indexes', async ({ page, devhost }) => {
    await openStartPage(page, devhost.url);
    await loadStorage(page);
    await page.evaluate(() => (window as unknown as StorageWindow).__morvelStorage.ensureSqliteReady());

    const file = databaseFile(devhost.appDataDir);
    expect(names(await sqliteRows(file, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))).toEqual(TABLES);
    expect(
      names(await sqliteRows(file, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name")),
    ).toEqual(INDEXES);
    expect(await sqliteRows(file, "SELECT count(*) AS n FROM pragma_table_info('online_orders') WHERE name = 'delivery_fee'")).toEqual([
      { n: 1 },
    ]);
  });

  test('the first-run defaults are rows of the database file', async ({ page, devhost }) => {
    await openStartPage(page, devhost.url);
    await loadStorage(page);
    const settings = await page.evaluate(async () => {
      const { storage } = (window as unknown as StorageWindow).__morvelStorage;
      await storage.initializeDefaultData();
      return storage.getSettings();
    });

    const file = databaseFile(devhost.appDataDir);
    const [row] = await sqliteRows(file, "SELECT id, value FROM settings WHERE id = 'shopSettings'");
    expect(JSON.parse(String(row.value))).toEqual({ ...settings, isCloudActive: false });
    expect(settings).toMatchObject({ name: 'Morvel POS', currency: 'IDR', locale: 'id', hasCompletedFirstRun: false, currentUserId: null });
    expect(await sqliteRows(file, 'SELECT id, name, acc, color FROM bank_accounts')).toEqual([
      { id: 'bca', name: 'BCA', acc: '552270931989', color: 'bg-indigo-700' },
      { id: 'mandiri', name: 'Mandiri', acc: '4359613964481', color: 'bg-yellow-500' },
    ]);
    expect(await sqliteRows(file, 'SELECT id, name FROM suppliers')).toEqual([{ id: 'self', name: 'Internal / Self Supplier' }]);
    expect(await page.evaluate(() => localStorage.getItem('morvel.sqlite.core.migrated.v2'))).toBe('1');
  });

  test('an older file missing upgrade columns is upgraded once', async ({ page, devhost }) => {
    const file = databaseFile(devhost.appDataDir);
    await mkdir(devhost.appDataDir, { recursive: true });
    await sqliteScript(
      file,
      [
        'CREATE TABLE drafts (id TEXT PRIMARY KEY, timestamp INTEGER, items TEXT)',
        "INSERT INTO drafts VALUES ('d1', 1700000000000, '[]')",
        'CREATE TABLE transactions (id TEXT PRIMARY KEY, timestamp INTEGER, customerId TEXT, total REAL)',
        "INSERT INTO transactions VALUES ('t1', 1700000000000, NULL, 25000)",
        'CREATE TABLE users (id TEXT PRIMARY KEY, name TEXT NOT NULL, pinHash TEXT)',
      ].join(';\n'),
    );

    await openStartPage(page, devhost.url);
    await recordExecCalls(page);
    await loadStorage(page);
    await page.evaluate(() => (window as unknown as StorageWindow).__morvelStorage.ensureSqliteReady());
    const firstAlters = (await execLog(page)).filter((sql) => sql.startsWith('ALTER TABLE'));
    expect(firstAlters).toContain('ALTER TABLE drafts ADD COLUMN orderType TEXT');
    expect(firstAlters).toContain('ALTER TABLE transactions ADD COLUMN adjustmentTotal REAL DEFAULT 0');
    expect(firstAlters).toContain('ALTER TABLE users ADD COLUMN jobTitle TEXT');

    expect(await sqliteRows(file, 'SELECT id, orderType, manualDiscount FROM drafts')).toEqual([
      { id: 'd1', orderType: null, manualDiscount: null },
    ]);
    expect(await sqliteRows(file, 'SELECT id, total, adjustmentTotal FROM transactions')).toEqual([
      { id: 't1', total: 25000.0, adjustmentTotal: 0 },
    ]);
    expect(names(await sqliteRows(file, "SELECT name FROM pragma_table_info('users')"))).toEqual([
      'id', 'name', 'pinHash', 'jobTitle', 'pin',
    ]);
    const columnsAfterFirst = await sqliteRows(file, "SELECT m.name AS t, p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table' ORDER BY 1, p.cid");

    // The next page load finds nothing to add.
    await page.reload();
    await recordExecCalls(page);
    await loadStorage(page);
    await page.evaluate(() => (window as unknown as StorageWindow).__morvelStorage.ensureSqliteReady());
    expect((await execLog(page)).filter((sql) => sql.startsWith('ALTER TABLE'))).toEqual([]);
    expect(
      await sqliteRows(file, "SELECT m.name AS t, p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table' ORDER BY 1, p.cid"),
    ).toEqual(columnsAfterFirst);
  });

  test('deleted records stay deleted after a page load', async ({ page, devhost }) => {
    await openStartPage(page, devhost.url);
    await loadStorage(page);
    const before = await page.evaluate(async () => {
      const { storage } = (window as unknown as StorageWindow).__morvelStorage;
      await storage.put('users', { id: 'u1', name: 'Owner', pinHash: 'a'.repeat(64) });
      // No name: the shell refuses it (NOT NULL) and the record goes to IndexedDB whole.
      await storage.put('users', { id: 'u2', pinHash: 'b'.repeat(64) });
      return (await storage.getAll('users')).map((user) => user.id);
    });
    expect(before).toEqual(['u1', 'u2']);
    const file = databaseFile(devhost.appDataDir);
    expect(await sqliteRows(file, 'SELECT id FROM users')).toEqual([{ id: 'u1' }]);

    await page.evaluate(async () => {
      const { storage } = (window as unknown as StorageWindow).__morvelStorage;
      await storage.remove('users', 'u2');
      await storage.clearAllStores();
    });
    await page.reload();
    await loadStorage(page);
    const after = await page.evaluate(async () => {
      const { storage } = (window as unknown as StorageWindow).__morvelStorage;
      return storage.getAll('users');
    });
    expect(after).toEqual([]);
    expect(await sqliteRows(file, 'SELECT id FROM users')).toEqual([]);
  });
});
