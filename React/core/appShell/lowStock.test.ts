import { describe, expect, it } from 'vitest';
import type { BaseProduct } from '../../storage/types';
import { sku } from '../../test/stateFixtures';
import { nextBackStep, type BackTarget, BACK_ORDER } from './backStep';
import { countLowStockProducts } from './lowStock';

const product = (id: string, overrides: Partial<BaseProduct> = {}): BaseProduct =>
  ({ id, name: id, category: 'c', hasVariants: false, isActive: true, isUnlimited: false, variantGroups: [], ...overrides }) as BaseProduct;

describe('low-stock count', () => {
  it.each([
    ['a default SKU at the threshold', [product('p')], [sku('p_default', 'p', { variantKey: 'default', stock: 5 })], undefined, 1],
    ['above the threshold', [product('p')], [sku('p_default', 'p', { variantKey: 'default', stock: 6 })], undefined, 0],
    ['threshold 0 means 5', [product('p')], [sku('p_default', 'p', { variantKey: 'default', stock: 5 })], 0, 1],
    ['own threshold', [product('p')], [sku('p_default', 'p', { variantKey: 'default', stock: 9 })], 10, 1],
    ['unlimited SKU', [product('p')], [sku('p_default', 'p', { variantKey: 'default', stock: 0, isUnlimited: true })], undefined, 0],
    ['inactive SKU', [product('p')], [sku('p_default', 'p', { variantKey: 'default', stock: 0, isActive: false })], undefined, 0],
    ['inactive product', [product('p', { isActive: false })], [sku('p_default', 'p', { variantKey: 'default', stock: 0 })], undefined, 0],
    ['SKU without its product', [], [sku('x_default', 'x', { variantKey: 'default', stock: 0 })], undefined, 0],
    ['a variant SKU of a product without variants', [product('p')], [sku('p_red', 'p', { variantKey: 'red', stock: 0 })], undefined, 0],
    [
      'two low variants of one product count once',
      [product('p', { hasVariants: true })],
      [sku('p_red', 'p', { variantKey: 'red', stock: 1 }), sku('p_blue', 'p', { variantKey: 'blue', stock: 2 })],
      undefined,
      1,
    ],
  ])('%s', (_name, products, skus, threshold, expected) => {
    expect(countLowStockProducts(products, skus, threshold)).toBe(expected);
  });
});

describe('back step', () => {
  const none = Object.fromEntries(BACK_ORDER.map((name) => [name, false])) as Record<BackTarget, boolean>;

  it.each([
    [{}, 'sales', null],
    [{}, 'customers', { navigate: 'sales' }],
    [{ mobileCart: true }, 'customers', { close: 'mobileCart' }],
    [{ payment: true, drafts: true, mobileSidebar: true }, 'sales', { close: 'payment' }],
    [{ scanner: true, accessDenied: true }, 'inventory', { close: 'scanner' }],
    [{ quickCustomer: true, mobileSidebar: true }, 'sales', { close: 'quickCustomer' }],
  ] as const)('%j on %s → %j', (open, view, expected) => {
    expect(nextBackStep({ ...none, ...open }, view)).toEqual(expected);
  });

  it('closes in the fixed order, one at a time', () => {
    const open = Object.fromEntries(BACK_ORDER.map((name) => [name, true])) as Record<BackTarget, boolean>;
    const closed: string[] = [];
    for (let step = nextBackStep(open, 'reports'); step && 'close' in step; step = nextBackStep(open, 'reports')) {
      closed.push(step.close);
      open[step.close] = false;
    }
    expect(closed).toEqual(BACK_ORDER);
    expect(nextBackStep(open, 'reports')).toEqual({ navigate: 'sales' });
  });
});
