import { describe, expect, it } from 'vitest';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { baseProduct } from '../../test/stateFixtures';
import { type BarcodeLookupDeps, lookupBarcode, withoutCheckDigit } from './lookupBarcode';

const product = (id: string, patch: Partial<BaseProduct> & { barcode?: string } = {}): BaseProduct =>
  baseProduct(id, { name: `Product ${id}`, category: 'c1', ...patch });

const sku = (id: string, productId: string, barcode: string | null, patch: Partial<ProductSku> = {}): ProductSku => ({
  id,
  productId,
  variantKey: 'default',
  variantLabel: '',
  barcode,
  price: 10000,
  cost: 5000,
  supplierId: 'self',
  stock: 5,
  isUnlimited: false,
  isActive: true,
  ...patch,
});

interface Recorded {
  added: string[];
  searched: string[];
  picker: { product: string; skus: string[] }[];
  toasts: { message: string; type: string }[];
}

function run(code: string, products: BaseProduct[], skus: ProductSku[], options: { forceAdd?: boolean; preferSearch?: boolean; locale?: string } = {}) {
  const recorded: Recorded = { added: [], searched: [], picker: [], toasts: [] };
  const deps: BarcodeLookupDeps = {
    skus,
    products,
    preferSearch: options.preferSearch ?? false,
    locale: options.locale ?? 'id',
    addToCart: (s) => recorded.added.push(s.id),
    setSearchQuery: (q) => recorded.searched.push(q),
    openVariantPicker: (p, list) => recorded.picker.push({ product: p.id, skus: list.map((s) => s.id) }),
    notify: (message, type) => recorded.toasts.push({ message, type }),
  };
  return { result: lookupBarcode(code, options.forceAdd ?? false, deps), ...recorded };
}

// A small catalogue covering every step of the lookup.
const products = [
  product('p1', { barcode: 'P1-OWN' }),
  product('p2', { name: 'Kopi', isActive: false }),
  product('p3', { barcode: '899000' }),
  product('p4'),
  product('p5', { barcode: 'SHARED' }),
  product('p6', { barcode: '123456789012' }),
  product('p7', { barcode: '9638507' }),
];
const skus = [
  sku('s1', 'p1', 'ABC-1'),
  sku('s2', 'p2', 'INACT-PROD'),
  sku('s3', 'p3', 'OFFSKU', { isActive: false }),
  sku('s4a', 'p4', 'V-A'),
  sku('s4b', 'p4', 'V-ALL'),
  sku('s4c', 'p4', 'V-ALL'),
  sku('s4d', 'p4', 'V-ALL', { isActive: false }),
  sku('s5', 'p5', 'SHARED'),
  sku('s6', 'p6', null),
  sku('s7', 'p7', null),
  sku('orphan', 'gone', 'ORPHAN'),
];

describe('lookupBarcode', () => {
  it.each([
    ['empty code', '   ', {}, false, [], [], []],
    ['SKU barcode adds that SKU', 'ABC-1', {}, 'added', ['s1'], [], []],
    ['trimmed and case-insensitive', '  abc-1 \n', {}, 'added', ['s1'], [], []],
    ['SKU match wins over the product step', 'SHARED', {}, 'added', ['s5'], [], []],
    ["product's own barcode adds its single SKU", 'p1-own', {}, 'added', ['s1'], [], []],
    ['search mode puts the key in the search box', 'ABC-1', { preferSearch: true }, 'searched', [], ['abc-1'], []],
    ['force add ignores search mode', 'ABC-1', { preferSearch: true, forceAdd: true }, 'added', ['s1'], [], []],
    ['inactive SKU is skipped, product barcode does not match', 'OFFSKU', {}, false, [], [], []],
    ['a code on several active SKUs adds the first of the list (the picker opens only from the product step)', 'V-ALL', {}, 'added', ['s4b'], [], []],
    ['unknown code', 'NOPE', {}, false, [], [], []],
    ['SKU of a missing product goes on and finds nothing', 'ORPHAN', {}, false, [], [], []],
    ['EAN-13 with its check digit finds the 12-digit code', '1234567890128', {}, 'added', ['s6'], [], []],
    ['EAN-8 with its check digit finds the 7-digit code', '96385074', {}, 'added', ['s7'], [], []],
    ['a wrong check digit finds nothing', '1234567890127', {}, false, [], [], []],
    ['search mode with a check digit searches the stored code', '1234567890128', { preferSearch: true }, 'searched', [], ['123456789012'], []],
  ] as const)('%s', (_name, code, options, result, added, searched, picker) => {
    const outcome = run(code, products, skus, options);
    expect(outcome.result).toBe(result);
    expect(outcome.added).toEqual(added);
    expect(outcome.searched).toEqual(searched);
    expect(outcome.picker).toEqual(picker);
  });

  it('opens the variant picker with only the active SKUs when the product barcode matches', () => {
    const catalogue = [product('pv', { barcode: 'TEE' })];
    const list = [sku('a', 'pv', null), sku('b', 'pv', null), sku('c', 'pv', null), sku('d', 'pv', null, { isActive: false })];
    const outcome = run('tee', catalogue, list);
    expect(outcome.result).toBe('added');
    expect(outcome.added).toEqual([]);
    expect(outcome.picker).toEqual([{ product: 'pv', skus: ['a', 'b', 'c'] }]);
  });

  it('a product without active SKUs is not found', () => {
    const outcome = run('x1', [product('px', { barcode: 'X1' })], [sku('sx', 'px', null, { isActive: false })]);
    expect(outcome.result).toBe(false);
  });

  it.each([
    ['id', 'Produk "Kopi" nonaktif'],
    ['en', 'Product "Kopi" is inactive'],
  ])('refuses an inactive product with an error toast (%s)', (locale, message) => {
    const outcome = run('inact-prod', products, skus, { locale });
    expect(outcome.result).toBe(false);
    expect(outcome.added).toEqual([]);
    expect(outcome.toasts).toEqual([{ message, type: 'error' }]);
  });

  it('an inactive product is refused even in search mode', () => {
    expect(run('INACT-PROD', products, skus, { preferSearch: true }).result).toBe(false);
  });

  it('an exact stored 13-digit code wins over the shortened match', () => {
    const catalogue = [product('short', { barcode: '123456789012' }), product('full', { barcode: '1234567890128' })];
    const list = [sku('ss', 'short', null), sku('sf', 'full', null)];
    expect(run('1234567890128', catalogue, list).added).toEqual(['sf']);
  });
});

describe('withoutCheckDigit', () => {
  it.each([
    ['4006381333931', '400638133393'],
    ['5901234123457', '590123412345'],
    ['96385074', '9638507'],
    ['4006381333932', null],
    ['400638133393', null],
    ['12345', null],
    ['40063813339a1', null],
  ])('%s -> %s', (code, expected) => {
    expect(withoutCheckDigit(code)).toBe(expected);
  });
});
