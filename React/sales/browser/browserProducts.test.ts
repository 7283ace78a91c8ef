import { describe, expect, it } from 'vitest';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { baseProduct } from '../../test/stateFixtures';
import {
  allOutOfStock,
  buildCatalogue,
  filterCatalogue,
  pageButtons,
  pageCount,
  pageOf,
  sortProducts,
} from './browserProducts';

const product = (id: string, patch: Partial<BaseProduct> & { barcode?: string } = {}): BaseProduct => baseProduct(id, patch);
const sku = (id: string, productId: string, patch: Partial<ProductSku> = {}): ProductSku => ({
  id,
  productId,
  variantKey: 'default',
  variantLabel: '',
  barcode: null,
  price: 10000,
  cost: 5000,
  supplierId: 'self',
  stock: 3,
  isUnlimited: false,
  isActive: true,
  ...patch,
});

const names = (list: { name: string }[]) => list.map((p) => p.name);

describe('buildCatalogue', () => {
  it('joins each product with its SKUs: counts, price range over active priced SKUs, stock over all', () => {
    const { entries } = buildCatalogue(
      [product('tea')],
      [
        sku('a', 'tea', { price: 12000, stock: 2 }),
        sku('b', 'tea', { price: 8000, stock: 4 }),
        sku('c', 'tea', { price: 0, stock: 1 }),
        sku('d', 'tea', { price: 1000, stock: 10, isActive: false }),
      ],
    );
    const tea = entries[0].product;
    expect(tea.skus.map((s) => s.id)).toEqual(['a', 'b', 'c', 'd']);
    expect(tea).toMatchObject({ skuCount: 3, minPrice: 8000, maxPrice: 12000, totalStock: 17, isUnlimited: false, available: true });
  });

  it('gives prices 0 without priced SKUs and takes unlimited from any SKU', () => {
    const { entries } = buildCatalogue([product('x')], [sku('a', 'x', { price: 0, isUnlimited: true, stock: 0 })]);
    expect(entries[0].product).toMatchObject({ minPrice: 0, maxPrice: 0, isUnlimited: true, available: true });
  });

  it('orders featured first, then sellable, then by name', () => {
    const { entries } = buildCatalogue(
      [product('Cake'), product('apple'), product('Banana', { isFeature: true }), product('Durian')],
      [sku('1', 'Cake'), sku('2', 'apple', { stock: 0 }), sku('3', 'Banana', { stock: 0 }), sku('4', 'Durian')],
    );
    expect(names(entries.map((e) => e.product))).toEqual(['Banana', 'Cake', 'Durian', 'apple']);
  });
});

describe('filterCatalogue', () => {
  const catalogue = buildCatalogue(
    [product('Es Teh', { category: 'drink' }), product('Nasi Goreng', { barcode: 'NG-001' }), product('Teh Tarik', { category: 'drink' })],
    [sku('a', 'Es Teh', { barcode: '8991002' }), sku('b', 'Nasi Goreng'), sku('c', 'Teh Tarik', { barcode: 'OFF-777', isActive: false })],
  );

  it.each([
    ['all, no search', 'all', '', ['Es Teh', 'Nasi Goreng', 'Teh Tarik']],
    ['category only', 'drink', '', ['Es Teh', 'Teh Tarik']],
    ['name contains, case-insensitive', 'all', 'TEH', ['Es Teh', 'Teh Tarik']],
    ['search text is trimmed', 'all', '  goreng ', ['Nasi Goreng']],
    ['part of a SKU barcode', 'all', '1002', ['Es Teh']],
    ["the product's own barcode", 'all', 'ng-0', ['Nasi Goreng']],
    ["an inactive SKU's barcode does not match", 'all', '777', []],
    ['category and search together', 'food', 'teh', []],
  ])('%s', (_name, category, query, expected) => {
    expect(names(filterCatalogue(catalogue, category, query))).toEqual(expected);
  });
});

describe('sortProducts', () => {
  const catalogue = buildCatalogue(
    [
      product('Bakso', { createdAt: 3 }),
      product('Ayam', { createdAt: 1, isFeature: true }),
      product('Cilok', { createdAt: 2 }),
      product('Donat'),
    ],
    [sku('1', 'Bakso', { price: 15000 }), sku('2', 'Ayam', { price: 20000, stock: 0 }), sku('3', 'Cilok', { price: 5000 }), sku('4', 'Donat', { stock: 0, price: 7000 })],
  );
  const filtered = filterCatalogue(catalogue, 'all', '');

  it.each([
    ['in stock, default order', true, 'default', ['Bakso', 'Cilok']],
    ['everything, featured first then name', false, 'default', ['Ayam', 'Bakso', 'Cilok', 'Donat']],
    ['name-asc', false, 'name-asc', ['Ayam', 'Bakso', 'Cilok', 'Donat']],
    ['name-desc', false, 'name-desc', ['Donat', 'Cilok', 'Bakso', 'Ayam']],
    ['price-asc', false, 'price-asc', ['Cilok', 'Donat', 'Bakso', 'Ayam']],
    ['price-desc', true, 'price-desc', ['Bakso', 'Cilok']],
    ['newest, missing dates last', false, 'newest', ['Bakso', 'Cilok', 'Ayam', 'Donat']],
  ] as const)('%s', (_name, inStockOnly, sort, expected) => {
    expect(names(sortProducts(filtered, { inStockOnly, sort }))).toEqual(expected);
  });

  it('does not reorder the filtered list it was given', () => {
    const before = names(filtered);
    sortProducts(filtered, { inStockOnly: false, sort: 'name-desc' });
    expect(names(filtered)).toEqual(before);
  });

  it('tells the all-out-of-stock case from no match', () => {
    const soldOut = filterCatalogue(catalogue, 'all', 'donat');
    expect(allOutOfStock(soldOut, sortProducts(soldOut, { inStockOnly: true, sort: 'default' }), true)).toBe(true);
    const none = filterCatalogue(catalogue, 'all', 'zzz');
    expect(allOutOfStock(none, [], true)).toBe(false);
  });
});

describe('paging', () => {
  const list = Array.from({ length: 95 }, (_, i) => i + 1);

  it('95 products give pages of 40, 40 and 15', () => {
    expect(pageCount(list.length)).toBe(3);
    expect([1, 2, 3].map((page) => pageOf(list, page).length)).toEqual([40, 40, 15]);
    expect(pageOf(list, 3)[0]).toBe(81);
  });

  it('clamps a page past either end', () => {
    expect(pageOf(list, 9)[0]).toBe(81);
    expect(pageOf(list, 0)[0]).toBe(1);
    expect(pageCount(0)).toBe(1);
  });

  it.each([
    [1, 1, [1]],
    [1, 3, [1, 2, 3]],
    [1, 10, [1, 2, '...', 10]],
    [5, 10, [1, '...', 4, 5, 6, '...', 10]],
    [3, 10, [1, 2, 3, 4, '...', 10]],
    [10, 10, [1, '...', 9, 10]],
  ] as const)('page %i of %i', (current, total, expected) => {
    expect(pageButtons(current, total)).toEqual(expected);
  });
});
