import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { PriceTier, ProductSku } from '../../storage/types';
import { firstPage, stateHarness } from '../../test/coreHarness';
import { quietStorageLogs } from '../../test/recordModules';
import { createActivityLogger } from '../session/activityLog';
import { createInitialState } from '../state/initialState';
import { createCatalogueActions, resolveTierKey, type SkuDraft } from './catalogueActions';

beforeEach(() => {
  quietStorageLogs();
});

async function catalogueOn() {
  const page = await firstPage();
  await page.store.initializeDefaultData();
  const { defaultCatalogueStore } = await import('../provider/defaultCatalogueStore');
  const skuRecords = await import('../../storage/records/skuRecords');
  const harness = stateHarness(page.store, createInitialState());
  const upload = vi.fn();
  const actions = createCatalogueActions(harness.context, defaultCatalogueStore, createActivityLogger(harness.context), upload);
  const stored = async () => ({
    products: await page.store.getBaseProducts(),
    skus: await page.store.getProductSKUs(),
    tiers: await skuRecords.getPriceTiers(),
  });
  const logs = () => harness.state.activityLogs.map((entry) => [entry.action, entry.details]).reverse();
  return { page, harness, actions, upload, stored, logs };
}

const shirtGroups = [{ id: 'vg-1', name: 'Size', options: [{ id: 'vo-1', value: 'S' }, { id: 'vo-2', value: 'M' }] }];
const draft = (variantKey: string, fields: Partial<SkuDraft> = {}): SkuDraft => ({
  variantKey,
  variantLabel: variantKey.toUpperCase(),
  price: 10000,
  stock: 5,
  isActive: true,
  ...fields,
});
const tier = (minQty: number, price: number): PriceTier => ({ id: `tr-${minQty}`, skuId: '', minQty, price });

describe('resolveTierKey', () => {
  const skus = [{ id: 'P-1_s', variantKey: 's' }, { id: 'P-1_m', variantKey: 'm' }] as ProductSku[];
  // Generated product ids hold letters: the tiers of "m" must not go to the first SKU because its id contains an "m".
  const generated = [{ id: 'P-17-am_s', variantKey: 's' }, { id: 'P-17-am_m', variantKey: 'm' }] as ProductSku[];
  it.each([
    ['m', 'P-17-am_m'],
    ['s', 'P-17-am_s'],
    ['17-am', 'P-17-am_s'],
  ])('%s resolves to %s among ids that contain letters', (key, id) => {
    expect(resolveTierKey(key, generated)).toBe(id);
  });
  it.each([
    ['default', 'P-1_s'],
    ['P-1_m', 'P-1_m'],
    ['m', 'P-1_m'],
    ['X_m', 'P-1_m'],
    ['P-1', 'P-1_s'],
    ['zz', 'zz'],
  ])('%s resolves to %s', (key, id) => {
    expect(resolveTierKey(key, skus)).toBe(id);
  });
});

