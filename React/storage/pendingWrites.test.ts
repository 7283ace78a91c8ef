// Changes made on a page whose shell database could not be prepared (they went to IndexedDB)
// reach the shell database on the next page that prepares it, so they do not vanish behind the
// older rows there. Pages are simulated as reloads: the databases and local storage stay, the
// modules start afresh.
import type { Database } from 'sql.js';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { freshStorage } from '../test/freshStorage';
import { quietStorageLogs } from '../test/recordModules';
import type { Customer, StockOpnameSession } from './types';

interface Page {
  fake: FakeBridge;
  customers: typeof import('./records/customerRecords');
  generic: typeof import('./genericOps');
  completion: typeof import('./records/saleCompletionRecords');
  drafts: typeof import('./records/draftRecords');
  skus: typeof import('./records/skuRecords');
  stockTake: typeof import('./records/stockTakeAdjust');
}

const FAILED_SCHEMA = '{"error":"Failed to open sqlite DB: disk I/O error","success":false}';

async function loadPage(db: Database | undefined, schema: 'works' | 'fails'): Promise<Page> {
  vi.resetModules();
  const fake = await installFakeBridge(db ? { db } : {});
  if (schema === 'fails') fake.intercept((call) => (call.method === 'sqliteBatchExec' ? FAILED_SCHEMA : undefined));
  const [customers, generic, completion, drafts, skus, stockTake] = await Promise.all([
    import('./records/customerRecords'),
    import('./genericOps'),
    import('./records/saleCompletionRecords'),
    import('./records/draftRecords'),
    import('./records/skuRecords'),
    import('./records/stockTakeAdjust'),
  ]);
  return { fake, customers, generic, completion, drafts, skus, stockTake };
}

const customer = (id: string, name: string): Customer => ({ id, name, isMember: false, points: 0, createdAt: 1 }) as Customer;
const names = async (page: Page) => (await page.customers.getCustomers()).map((c) => `${c.id} ${c.name}`).sort();
const fileRows = (page: Page) => page.fake.rows('SELECT id, name FROM customers ORDER BY id').map((row) => `${row.id} ${row.name}`);

let logs: ReturnType<typeof quietStorageLogs>;
let first: Page;
beforeEach(async () => {
  await freshStorage();
  logs = quietStorageLogs();
  first = await loadPage(undefined, 'works');
  for (const [id, name] of [['c1', 'Ana'], ['c2', 'Budi'], ['c3', 'Citra']]) await first.customers.saveCustomer(customer(id, name));
});

