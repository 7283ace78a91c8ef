import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BACKENDS, freshRecords, quietStorageLogs, sqliteRows, type RecordModules } from '../../test/recordModules';
import type { BaseProduct, PriceTier, ProductSku } from '../types';
import { normalizeProductImages, readBaseProduct } from './catalogueRecords';
import { readSku } from './skuRecords';

const NOW = 1_734_000_000_000;

describe('normalizeProductImages', () => {
  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['media id under image_1', { id: 'P', image_1: 'media_P' }, { id: 'P', image_url_1: 'media_P' }],
    ['imageUrl, trimmed', { id: 'P', imageUrl: '  https://x/a.png ' }, { id: 'P', image_url_1: 'https://x/a.png' }],
    ['image_url and image', { id: 'P', image_url: 'u', image: 'i' }, { id: 'P', image_url_1: 'u' }],
    ['image_url_1 wins', { id: 'P', image_url_1: 'a', image_1: 'b' }, { id: 'P', image_url_1: 'a' }],
    ['blank image_url_1 gives way', { id: 'P', image_url_1: '  ', image: 'i' }, { id: 'P', image_url_1: 'i' }],
    ['numbered older keys', { id: 'P', image_2: 'b', image_url_3: 'c', image_3: 'x', image_5: 'e' }, { id: 'P', image_url_2: 'b', image_url_3: 'c', image_url_5: 'e' }],
    ['further pictures, trimmed', { id: 'P', image_url_2: ' media_P_2 ', image_3: '\thttps://x/c.png ', image_url_4: 'd' }, { id: 'P', image_url_2: 'media_P_2', image_url_3: 'https://x/c.png', image_url_4: 'd' }],
    ['a blank further picture gives way to its older key, trimmed', { id: 'P', image_url_5: ' ', image_5: ' media_P_5' }, { id: 'P', image_url_5: 'media_P_5' }],
    ['nothing but blanks', { id: 'P', image_url_1: ' ', image_2: '' }, { id: 'P', image_url_1: ' ' }],
    ['no pictures', { id: 'P' }, { id: 'P' }],
  ])('%s', (_label, product, expected) => {
    expect(normalizeProductImages(product)).toEqual(expected);
  });

  it('leaves its argument unchanged', () => {
    const product = { id: 'P', image_1: 'm' };
    normalizeProductImages(product);
    expect(product).toEqual({ id: 'P', image_1: 'm' });
  });
});

