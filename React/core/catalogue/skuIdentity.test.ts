import { describe, expect, it } from 'vitest';
import type { BaseProduct, ProductSku, VariantGroup } from '../../storage/types';
import {
  buildSkuId,
  buildVariantKey,
  buildVariantLabel,
  combineVariantOptions,
  findDuplicateVariantOptions,
  generateSkus,
  isDuplicateVariantOption,
  regenerateSkus,
} from './skuIdentity';

function product(groups: VariantGroup[], hasVariants = groups.length > 0): BaseProduct {
  return {
    id: 'P-1', name: 'Shirt', category: 'general', isActive: true, isFeature: false,
    onlineVisible: true, isUnlimited: false, hasVariants, variantGroups: groups,
  };
}

const size: VariantGroup = { id: 'g1', name: 'Size', options: [{ value: 'S' }, { value: 'M' }] };
const colour: VariantGroup = { id: 'g2', name: 'Colour', options: [{ value: 'Dark Red' }, 'Blue'] };

describe('variant keys and labels', () => {
  it.each([
    [undefined, 'default', ''],
    [[], 'default', ''],
    [['S'], 's', 'S'],
    [['Dark  Red'], 'dark_red', 'Dark  Red'],
    [['dark red'], 'dark_red', 'dark red'],
    [['XL', 'Navy\tBlue'], 'xl_navy_blue', 'XL - Navy\tBlue'],
    [['S', null], 's_', 'S - '],
  ] as const)('%j gives key %s and label %j', (values, key, label) => {
    expect(buildVariantKey(values as unknown as string[] | undefined)).toBe(key);
    expect(buildVariantLabel(values as unknown as string[] | undefined)).toBe(label);
  });

  it('joins product id and key', () => {
    expect(buildSkuId('P-9', 'm_blue')).toBe('P-9_m_blue');
  });

  it.each([
    [[], [[]]],
    [[['a', 'b']], [['a'], ['b']]],
    [[['a', 'b'], ['x', 'y']], [['a', 'x'], ['a', 'y'], ['b', 'x'], ['b', 'y']]],
    [[['a'], []], []],
  ])('combines %j', (groups, combinations) => {
    expect(combineVariantOptions(groups)).toEqual(combinations);
  });
});

describe('generateSkus', () => {
  it('gives the Size × Colour grid in order, first group slowest', () => {
    const skus = generateSkus(product([size, colour]), 5000, 3);
    expect(skus.map((s) => [s.id, s.variantKey, s.variantLabel])).toEqual([
      ['P-1_s_dark_red', 's_dark_red', 'S - Dark Red'],
      ['P-1_s_blue', 's_blue', 'S - Blue'],
      ['P-1_m_dark_red', 'm_dark_red', 'M - Dark Red'],
      ['P-1_m_blue', 'm_blue', 'M - Blue'],
    ]);
    expect(skus.every((s) => s.price === 5000 && s.stock === 3 && s.cost === 0 && s.supplierId === 'self' && s.isActive)).toBe(true);
  });

  it.each([
    ['variants off', product([size], false)],
    ['no groups', product([], true)],
  ])('gives one default SKU with %s', (_name, source) => {
    const skus = generateSkus(source, 1200);
    expect(skus).toHaveLength(1);
    expect(skus[0]).toMatchObject({ id: 'P-1_default', variantKey: 'default', variantLabel: '', price: 1200, stock: 0 });
  });

  it('gives no SKU when a group has no option', () => {
    expect(generateSkus(product([size, { id: 'g3', name: 'Empty', options: [] }]))).toEqual([]);
  });

  it('keeps SKU ids unique when options collapse onto one key', () => {
    const skus = generateSkus(product([{ id: 'g', name: 'Colour', options: ['Dark  Red', 'dark red', 'Blue'] }]));
    expect(skus.map((s) => s.id)).toEqual(['P-1_dark_red', 'P-1_blue']);
  });
});