describe('changes made while the shell database was unavailable', () => {
  it.each<[string, (page: Page) => Promise<void>, string[]]>([
    ['a changed record', (p) => p.customers.saveCustomer(customer('c1', 'Ana Maria')), ['c1 Ana Maria', 'c2 Budi', 'c3 Citra']],
    ['a deleted record', (p) => p.customers.deleteCustomer('c2'), ['c1 Ana', 'c3 Citra']],
    [
      'a change, then a deletion of the same record',
      async (p) => {
        await p.customers.saveCustomer(customer('c1', 'Ana Maria'));
        await p.customers.deleteCustomer('c1');
      },
      ['c2 Budi', 'c3 Citra'],
    ],
    [
      'a cleared store, then a new record',
      async (p) => {
        await p.generic.clear('customers');
        await p.customers.saveCustomer(customer('c4', 'Dewi'));
      },
      ['c4 Dewi'],
    ],
  ])('%s reaches the shell database on the next page', async (_name, change, expected) => {
    const unavailable = await loadPage(first.fake.db, 'fails');
    await change(unavailable);
    const next = await loadPage(first.fake.db, 'works');
    expect(await names(next)).toEqual(expected);
    expect(fileRows(next)).toEqual(expected);
    expect(localStorage.getItem('morvel.sqlite.pending.v1')).toBeNull();
  });

  it('a change the shell database refuses stays noted, logged, until a later page can apply it', async () => {
    const unavailable = await loadPage(first.fake.db, 'fails');
    await unavailable.customers.saveCustomer(customer('c1', 'Ana Maria'));

    first.fake.db.run("CREATE TRIGGER locked BEFORE INSERT ON customers WHEN NEW.id = 'c1' BEGIN SELECT RAISE(ABORT, 'customer is locked'); END");
    const refusing = await loadPage(first.fake.db, 'works');
    await refusing.customers.getCustomers();
    expect(logs.warn).toHaveBeenCalledWith(
      '[SQLiteMigration] Failed to apply a change kept in IndexedDB to SQLite "customers":',
      expect.objectContaining({ message: 'sqliteExec failed: customer is locked' }),
    );
    expect(localStorage.getItem('morvel.sqlite.pending.v1')).not.toBeNull();

    first.fake.db.run('DROP TRIGGER locked');
    const later = await loadPage(first.fake.db, 'works');
    expect(await names(later)).toEqual(['c1 Ana Maria', 'c2 Budi', 'c3 Citra']);
    expect(localStorage.getItem('morvel.sqlite.pending.v1')).toBeNull();
  });

  it('a sale completed while the shell database was unavailable reaches it, and its paid bill stays gone', async () => {
    await first.drafts.saveDraft({ id: 'D-1', timestamp: 2, items: [], name: 'Meja 1' });
    const unavailable = await loadPage(first.fake.db, 'fails');
    await unavailable.completion.storeSaleCompletion({
      transaction: { id: 'T-1', orderNumber: 'ORD-1', timestamp: 3, items: [], total: 10000, paymentMethod: 'cash' },
      stock: [],
      customer: { ...customer('c1', 'Ana'), points: 10 },
      draftId: 'D-1',
      updatedAt: 3,
    });
    const next = await loadPage(first.fake.db, 'works');
    expect(await next.drafts.getDrafts()).toEqual([]);
    expect(next.fake.rows('SELECT id FROM transactions')).toEqual([{ id: 'T-1' }]);
    expect(next.fake.rows("SELECT points FROM customers WHERE id = 'c1'")).toEqual([{ points: 10 }]);
  });

  it('a stock take applied while the shell database was unavailable reaches it', async () => {
    const unavailable = await loadPage(first.fake.db, 'fails');
    await unavailable.skus.saveProductSKUsBatch([
      { id: 'P1_default', productId: 'P1', variantKey: 'default', variantLabel: '', price: 1, cost: 0, supplierId: 'self', stock: 5, isUnlimited: false, isActive: true },
    ]);
    const session = { id: 'SO-1', status: 'completed', items: [], createdAt: 1, createdBy: 'Ana' } as unknown as StockOpnameSession;
    await unavailable.generic.put('stockOpnameSessions', session);
    await unavailable.stockTake.applyStockTakeAdjustment(
      session,
      [{ skuId: 'P1_default', productId: 'P1', productName: 'Kopi', variantLabel: '', difference: -2 }],
      { createdBy: 'Ana', now: 9, newId: () => 'IM-1' },
    );
    const next = await loadPage(first.fake.db, 'works');
    await next.generic.getAll('productSKUs');
    expect(next.fake.rows('SELECT id, stock FROM product_skus')).toEqual([{ id: 'P1_default', stock: 3 }]);
    expect(next.fake.rows('SELECT id, qtyChange FROM inventory_movements')).toEqual([{ id: 'IM-1', qtyChange: -2 }]);
    expect(next.fake.rows('SELECT status FROM stock_opname_sessions')).toEqual([{ status: 'adjusted' }]);
  });

  it('a page whose shell database works notes nothing', async () => {
    await first.customers.saveCustomer(customer('c1', 'Ana Maria'));
    await first.customers.deleteCustomer('c2');
    expect(localStorage.getItem('morvel.sqlite.pending.v1')).toBeNull();
  });
});