describe('product actions', () => {
  it('adds a product with its SKUs and tiers, then updates it replacing only the given tiers', async () => {
    const c = await catalogueOn();
    const product = await c.actions.addBaseProduct(
      { name: 'Shirt', hasVariants: true, variantGroups: shirtGroups },
      [draft('s', { barcode: '111111', cost: 4000, supplierId: 'SUP-1' }), draft('m')],
      { s: [tier(2, 9000)], m: [tier(3, 8500)] },
    );
    expect(product).toMatchObject({ category: 'general', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false });
    let s = await c.stored();
    expect(s.skus.map((sku) => [sku.id, sku.cost, sku.supplierId])).toEqual([
      [`${product.id}_s`, 4000, 'SUP-1'],
      [`${product.id}_m`, 0, 'self'],
    ]);
    expect(s.tiers.map((t) => [t.skuId, t.minQty]).sort()).toEqual([[`${product.id}_m`, 3], [`${product.id}_s`, 2]]);
    expect(c.harness.state.priceTiers).toHaveLength(2);

    const skus = c.harness.state.skus.map((sku) => ({ ...sku, price: 12000 }));
    await c.actions.updateBaseProduct({ ...product, name: 'Shirt 2' }, skus, { s: [] });
    s = await c.stored();
    expect(s.tiers.map((t) => t.skuId)).toEqual([`${product.id}_m`]);
    expect(c.harness.state.priceTiers.map((t) => t.skuId)).toEqual([`${product.id}_m`]);
    expect(c.harness.state.skus.map((sku) => sku.price)).toEqual([12000, 12000]);
    expect(c.logs()).toEqual([
      ['Product Added', 'Added product: Shirt with 2 SKU(s)'],
      ['Product Updated', 'Updated product: Shirt 2'],
    ]);
    expect(c.upload).toHaveBeenCalledTimes(2);
  });

  it('undoes a deletion with the whole product under its own ids', async () => {
    const c = await catalogueOn();
    const product = await c.actions.addBaseProduct(
      { name: 'Shirt', description: 'Cotton', image_url_1: 'media_x', hasVariants: true, variantGroups: shirtGroups },
      [draft('s', { cost: 4000, supplierId: 'SUP-1', barcode: '123456' }), draft('m', { stock: 2 })],
      { s: [tier(2, 9000)] },
    );
    const before = await c.stored();
    const snapshot = c.actions.snapshotProduct(product.id);
    expect(snapshot).not.toBeNull();
    await c.actions.deleteBaseProduct(product.id);
    expect(await c.stored()).toEqual({ products: [], skus: [], tiers: [] });
    expect(c.harness.state.baseProducts).toEqual([]);

    await c.actions.restoreBaseProduct(snapshot!);
    const after = await c.stored();
    expect(after).toEqual(before);
    expect(c.harness.state.baseProducts.map((p) => [p.id, p.description, p.image_url_1])).toEqual([[product.id, 'Cotton', 'media_x']]);
    expect(c.harness.state.priceTiers.map((t) => t.skuId)).toEqual([`${product.id}_s`]);
  });

  it('duplicates with the same keys under a new id, without barcodes, costs, suppliers, tiers or the feature flag', async () => {
    const c = await catalogueOn();
    const source = await c.actions.addBaseProduct(
      { name: 'Shirt', isFeature: true, hasVariants: true, variantGroups: shirtGroups },
      [draft('s', { barcode: '123456', cost: 4000, supplierId: 'SUP-1' }), draft('m', { isActive: false })],
      { s: [tier(2, 9000)] },
    );
    const copy = await c.actions.duplicateBaseProduct(source.id);
    expect(copy).toMatchObject({ name: 'Shirt (Copy)', isFeature: false, hasVariants: true });
    const copySkus = c.harness.state.skus.filter((sku) => sku.productId === copy!.id);
    expect(copySkus.map((sku) => [sku.id, sku.variantLabel, sku.barcode ?? null, sku.cost, sku.supplierId, sku.isActive])).toEqual([
      [`${copy!.id}_s`, 'S', null, 0, 'self', true],
      [`${copy!.id}_m`, 'M', null, 0, 'self', false],
    ]);
    expect(c.harness.state.priceTiers.filter((t) => t.skuId.startsWith(copy!.id))).toEqual([]);
  });
});

describe('category actions', () => {
  it('matches a category by name ignoring letter case and blanks instead of creating a second one', async () => {
    const c = await catalogueOn();
    const drinks = await c.actions.addCategory('Drinks');
    const again = await c.actions.addCategory('  dRINKS ');
    expect(again).toEqual(drinks);
    expect(await c.page.store.getCategories()).toEqual([drinks]);
    await c.actions.updateCategory({ ...drinks, name: 'Beverages' });
    await c.actions.deleteCategory(drinks.id);
    expect(await c.page.store.getCategories()).toEqual([]);
    expect(c.logs()).toEqual([
      ['Category Added', 'New category created: Drinks'],
      ['Category Updated', 'Category updated: Beverages'],
      ['Category Deleted', 'Category deleted: Beverages'],
    ]);
  });

  it.each([
    ['another category\'s name in other letters', ' FOOD ', 'Drinks', false],
    ['another category\'s name exactly', 'Food', 'Drinks', false],
    ['its own name in other letters', 'dRINKS', 'dRINKS', true],
    ['a name nobody has', 'Snacks', 'Snacks', true],
  ])('on a rename to %s keeps names unique ignoring letter case', async (_case, name, stays, logged) => {
    const c = await catalogueOn();
    const drinks = await c.actions.addCategory('Drinks');
    const food = await c.actions.addCategory('Food');
    await c.actions.updateCategory({ ...drinks, name });
    const expected = [{ id: drinks.id, name: stays }, food];
    expect(await c.page.store.getCategories()).toEqual(expect.arrayContaining(expected));
    expect(c.harness.state.categories).toEqual(expected);
    expect(c.logs().filter(([action]) => action === 'Category Updated')).toEqual(logged ? [['Category Updated', `Category updated: ${name}`]] : []);
  });
});