describe('duplicate options', () => {
  it.each([
    ['Dark Red', true],
    ['dark  red', true],
    [' DARK RED ', true],
    ['Dark Rose', false],
    ['blue', true],
  ])('%j against Dark Red and Blue is duplicate: %s', (value, duplicate) => {
    expect(isDuplicateVariantOption([{ value: 'Dark Red' }, 'Blue'], value)).toBe(duplicate);
  });

  it('names every option that repeats an earlier one of its group', () => {
    const groups: VariantGroup[] = [
      { id: 'a', name: 'Colour', options: ['Red', 'red ', 'Blue'] },
      { id: 'b', name: 'Size', options: ['S', 'M'] },
    ];
    expect(findDuplicateVariantOptions(groups)).toEqual([{ groupIndex: 0, groupName: 'Colour', value: 'red ', existing: 'Red' }]);
  });
});

describe('regenerateSkus', () => {
  function stored(overrides: Partial<ProductSku>[], source = product([size])): ProductSku[] {
    return generateSkus(source).map((sku, i) => ({ ...sku, ...overrides[i] }));
  }

  it('keeps existing SKUs when an option is added and starts new ones at 0', () => {
    const before = product([size]);
    const existing = stored([{ price: 10, stock: 4, barcode: '111' }, { price: 12, stock: 2, barcode: '222' }], before);
    const after = product([{ ...size, options: [...size.options, { value: 'L' }] }]);
    const skus = regenerateSkus(before, after, existing);
    expect(skus.map((s) => [s.variantKey, s.price, s.stock, s.barcode ?? null, s.isActive])).toEqual([
      ['s', 10, 4, '111', true],
      ['m', 12, 2, '222', true],
      ['l', 0, 0, null, true],
    ]);
  });

  it('deactivates, never drops, a SKU whose option was removed', () => {
    const before = product([size]);
    const existing = stored([{ stock: 4 }, { stock: 7, barcode: '222' }], before);
    const skus = regenerateSkus(before, product([{ ...size, options: ['S'] }]), existing);
    expect(skus.map((s) => [s.id, s.isActive, s.stock])).toEqual([
      ['P-1_s', true, 4],
      ['P-1_m', false, 7],
    ]);
  });

  it('keeps the default SKU deactivated after the new variant SKUs when variants are turned on', () => {
    const before = product([], false);
    const existing = stored([{ stock: 9, barcode: '999' }], before);
    const skus = regenerateSkus(before, product([size]), existing);
    expect(skus.map((s) => [s.variantKey, s.isActive, s.stock])).toEqual([
      ['s', true, 0],
      ['m', true, 0],
      ['default', false, 9],
    ]);
  });

  it('keeps every old SKU deactivated when a second group changes every key', () => {
    const before = product([size]);
    const existing = stored([{ stock: 1, barcode: 'a' }, { stock: 2, barcode: 'b' }], before);
    const skus = regenerateSkus(before, product([size, colour]), existing);
    expect(skus.filter((s) => s.isActive).map((s) => [s.variantKey, s.stock])).toEqual([
      ['s_dark_red', 0], ['s_blue', 0], ['m_dark_red', 0], ['m_blue', 0],
    ]);
    expect(skus.filter((s) => !s.isActive).map((s) => [s.variantKey, s.stock, s.barcode])).toEqual([
      ['s', 1, 'a'], ['m', 2, 'b'],
    ]);
  });

  it('refreshes a kept SKU label and reactivates nothing by itself', () => {
    const before = product([{ id: 'g', name: 'Colour', options: ['Dark Red'] }]);
    const existing = stored([{ stock: 3, isActive: false }], before);
    const skus = regenerateSkus(before, product([{ id: 'g', name: 'Colour', options: ['dark  red'] }]), existing);
    expect(skus).toHaveLength(1);
    expect(skus[0]).toMatchObject({ id: 'P-1_dark_red', variantLabel: 'dark  red', stock: 3, isActive: false });
  });
});
