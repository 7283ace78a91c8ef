import { beforeEach, describe, expect, it } from 'vitest';
import { freshRecords, quietStorageLogs, sqliteRows } from '../../test/recordModules';
import type { StockOpnameItem, StockOpnameSession } from '../types';
import { isPlainLine, jsonTextInSlices } from './stockTakeWholeWrite';

beforeEach(() => {
  quietStorageLogs();
});

const line = (index: number, fields: Partial<StockOpnameItem> = {}): StockOpnameItem => ({
  skuId: `P-${index}_default`, productId: `P-${index}`, productName: `Barang ${index}`, variantLabel: '', barcode: `B${index}`, isActive: true, systemStock: index % 7, actualStock: null, ...fields,
});
const session = (items: StockOpnameItem[]): StockOpnameSession => ({ id: 'S-1', status: 'in_progress', items, createdAt: 1_700_000_000_000, createdBy: 'Sari' });

describe('the JSON text written in slices', () => {
  it.each([0, 1, 3, 4, 7])('is the text of the whole list for %i lines', async (count) => {
    const items = Array.from({ length: count }, (_, index) => line(index, { productName: `"${index}"\n` }));
    expect(await jsonTextInSlices(items, undefined, 3)).toBe(JSON.stringify(items));
    expect(await jsonTextInSlices(items, (item) => [item.skuId], 3)).toBe(JSON.stringify(items.map((item) => [item.skuId])));
  });
});

describe('a whole stock take session stored on the shell database', () => {
  const plain: [string, StockOpnameItem[]][] = [
    ['plain lines in their order', Array.from({ length: 5_000 }, (_, index) => line(index))],
    [
      'awkward texts, variants, counts and inactive lines',
      [
        line(1, { productName: 'Kopi "Susu" \\ C:\\ /x\n\t\u0001\u2028', variantLabel: 'Besar / 1 L', barcode: '' }),
        line(2, { skuId: 'P-2_merah_xl', productName: 'Kaos 😀 é 漢字', variantLabel: 'Merah, XL', isActive: false, actualStock: 0 }),
        line(3, { skuId: 'P-3_default_', actualStock: 12, systemStock: 0 }),
        line(4, { skuId: 'P-4', productName: '', systemStock: -3, actualStock: 9_007_199_254_740_991 }),
      ],
    ],
  ];
  it.each(plain)('sends %s as their values and stores the text the page would write', async (_, items) => {
    const r = await freshRecords('sqlite');
    await r.stockTake.saveStockOpnameChanges(session(items), null);
    const writes = r.fake!.calls.filter((call) => call.method === 'sqliteExec' && call.text.includes('stock_opname_sessions'));
    expect(writes).toHaveLength(1);
    expect(writes[0].text).toContain('json_each(?)');
    // Neither the keys nor a default SKU id travel.
    expect(writes[0].paramsJson).not.toContain('productName');
    expect(writes[0].paramsJson).not.toContain(items[0].skuId);
    const [row] = sqliteRows(r, 'stock_opname_sessions');
    expect(row.items).toBe(JSON.stringify(items));
    expect(await r.stockTake.getStockOpnameSessionById('S-1')).toEqual(session(items));
  });

  const other: [string, StockOpnameItem][] = [
    ['a fractional stock', line(1, { systemStock: 2.5 })],
    ['a negative zero', line(1, { actualStock: -0 })],
    ['an unpaired surrogate', line(1, { productName: 'Kopi \ud83d' })],
    ['a NUL', line(1, { barcode: '89\u00009' })],
    ['a field left out', (({ barcode: _, ...rest }) => rest as StockOpnameItem)(line(1))],
    ['a field more', { ...line(1), note: 'x' } as StockOpnameItem],
    ['fields in another order', (({ skuId, ...rest }) => ({ ...rest, skuId }) as StockOpnameItem)(line(1))],
  ];
  it.each(other)('stores a line with %s as its whole text', async (_, odd) => {
    expect(isPlainLine(odd)).toBe(false);
    const r = await freshRecords('sqlite');
    const items = [line(0), odd, line(2)];
    await r.stockTake.saveStockOpnameChanges(session(items), null);
    expect(r.fake!.calls.some((call) => call.text.includes('json_each(?)'))).toBe(false);
    const [row] = sqliteRows(r, 'stock_opname_sessions');
    expect(row.items).toBe(JSON.stringify(items));
  });

  it('stores the whole text when the database refuses the values', async () => {
    const r = await freshRecords('sqlite');
    r.fake!.intercept((call) => (call.text.includes('json_each(?)') ? JSON.stringify({ success: false, error: 'no such function: json_each' }) : undefined));
    const items = [line(0), line(1, { actualStock: 4 })];
    await r.stockTake.saveStockOpnameChanges(session(items), null);
    expect(await r.stockTake.getStockOpnameSessionById('S-1')).toEqual(session(items));
  });
});
