import { beforeEach, describe, expect, it } from 'vitest';
import { BACKENDS, freshRecords, quietStorageLogs } from '../../test/recordModules';
import type { ProductSku } from '../types';

beforeEach(() => {
  quietStorageLogs();
});

const sku = (n: number): ProductSku => ({
  id: `P-${n}_default`, productId: `P-${n}`, variantKey: 'default', variantLabel: '', barcode: `B${n}`, price: n, cost: 0, stock: 1, supplierId: 'self', isActive: true, isUnlimited: false,
});

describe('putMany', () => {
  it.each(BACKENDS)('stores every record, read back like single puts (%s)', async (backend) => {
    const records = await freshRecords(backend);
    const { putMany, BULK_BATCH_SIZE } = await import('./bulkWrites');
    const many = Array.from({ length: BULK_BATCH_SIZE + 5 }, (_, n) => sku(n));
    await records.skus.getProductSKUs();
    const before = records.fake?.calls.length ?? 0;
    await putMany('productSKUs', many);
    const written = records.fake?.calls.slice(before).map((call) => call.method);
    const stored = await records.skus.getProductSKUs();
    expect(stored).toHaveLength(many.length);
    expect(stored.find((s) => s.id === 'P-7_default')).toEqual(sku(7));
    // Two batches, one shell call each, on the shell database.
    if (records.fake) expect(written).toEqual(['sqliteBatchExec', 'sqliteBatchExec']);
  });

  it('stores a batch the shell refuses record by record', async () => {
    const records = await freshRecords('sqlite');
    const { putMany } = await import('./bulkWrites');
    await records.skus.getProductSKUs();
    records.fake!.intercept((call) => (call.method === 'sqliteBatchExec' ? JSON.stringify({ success: false, error: 'sqliteBatchExec failed: disk I/O error' }) : undefined));
    await putMany('productSKUs', [sku(1), sku(2)]);
    records.fake!.intercept(null);
    expect((await records.skus.getProductSKUs()).map((s) => s.id)).toEqual(['P-1_default', 'P-2_default']);
  });
});

describe('putTogether', () => {
  const product = (n: number) => ({ id: `P-${n}`, name: `Produk ${n}`, category: 'general', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [] });

  it('writes both stores in one IndexedDB transaction: a record the second store refuses leaves the first store untouched', async () => {
    const records = await freshRecords('indexeddb');
    const { putTogether } = await import('./bulkWrites');
    await expect(putTogether([
      { store: 'baseProducts', records: [product(1), product(2)] },
      { store: 'productSKUs', records: [sku(1), { productId: 'P-2' }] },
    ])).rejects.toBeTruthy();
    expect(await records.catalogue.getBaseProducts()).toEqual([]);
    expect(await records.skus.getProductSKUs()).toEqual([]);
  });

  it('stores a batch the shell refuses record by record, every record in its own store', async () => {
    const records = await freshRecords('sqlite');
    const { putTogether } = await import('./bulkWrites');
    await records.skus.getProductSKUs();
    records.fake!.intercept((call) => (call.method === 'sqliteBatchExec' ? JSON.stringify({ success: false, error: 'sqliteBatchExec failed: disk I/O error' }) : undefined));
    await putTogether([
      { store: 'baseProducts', records: [product(1)] },
      { store: 'productSKUs', records: [sku(1)] },
    ]);
    records.fake!.intercept(null);
    expect((await records.catalogue.getBaseProducts()).map((p) => p.id)).toEqual(['P-1']);
    expect(await records.skus.getProductSKUs()).toEqual([sku(1)]);
  });
});
