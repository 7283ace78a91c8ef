import { beforeEach, describe, expect, it } from 'vitest';
import { answerBatch } from '../../test/fakeBridge';
import { BACKENDS, freshRecords, quietStorageLogs } from '../../test/recordModules';
import type { ActivityLog, BaseProduct, ProductSku } from '../../storage/types';

beforeEach(() => {
  quietStorageLogs();
});

const product = (n: number): BaseProduct => ({
  id: `P-${n}`, name: `Produk ${n}`, category: 'general', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: n % 2 === 0, variantGroups: [],
});
// Every other product has two variants, the others their one "default" SKU.
const skusOf = (n: number): ProductSku[] =>
  (n % 2 === 0 ? ['s', 'm'] : ['default']).map((key) => ({
    id: `P-${n}_${key}`, productId: `P-${n}`, variantKey: key, variantLabel: key === 'default' ? '' : key.toUpperCase(), price: n, cost: 0, stock: 1, supplierId: 'self', isActive: true, isUnlimited: false,
  }));
const batch = (first: number, count: number) => {
  const numbers = Array.from({ length: count }, (_, i) => first + i);
  return { products: numbers.map(product), skus: numbers.flatMap(skusOf) };
};

async function loadStore(backend: (typeof BACKENDS)[number]) {
  const records = await freshRecords(backend);
  const { defaultCatalogueBulkStore } = await import('./defaultCatalogueBulkStore');
  return { records, store: defaultCatalogueBulkStore };
}

describe('the catalogue batch store', () => {
  it.each(BACKENDS)('stores a batch of products with their SKUs, and activity entries, read back as single writes give (%s)', async (backend) => {
    const { records, store } = await loadStore(backend);
    await records.skus.getProductSKUs();
    const before = records.fake?.calls.length ?? 0;
    const { products, skus } = batch(1, 30);
    await store.saveProductsWithSkus(products, skus);
    // One shell call for the whole batch on the shell database.
    if (records.fake) expect(records.fake.calls.slice(before).map((call) => call.method)).toEqual(['sqliteBatchExec']);
    expect((await records.catalogue.getBaseProducts()).sort((a, b) => a.id.localeCompare(b.id))).toEqual([...products].sort((a, b) => a.id.localeCompare(b.id)));
    expect((await records.skus.getProductSKUs()).sort((a, b) => a.id.localeCompare(b.id))).toEqual([...skus].sort((a, b) => a.id.localeCompare(b.id)));

    const entries: ActivityLog[] = [1, 2].map((n) => ({ id: `L-${n}`, timestamp: n, userId: 'U-1', userName: 'Pemilik', action: 'Product Added', details: `Added product: Produk ${n} with 1 SKU(s)` }));
    await store.saveActivityLogs(entries);
    expect((await records.money.getActivityLogs()).map((entry) => entry.details)).toEqual(['Added product: Produk 2 with 1 SKU(s)', 'Added product: Produk 1 with 1 SKU(s)']);
  });

  interface EndPoint {
    call: number;
    /** The call's work reaches the database before the program ends. */
    done: boolean;
  }
  const END_POINTS: EndPoint[] = [
    { call: 1, done: false },
    { call: 1, done: true },
    { call: 2, done: false },
    { call: 2, done: true },
    { call: 3, done: true },
  ];

  it.each(END_POINTS)('leaves every stored product with all its SKUs when the program ends at batch call $call (done: $done)', async ({ call, done }) => {
    const { records, store } = await loadStore('sqlite');
    const fake = records.fake!;
    let batchCalls = 0;
    let ended = false;
    fake.intercept((seen) => {
      if (seen.method !== 'sqliteBatchExec') return undefined;
      batchCalls += 1;
      if (ended || batchCalls < call) return ended ? new Promise<string>(() => undefined) : undefined;
      if (done) answerBatch(fake.db, seen.text);
      ended = true;
      // The program is gone: no answer ever arrives.
      return new Promise<string>(() => undefined);
    });
    const batches = [batch(1, 40), batch(41, 40), batch(81, 40)];
    void (async () => {
      for (const { products, skus } of batches) await store.saveProductsWithSkus(products, skus);
    })();
    await expect.poll(() => ended).toBe(true);

    const expected = batches.slice(0, call - 1 + (done ? 1 : 0));
    const stored = fake.rows('SELECT id FROM base_products').map((row) => String(row.id)).sort();
    expect(stored).toEqual(expected.flatMap((b) => b.products.map((p) => p.id)).sort());
    const storedSkus = fake.rows('SELECT id, productId FROM product_skus').map((row) => `${String(row.productId)} ${String(row.id)}`).sort();
    expect(storedSkus).toEqual(expected.flatMap((b) => b.skus.map((s) => `${s.productId} ${s.id}`)).sort());
  });
});
