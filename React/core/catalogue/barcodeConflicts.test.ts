import { describe, expect, it } from 'vitest';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { findBarcodeConflicts, type FormSkuBarcode } from './barcodeConflicts';
import { stockBadgeStatus } from './StockBadge';

const products = [{ id: 'P-A', name: 'Tea' }, { id: 'P-B', name: 'Shirt' }] as BaseProduct[];
const skus = [
  { id: 'P-A_default', productId: 'P-A', variantKey: 'default', variantLabel: '', barcode: ' 899001 ' },
  { id: 'P-B_s', productId: 'P-B', variantKey: 's', variantLabel: 'S', barcode: '777001' },
  { id: 'P-B_m', productId: 'P-B', variantKey: 'm', variantLabel: 'M', barcode: 'ABC123' },
  { id: 'P-X_default', productId: 'P-X', variantKey: 'default', variantLabel: '', barcode: '555001' },
] as ProductSku[];

function check(productBarcode: string, formSkus: FormSkuBarcode[], productId: string | null = null) {
  return findBarcodeConflicts({ productId, productBarcode, formSkus, skus, products, locale: 'en' });
}

describe('findBarcodeConflicts', () => {
  it.each([
    ['a free code', '123999', null],
    ['another product’s code, any case and blanks', ' 899001', 'This barcode is already used by another product: Tea'],
    ['a variant’s code', '777001', 'This barcode is already used by another product: Shirt (S)'],
    ['a code of a SKU without a product', '555001', 'This barcode is already used by another product: Product'],
    ['a mixed-case code', 'abc123', 'This barcode is already used by another product: Shirt (M)'],
  ])('the product field with %s', (_name, code, message) => {
    const result = check(code, []);
    expect(result.productMessage).toBe(message);
    expect(result.hasConflict).toBe(message !== null);
    expect(result.firstMessage).toBe(message);
  });

  it('marks both rows of a code typed twice, inactive rows included', () => {
    const result = check('', [
      { id: 'P-N_s', variantKey: 's', barcode: '424242' },
      { variantKey: 'm', barcode: ' 424242' },
      { variantKey: 'l', barcode: '' },
    ]);
    expect(result.skuMessages).toEqual({
      'P-N_s': 'This barcode is duplicated in the same product form.',
      m: 'This barcode is duplicated in the same product form.',
    });
  });

  it('is no clash when only the edited product itself holds the code', () => {
    expect(check('', [{ id: 'P-B_s', variantKey: 's', barcode: '777001' }], 'P-B').hasConflict).toBe(false);
  });
});

describe('stock badge', () => {
  it.each([
    [0, false, 'critical'],
    [-1, false, 'critical'],
    [10, false, 'low'],
    [11, false, 'normal'],
    [0, true, 'normal'],
  ] as const)('stock %s unlimited %s is %s', (stock, unlimited, status) => {
    expect(stockBadgeStatus(stock, unlimited)).toBe(status);
  });
});