describe('reading products and SKUs from their stored forms', () => {
  const product = (fields: Record<string, unknown>) => readBaseProduct({ id: 'P', name: 'N', category: 'c', ...fields } as unknown as BaseProduct);

  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['NULL flags', { isActive: null, isFeature: null, onlineVisible: null, isUnlimited: null, hasVariants: null },
      { isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false }],
    ['0/1 flags', { isActive: 0, isFeature: 1, onlineVisible: 0, isUnlimited: 1, hasVariants: 1 },
      { isActive: false, isFeature: true, onlineVisible: false, isUnlimited: true, hasVariants: true }],
    ['variant groups as JSON text', { variantGroups: '[{"id":"g","name":"Size","options":["S"]}]' }, { variantGroups: [{ id: 'g', name: 'Size', options: ['S'] }] }],
    ['unreadable variant groups', { variantGroups: '[oops' }, { variantGroups: [] }],
    ['variant groups that are not a list', { variantGroups: '{"a":1}' }, { variantGroups: [] }],
  ])('product with %s', (_label, fields, expected) => {
    expect(product(fields)).toMatchObject(expected);
  });

  it.each<[string, Record<string, unknown>, [string, unknown][]]>([
    [
      'a SQLite row: fields in their order, flags in place, NULLs gone, unset flags after',
      { category: 'c', createdAt: 5, id: 'P', image_url_1: ' a.png ', image_url_2: null, isActive: 1, isFeature: null, name: 'N', variantGroups: '[]', hasVariants: 0 },
      [['category', 'c'], ['createdAt', 5], ['id', 'P'], ['image_url_1', 'a.png'], ['isActive', true], ['name', 'N'], ['variantGroups', []], ['hasVariants', false],
        ['onlineVisible', true], ['isFeature', false], ['isUnlimited', false]],
    ],
    [
      'an older record: its picture keys moved to the slots after its own fields, a blank slot kept as it is',
      { id: 'P', image: 'old.png', image_url_1: '  ', image_3: 'three.png', image_url_4: 'four.png', image_4: 'lost.png', name: 'N', isFeature: true },
      [['id', 'P'], ['image_url_1', 'old.png'], ['image_url_4', 'four.png'], ['name', 'N'], ['isFeature', true], ['image_url_3', 'three.png'],
        ['variantGroups', []], ['isActive', true], ['onlineVisible', true], ['isUnlimited', false], ['hasVariants', false]],
    ],
  ])('whole product: %s', (_label, stored, expected) => {
    expect(Object.entries(readBaseProduct(stored as unknown as BaseProduct))).toEqual(expected);
  });

  it.each<[string, Record<string, unknown>, [string, unknown][]]>([
    [
      'a SQLite row',
      { barcode: null, cost: 7, id: 'S', isActive: 0, isUnlimited: null, price: 1000, productId: 'P', stock: 3, supplierId: '' },
      [['cost', 7], ['id', 'S'], ['isActive', false], ['price', 1000], ['productId', 'P'], ['stock', 3], ['supplierId', 'self'], ['isUnlimited', false]],
    ],
    ['a record without flags, cost or supplier', { id: 'S', productId: 'P' }, [['id', 'S'], ['productId', 'P'], ['isActive', true], ['isUnlimited', false], ['cost', 0], ['supplierId', 'self']]],
  ])('whole SKU: %s', (_label, stored, expected) => {
    expect(Object.entries(readSku(stored as unknown as ProductSku))).toEqual(expected);
  });

  const sku = (fields: Record<string, unknown>) => readSku({ id: 'S', productId: 'P', ...fields } as unknown as ProductSku);

  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['supplier NULL and cost NULL', { supplierId: null, cost: null }, { supplierId: 'self', cost: 0 }],
    ['empty supplier', { supplierId: '' }, { supplierId: 'self' }],
    ['own supplier', { supplierId: 'SUP-1', cost: 7 }, { supplierId: 'SUP-1', cost: 7 }],
    ['NULL flags', { isActive: null, isUnlimited: null }, { isActive: true, isUnlimited: false }],
    ['0/1 flags', { isActive: 0, isUnlimited: 1 }, { isActive: false, isUnlimited: true }],
  ])('SKU with %s', (_label, fields, expected) => {
    expect(sku(fields)).toMatchObject(expected);
  });
});

const skuOf = (productId: string, key: string, stock = 3, extra: Partial<ProductSku> = {}): ProductSku => ({
  id: `${productId}_${key}`, productId, variantKey: key, variantLabel: key, price: 1000, cost: 0, supplierId: 'self',
  stock, isUnlimited: false, isActive: true, createdAt: NOW, updatedAt: NOW, ...extra,
});

const tiersFor = (skuId: string, count: number, from = 0): PriceTier[] =>
  Array.from({ length: count }, (_v, i) => ({ id: `tr-${skuId}-${from + i}`, skuId, minQty: 2 + from + i, price: 900 - i }));

