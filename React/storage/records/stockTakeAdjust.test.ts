import { beforeEach, describe, expect, it } from 'vitest';
import { BACKENDS, freshRecords, quietStorageLogs, type RecordModules } from '../../test/recordModules';
import type { ProductSku, StockOpnameSession } from '../types';
import type { StockTakeChange } from './stockTakeAdjust';

beforeEach(() => {
  quietStorageLogs();
});

const sku = (id: string, stock: number): ProductSku => ({
  id, productId: 'P-1', variantKey: id, variantLabel: id.toUpperCase(), price: 1000, cost: 0, stock, supplierId: 'self', isActive: true, isUnlimited: false,
});
const session: StockOpnameSession = { id: 'S-1', status: 'completed', items: [], createdAt: 1, completedAt: 2, createdBy: 'Sari' };
const change = (skuId: string, difference: number): StockTakeChange => ({ skuId, productId: 'P-1', productName: 'Tea', variantLabel: skuId.toUpperCase(), difference });

async function setUp(backend: (typeof BACKENDS)[number]) {
  const r = await freshRecords(backend);
  const adjust = await import('./stockTakeAdjust');
  // Stock after the session started: 10 counted as 7 while two were sold (8 now); 1 counted as -5 of it.
  await r.skus.saveProductSKUsBatch([sku('a', 8), sku('b', 1), sku('c', 4)]);
  await r.stockTake.saveStockOpnameSession(session);
  let n = 0;
  const meta = { createdBy: 'Sari', now: 1000, newId: () => `M-${(n += 1)}` };
  return { r, apply: () => adjust.applyStockTakeAdjustment(session, [change('a', -3), change('b', -5), change('missing', 2)], meta) };
}

const stocks = async (r: RecordModules) => Object.fromEntries((await r.skus.getProductSKUs()).map((s) => [s.id, s.stock]));

describe.each(BACKENDS)('applying a stock take on %s', (backend) => {
  it('applies each difference to the stock held now, records what was applied and marks the session, once', async () => {
    const { r, apply } = await setUp(backend);
    const result = await apply();
    expect(result).toEqual({ status: 'applied', applied: [{ skuId: 'a', qtyChange: -3 }, { skuId: 'b', qtyChange: -1 }] });
    expect(await stocks(r)).toEqual({ a: 5, b: 0, c: 4 });
    const movements = (await r.stockTake.getInventoryMovements()).map((m) => [m.skuId, m.qtyChange, m.type, m.reference, m.createdBy]).sort();
    expect(movements).toEqual([
      ['a', -3, 'stock_opname', 'S-1', 'Sari'],
      ['b', -1, 'stock_opname', 'S-1', 'Sari'],
    ]);
    expect((await r.stockTake.getStockOpnameSessionById('S-1'))?.status).toBe('adjusted');

    expect(await apply()).toEqual({ status: 'already' });
    expect(await stocks(r)).toEqual({ a: 5, b: 0, c: 4 });
    expect(await r.stockTake.getInventoryMovements()).toHaveLength(2);
  });
});

describe.each(BACKENDS)('two adjustments of one session on %s', (backend) => {
  it('applies the session once when both start in one task: the second answers "already"', async () => {
    const { r, apply } = await setUp(backend);
    const results = await Promise.all([apply(), apply()]);
    expect(results).toEqual([{ status: 'applied', applied: [{ skuId: 'a', qtyChange: -3 }, { skuId: 'b', qtyChange: -1 }] }, { status: 'already' }]);
    expect(await stocks(r)).toEqual({ a: 5, b: 0, c: 4 });
    expect(await r.stockTake.getInventoryMovements()).toHaveLength(2);
  });
});

describe('a stock take another page marks between the check and the write', () => {
  it('reports only what the database applied and leaves the session as the other page stored it', async () => {
    const { r, apply } = await setUp('sqlite');
    r.fake!.intercept((call) => {
      if (call.method === 'sqliteBatchExec') r.fake!.db.exec("UPDATE stock_opname_sessions SET status = 'adjusted', adjustedAt = 7 WHERE id = 'S-1'");
      return undefined;
    });
    const result = await apply();
    r.fake!.intercept(null);
    expect(result).toEqual({ status: 'applied', applied: [] });
    expect(await stocks(r)).toEqual({ a: 8, b: 1, c: 4 });
    expect(await r.stockTake.getInventoryMovements()).toEqual([]);
    expect(r.fake!.rows("SELECT status, adjustedAt FROM stock_opname_sessions WHERE id = 'S-1'")).toEqual([{ status: 'adjusted', adjustedAt: 7 }]);
  });
});

describe('a stock take whose write fails', () => {
  it('changes nothing, leaves the session completed and rejects', async () => {
    const { r, apply } = await setUp('sqlite');
    r.fake!.intercept((call) => (call.method === 'sqliteBatchExec' ? JSON.stringify({ success: false, error: 'disk I/O error' }) : undefined));
    await expect(apply()).rejects.toThrow('disk I/O error');
    r.fake!.intercept(null);
    expect(await stocks(r)).toEqual({ a: 8, b: 1, c: 4 });
    expect(await r.stockTake.getInventoryMovements()).toEqual([]);
    expect((await r.stockTake.getStockOpnameSessionById('S-1'))?.status).toBe('completed');
  });

  it('rolls back the stock changes when the session mark fails inside the batch', async () => {
    const { r, apply } = await setUp('sqlite');
    r.fake!.db.exec("CREATE TRIGGER no_mark BEFORE INSERT ON stock_opname_sessions WHEN NEW.status = 'adjusted' BEGIN SELECT RAISE(ABORT, 'mark refused'); END;");
    r.fake!.db.exec("CREATE TRIGGER no_mark_up BEFORE DELETE ON stock_opname_sessions BEGIN SELECT RAISE(ABORT, 'mark refused'); END;");
    await expect(apply()).rejects.toThrow('mark refused');
    expect(await stocks(r)).toEqual({ a: 8, b: 1, c: 4 });
    expect(await r.stockTake.getInventoryMovements()).toEqual([]);
  });
});
