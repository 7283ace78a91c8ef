// The void of a stored sale against both databases (SQLite through sql.js behind the fake bridge).
import { beforeEach, describe, expect, it } from 'vitest';
import { BACKENDS, freshRecords, quietStorageLogs, type Backend, type RecordModules } from '../../test/recordModules';
import { cartLine, sku, transaction } from '../../test/stateFixtures';
import type { Transaction } from '../types';
import type { SaleVoid } from './transactionVoid';

beforeEach(() => {
  quietStorageLogs();
});

const sale: Transaction = transaction('T-1', {
  customerId: 'CU-1',
  pointsEarned: 3,
  pointsRedeemed: 5,
  items: [cartLine('a', { quantity: 2 }), cartLine('u', { quantity: 1 }), cartLine('adj', { isAdjustment: true, quantity: 1, price: -500 })],
});

const request = (reason = 'wrong order', now = 5000): SaleVoid => ({
  voided: { ...sale, isVoided: true, voidReason: reason, voidedAt: now, voidedBy: 'Sari' },
  // What the action hands over: the limited SKUs' lines, an unlimited one included to show the store's own check.
  stock: [{ skuId: 'a', quantity: 2 }, { skuId: 'u', quantity: 1 }, { skuId: 'missing', quantity: 4 }],
  points: { customerId: 'CU-1', delta: 5 - 3 },
  now,
});

async function setUp(backend: Backend) {
  const r = await freshRecords(backend);
  const voids = await import('./transactionVoid');
  await r.skus.saveProductSKUsBatch([sku('a', 'P-a', { stock: 5 }), sku('u', 'P-u', { stock: 0, isUnlimited: true })]);
  await r.customers.saveCustomer({ id: 'CU-1', name: 'Budi', isMember: true, points: 10 });
  await r.transactions.saveTransaction(sale);
  return { r, apply: (req: SaleVoid = request()) => voids.applySaleVoid(req) };
}

const stocks = async (r: RecordModules) => Object.fromEntries((await r.skus.getProductSKUs()).map((s) => [s.id, s.stock]));
const points = async (r: RecordModules) => (await r.customers.getCustomers()).find((c) => c.id === 'CU-1')?.points;
const stored = async (r: RecordModules) => (await r.transactions.getTransactions()).find((t) => t.id === 'T-1');

describe.each(BACKENDS)('voiding a stored sale on %s', (backend) => {
  it('marks the sale, gives back its stock and its points, and does it only once', async () => {
    const { r, apply } = await setUp(backend);
    expect(await apply()).toEqual({ status: 'voided' });
    expect(await stocks(r)).toEqual({ a: 7, u: 0 });
    expect(await points(r)).toBe(12);
    expect(await stored(r)).toMatchObject({ isVoided: true, status: 'voided', voidReason: 'wrong order', voidedAt: 5000, voidedBy: 'Sari' });

    // A retry or a void after a reload finds the stored mark and writes nothing.
    const again = await apply(request('second try', 9000));
    expect(again.status).toBe('already');
    expect(again.status === 'already' && again.stored).toMatchObject({ voidReason: 'wrong order' });
    expect(await stocks(r)).toEqual({ a: 7, u: 0 });
    expect(await points(r)).toBe(12);
    expect((await stored(r))?.voidReason).toBe('wrong order');
  });

  it('lets only one of two voids started together apply', async () => {
    const { r, apply } = await setUp(backend);
    const results = await Promise.all([apply(request('first')), apply(request('second'))]);
    expect(results.map((result) => result.status).sort()).toEqual(['already', 'voided']);
    expect(await stocks(r)).toEqual({ a: 7, u: 0 });
    expect(await points(r)).toBe(12);
  });

  it('keeps points at 0 when the customer spent the earned ones since', async () => {
    const { r, apply } = await setUp(backend);
    await r.customers.saveCustomer({ id: 'CU-1', name: 'Budi', isMember: true, points: 1 });
    await apply({ ...request(), points: { customerId: 'CU-1', delta: -3 } });
    expect(await points(r)).toBe(0);
  });
});

describe('a void whose write fails', () => {
  it('changes nothing when the batch is refused, and rejects', async () => {
    const { r, apply } = await setUp('sqlite');
    r.fake!.intercept((call) => (call.method === 'sqliteBatchExec' ? JSON.stringify({ success: false, error: 'disk I/O error' }) : undefined));
    await expect(apply()).rejects.toThrow('disk I/O error');
    r.fake!.intercept(null);
    expect(await stocks(r)).toEqual({ a: 5, u: 0 });
    expect(await points(r)).toBe(10);
    expect((await stored(r))?.isVoided).toBe(false);
  });

  it('rolls back the stock and points when the mark fails inside the transaction', async () => {
    const { r, apply } = await setUp('sqlite');
    r.fake!.db.exec("CREATE TRIGGER no_void BEFORE INSERT ON transactions WHEN NEW.isVoided = 1 BEGIN SELECT RAISE(ABORT, 'void refused'); END;");
    await expect(apply()).rejects.toThrow('void refused');
    expect(await stocks(r)).toEqual({ a: 5, u: 0 });
    expect(await points(r)).toBe(10);
    expect((await stored(r))?.isVoided).toBe(false);
  });
});