describe.each(BACKENDS)('catalogue operations on %s', (backend) => {
  let r: RecordModules;
  beforeEach(async () => {
    quietStorageLogs();
    r = await freshRecords(backend);
  });
  afterEach(() => r.fake?.uninstall());

  const stockOf = async (id: string) => (await r.skus.getProductSKUs()).find((s) => s.id === id)?.stock;

  it.each<[number, number, number]>([
    [3, -5, 0],
    [3, -3, 0],
    [3, -1, 2],
    [0, 4, 4],
    [2.5, 0.5, 3],
  ])('updateSKUStock: stock %s changed by %s becomes %s', async (stock, delta, expected) => {
    await r.skus.saveProductSKUsBatch([skuOf('P', 'default', stock)]);
    vi.spyOn(Date, 'now').mockReturnValue(NOW + 1);
    await r.skus.updateSKUStock('P_default', delta);
    expect(await stockOf('P_default')).toBe(expected);
    expect((await r.skus.getProductSKUs())[0].updatedAt).toBe(NOW + 1);
  });

  it('updateSKUStock of an unknown SKU, or by a change that is not a number, changes nothing', async () => {
    await r.skus.saveProductSKUsBatch([skuOf('P', 'default', 3)]);
    await expect(r.skus.updateSKUStock('nope', -1)).resolves.toBeUndefined();
    await r.skus.updateSKUStock('P_default', Number.NaN);
    expect(await r.skus.getProductSKUs()).toEqual([skuOf('P', 'default', 3)]);
  });

  it('updateSKUStock gives the stored SKU a boolean isUnlimited', async () => {
    await r.generic.put('productSKUs', { ...skuOf('P', 'default', 3), isUnlimited: undefined });
    await r.skus.updateSKUStock('P_default', 1);
    const stored = (await r.generic.getAll<Record<string, unknown>>('productSKUs'))[0];
    expect(stored.isUnlimited).toBe(backend === 'sqlite' ? 0 : false);
  });

  it.each([
    [true, true],
    [false, false],
  ])('updateSKUStock keeps a SKU stored with isUnlimited %s reading %s', async (flag, expected) => {
    await r.skus.saveProductSKUsBatch([{ ...skuOf('P', 'default', 3), isUnlimited: flag }]);
    await r.skus.updateSKUStock('P_default', -1);
    const [sku] = await r.skus.getProductSKUs();
    expect([sku.stock, sku.isUnlimited]).toEqual([2, expected]);
  });

  it('saveProductSKUsBatch defaults isUnlimited to false and stores each SKU', async () => {
    await r.skus.saveProductSKUsBatch([
      { ...skuOf('P', 'a'), isUnlimited: 1 as never },
      { ...skuOf('P', 'b'), isUnlimited: true },
    ]);
    expect((await r.skus.getProductSKUs()).map((s) => [s.id, s.isUnlimited]).sort()).toEqual([['P_a', false], ['P_b', true]]);
    await expect(r.skus.saveProductSKUsBatch([])).resolves.toBeUndefined();
  });

  it('savePriceTiersForSKU keeps the first 5 of 6 tiers and drops the earlier ones', async () => {
    await r.skus.savePriceTiersForSKU('S1', tiersFor('S1', 3, 100));
    await r.skus.savePriceTiersForSKU('S2', tiersFor('S2', 2));
    await r.skus.savePriceTiersForSKU('S1', tiersFor('S1', 6));
    const tiers = await r.skus.getPriceTiers();
    const ofS1 = tiers.filter((t) => t.skuId === 'S1').map((t) => t.id).sort();
    expect(ofS1).toEqual(tiersFor('S1', 5).map((t) => t.id).sort());
    expect(tiers.filter((t) => t.skuId === 'S2')).toHaveLength(2);
  });

  it('savePriceTiersForSKU with no tiers only deletes', async () => {
    await r.skus.savePriceTiersForSKU('S1', tiersFor('S1', 2));
    await r.skus.savePriceTiersForSKU('S1', []);
    expect(await r.skus.getPriceTiers()).toEqual([]);
  });

  it('savePriceTiersForSKU gives a tier without id one of its own', async () => {
    await r.skus.savePriceTiersForSKU('S1', [{ minQty: 2, price: 5 } as PriceTier]);
    expect((await r.skus.getPriceTiers())[0].id).toMatch(/^tr-\d+-[0-9a-z]+$/);
  });

  it('deleteBaseProduct removes the product, its SKUs and their tiers, and nothing of other products', async () => {
    for (const id of ['P1', 'P2']) {
      await r.catalogue.saveBaseProduct({ id, name: id, category: 'c', variantGroups: [] } as unknown as BaseProduct);
    }
    await r.skus.saveProductSKUsBatch([skuOf('P1', 'a'), skuOf('P1', 'b'), skuOf('P2', 'a')]);
    for (const id of ['P1_a', 'P1_b', 'P2_a']) await r.skus.savePriceTiersForSKU(id, tiersFor(id, 2));

    await r.catalogue.deleteBaseProduct('P1');

    expect((await r.catalogue.getBaseProducts()).map((p) => p.id)).toEqual(['P2']);
    expect((await r.skus.getProductSKUs()).map((s) => s.id)).toEqual(['P2_a']);
    expect(new Set((await r.skus.getPriceTiers()).map((t) => t.skuId))).toEqual(new Set(['P2_a']));
    if (backend === 'sqlite') {
      expect(sqliteRows(r, 'price_tiers').map((row) => row.skuId)).toEqual(['P2_a', 'P2_a']);
    }
  });

  it('deleteProductSKU leaves the SKU\'s tiers', async () => {
    await r.skus.saveProductSKUsBatch([skuOf('P', 'a')]);
    await r.skus.savePriceTiersForSKU('P_a', tiersFor('P_a', 1));
    await r.skus.deleteProductSKU('P_a');
    expect(await r.skus.getProductSKUs()).toEqual([]);
    expect(await r.skus.getPriceTiers()).toHaveLength(1);
  });

  it('stores categories as id and name, and deletes them', async () => {
    await r.catalogue.saveCategory({ id: 'C-1', name: 'Kopi' });
    await r.catalogue.deleteCategory('C-1');
    expect(await r.catalogue.getCategories()).toEqual([]);
  });
});

