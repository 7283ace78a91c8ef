import { describe, expect, it } from 'vitest';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { buildSessionItems, movementTypeKey, readCountText } from './stockTakeModel';

describe('stock take items and counts', () => {
  it.each([
    ['', null],
    ['  ', null],
    ['0', 0],
    ['12', 12],
    ['7.9', 7],
    ['abc', undefined],
  ])('count text %j reads %s', (text, value) => {
    expect(readCountText(text)).toBe(value);
  });

  it.each([
    ['stock_opname', 'movementStockOpname'],
    ['sale', 'movementSale'],
    ['odd_type_x', 'movementOddTypeX'],
  ])('movement type %s has the key %s', (type, key) => {
    expect(movementTypeKey(type)).toBe(key);
  });

  it('snapshots SKUs with a product: barcode trimmed or the product’s, active only when both are', () => {
    const products = [
      { id: 'P-1', name: 'Tea', isActive: true, barcode: ' 555 ' },
      { id: 'P-2', name: 'Shirt', isActive: false },
    ] as unknown as BaseProduct[];
    const skus = [
      { id: 'P-1_default', productId: 'P-1', variantLabel: '', stock: 4, isActive: true, barcode: '' },
      { id: 'P-2_s', productId: 'P-2', variantLabel: 'S', stock: 2, isActive: true, barcode: ' 777 ' },
      { id: 'P-3_x', productId: 'P-3', variantLabel: '', stock: 9, isActive: true },
    ] as ProductSku[];
    expect(buildSessionItems(skus, products).map((item) => [item.skuId, item.barcode, item.isActive, item.systemStock, item.actualStock])).toEqual([
      ['P-1_default', '555', true, 4, null],
      ['P-2_s', '777', false, 2, null],
    ]);
  });
});
