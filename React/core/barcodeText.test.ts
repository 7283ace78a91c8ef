import { describe, expect, it } from 'vitest';
import { matchesBarcodeExactly, matchesBarcodeSearch, normalizeBarcode } from './barcodeText';

describe('normalizeBarcode', () => {
  it.each<[unknown, string]>([
    ['  ABC-123 ', 'abc-123'],
    ['8991002', '8991002'],
    [8991002, ''],
    [null, ''],
    [undefined, ''],
    ['   ', ''],
  ])('%j → %j', (value, expected) => {
    expect(normalizeBarcode(value)).toBe(expected);
  });
});

describe('barcode matching', () => {
  const product = { barcode: ' 8991002101234 ' };
  const skus = [{ barcode: 'KOPI-L' }, { barcode: null }, { barcode: 'kopi-m ' }];

  it.each<[string, unknown, boolean, boolean]>([
    // [label, query, search, exact]
    ['product barcode exactly', '8991002101234', true, true],
    ['part of the product barcode', '1002', true, false],
    ['SKU barcode in other case', 'kopi-l', true, true],
    ['SKU barcode with blanks', '  KOPI-M  ', true, true],
    ['shared prefix of SKUs', 'kopi', true, false],
    ['no match', 'teh', false, false],
    ['empty query', '', false, false],
    ['blank query', '   ', false, false],
    ['non-text query', 8991002101234, false, false],
  ])('%s', (_label, query, search, exact) => {
    expect(matchesBarcodeSearch(product, skus, query)).toBe(search);
    expect(matchesBarcodeExactly(product, skus, query)).toBe(exact);
  });

  it('works without a product barcode or SKUs', () => {
    expect(matchesBarcodeSearch({}, undefined, 'x')).toBe(false);
    expect(matchesBarcodeExactly(null, [{ barcode: 'X1' }], 'x1')).toBe(true);
  });
});