describe('a price-tier deletion that fails', () => {
  let r: RecordModules;
  afterEach(() => r.fake?.uninstall());

  it('on SQLite: the old tiers stay, no new tier is stored and the caller is told', async () => {
    quietStorageLogs();
    r = await freshRecords('sqlite');
    await r.skus.savePriceTiersForSKU('S1', tiersFor('S1', 2));
    // The shell refuses the deletes (the SQLite copy stays, the fallback deletes nothing there).
    r.fake?.intercept((call) =>
      call.method === 'sqliteExec' && call.text.startsWith('DELETE FROM price_tiers')
        ? '{"error":"sqliteExec failed: database is locked","success":false}'
        : undefined,
    );
    await expect(r.skus.savePriceTiersForSKU('S1', tiersFor('S1', 1, 50))).rejects.toThrow(
      /^Failed to remove the price tiers of SKU S1: sqliteExec failed: database is locked$/,
    );
    expect(sqliteRows(r, 'price_tiers').map((row) => row.id)).toEqual(['tr-S1-0', 'tr-S1-1']);
  });

  it('on IndexedDB: a rejected delete reaches the caller and no new tier is stored', async () => {
    quietStorageLogs();
    r = await freshRecords('indexeddb');
    await r.skus.savePriceTiersForSKU('S1', tiersFor('S1', 2));
    vi.spyOn(IDBObjectStore.prototype, 'delete').mockImplementation(() => {
      throw new DOMException('quota', 'QuotaExceededError');
    });
    await expect(r.skus.savePriceTiersForSKU('S1', tiersFor('S1', 1, 50))).rejects.toThrow(/price tiers of SKU S1: quota/);
    vi.mocked(IDBObjectStore.prototype.delete).mockRestore();
    expect((await r.skus.getPriceTiers()).map((t) => t.id).sort()).toEqual(['tr-S1-0', 'tr-S1-1']);
  });

  it('stops the product cascade before the SKU and the product are removed', async () => {
    quietStorageLogs();
    r = await freshRecords('indexeddb');
    await r.catalogue.saveBaseProduct({ id: 'P1', name: 'P1', category: 'c', variantGroups: [] } as unknown as BaseProduct);
    await r.skus.saveProductSKUsBatch([skuOf('P1', 'a')]);
    await r.skus.savePriceTiersForSKU('P1_a', tiersFor('P1_a', 1));
    const realDelete = IDBObjectStore.prototype.delete;
    vi.spyOn(IDBObjectStore.prototype, 'delete').mockImplementation(function (this: IDBObjectStore, key) {
      if (this.name === 'priceTiers') throw new DOMException('locked', 'InvalidStateError');
      return realDelete.call(this, key);
    });
    await expect(r.catalogue.deleteBaseProduct('P1')).rejects.toThrow(/price tiers of SKU P1_a/);
    expect((await r.skus.getProductSKUs()).map((s) => s.id)).toEqual(['P1_a']);
    expect((await r.catalogue.getBaseProducts()).map((p) => p.id)).toEqual(['P1']);
  });
});

describe('stock takes on SQLite', () => {
  it('reads a session\'s lines back as a list, not text', async () => {
    quietStorageLogs();
    const r = await freshRecords('sqlite');
    const items = [{ skuId: 's', productId: 'p', productName: 'n', variantLabel: '', barcode: '', isActive: true, systemStock: 1, actualStock: null }];
    await r.stockTake.saveStockOpnameSession({ id: 'id-1', status: 'in_progress', items, createdAt: NOW, createdBy: 'System' });
    expect(typeof sqliteRows(r, 'stock_opname_sessions')[0].items).toBe('string');
    expect((await r.stockTake.getStockOpnameSessionById('id-1'))?.items).toEqual(items);
    r.fake?.db.run("INSERT INTO stock_opname_sessions (id, status, items, createdAt) VALUES ('id-2', 'completed', '[oops', ?)", [NOW + 1]);
    expect((await r.stockTake.getStockOpnameSessions()).map((s) => [s.id, s.items.length])).toEqual([['id-2', 0], ['id-1', 1]]);
    await r.stockTake.deleteStockOpnameSession('id-1');
    expect(await r.stockTake.getStockOpnameSessionById('id-1')).toBeUndefined();
    r.fake?.uninstall();
  });
});
