import { describe, expect, it } from 'vitest';
import { getStockStatus, hasAvailableSku, isLowStock, isOutOfStock, isSkuAvailable, type StockedSku } from './stock';

describe('isSkuAvailable', () => {
  it.each<[string, StockedSku | null | undefined, boolean]>([
    ['no SKU', undefined, false],
    ['null SKU', null, false],
    ['inactive with stock', { isActive: false, stock: 5 }, false],
    ['inactive unlimited', { isActive: false, isUnlimited: true }, false],
    ['unlimited without stock', { isUnlimited: true, stock: 0 }, true],
    ['stock above 0', { stock: 1 }, true],
    ['stock 0', { stock: 0 }, false],
    ['negative stock', { stock: -2 }, false],
    ['missing stock', {}, false],
    ['isUnlimited 1 is not unlimited', { isUnlimited: 1, stock: 0 }, false],
  ])('%s → %s', (_label, sku, expected) => {
    expect(isSkuAvailable(sku)).toBe(expected);
  });

  it('hasAvailableSku is true when any SKU is available', () => {
    expect(hasAvailableSku([{ stock: 0 }, { stock: 3 }])).toBe(true);
    expect(hasAvailableSku([{ stock: 0 }, { isActive: false, stock: 3 }])).toBe(false);
    expect(hasAvailableSku([])).toBe(false);
    expect(hasAvailableSku(undefined)).toBe(false);
  });
});

describe('stock levels', () => {
  it.each<[number, number | undefined, boolean | undefined, boolean, boolean, string]>([
    // [stock, threshold, unlimited, low, out, status]
    [0, 10, true, false, false, 'normal'],
    [10, 10, undefined, true, false, 'low'],
    [11, 10, undefined, false, false, 'normal'],
    [0, undefined, undefined, true, true, 'critical'],
    [-3, undefined, undefined, true, true, 'critical'],
    [5, undefined, undefined, true, false, 'low'],
    [5, 3, undefined, false, false, 'normal'],
    [3, 3, false, true, false, 'low'],
    [-1, 3, true, false, false, 'normal'],
  ])('stock %s, threshold %s, unlimited %s', (stock, threshold, unlimited, low, out, status) => {
    expect(isLowStock(stock, threshold, unlimited)).toBe(low);
    expect(isOutOfStock(stock, unlimited)).toBe(out);
    expect(getStockStatus(stock, threshold, unlimited)).toBe(status);
  });
});
