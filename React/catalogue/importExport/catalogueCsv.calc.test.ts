// The catalogue's CSV files and a spreadsheet program: files Calc writes are read as their
// cells, and the files the page saves open in Calc with the same cells.
import { describe, expect, it } from 'vitest';
import { capturedFiles, csvFileShape, csvWrittenByCalc, findCalc, openInCalc } from '../../test/libreOffice';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { suppliersCsv } from '../suppliers/supplierCsv';
import { saveCsv } from '../../core/files/csv';
import { exportCategoriesCsv, exportProductsCsv } from './catalogueCsvExport';
import { parseProductCsv } from './productCsvParse';

const calc = findCalc();

const SHEET = [
  ['Product_Name', 'Price', 'Stock', 'Category', 'Description', 'Variant_Group', 'Variant_Value'],
  ['Kopi "Tubruk"', '15000', '3', 'Minuman; Panas', 'Hitam, pekat\nTanpa gula', '', ''],
  ['Kaos', '50000', '2', 'Pakaian', '', 'Size,Colour', 'S,Dark Red'],
  ['Kaos', '55000', '1', 'Pakaian', '', 'Size,Colour', 'M,Dark Red'],
];

describe('catalogue files and LibreOffice Calc', () => {
  it.each([
    ['commas', ',' as const, ''],
    ['";" with a byte-order mark and CR LF line ends', ';' as const, '\uFEFF'],
  ])('reads a product file Calc wrote with %s as the cells of the sheet', (_case, separator, prefix) => {
    expect(calc, 'LibreOffice Calc (Debian libreoffice-calc-nogui) must be installed').not.toBeNull();
    let text = prefix + csvWrittenByCalc(calc!, SHEET, separator);
    // As a Windows spreadsheet ends its lines; line breaks inside quoted cells stay as written.
    if (separator === ';') text = text.replace(/\n(?=[^"]*(?:"[^"]*"[^"]*)*$)/g, '\r\n');
    expect(text.includes('\r\n')).toBe(separator === ';');
    const result = parseProductCsv(text, { baseProducts: [], skus: [] });
    expect(result.errors).toEqual([]);
    expect(result.rows.map((row) => [row.product_name, row.price, row.stock, row.category, row.description, row.variant_group, row.variant_value])).toEqual([
      ['Kopi "Tubruk"', 15000, 3, 'Minuman; Panas', 'Hitam, pekat\nTanpa gula', '', ''],
      ['Kaos', 50000, 2, 'Pakaian', '', 'Size,Colour', 'S,Dark Red'],
      ['Kaos', 55000, 1, 'Pakaian', '', 'Size,Colour', 'M,Dark Red'],
    ]);
    expect(result.insertCount).toBe(3);
  });

  it('opens the product, category and supplier exports with every cell as the page wrote it', () => {
    expect(calc, 'LibreOffice Calc (Debian libreoffice-calc-nogui) must be installed').not.toBeNull();
    const products: BaseProduct[] = [
      { id: 'P-1', name: '=1+1', category: 'C-1', description: 'Hitam, "pekat"\nPanas', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [], image_url_1: 'media_P-1' },
    ];
    const skus: ProductSku[] = [
      { id: 'P-1_default', productId: 'P-1', variantKey: 'default', variantLabel: '', barcode: '899001', price: 12500.5, cost: -3, stock: 4, supplierId: 'SUP-1', isActive: true, isUnlimited: false },
    ];
    const files = capturedFiles(() => {
      exportProductsCsv(products, skus, [{ id: 'C-1', name: '@Minuman' }], [{ id: 'SUP-1', name: 'PT "Maju"' }]);
      exportCategoriesCsv([{ id: 'C-1', name: '@Minuman' }]);
      saveCsv({ filename: 'suppliers.csv', csv: suppliersCsv([{ id: 'SUP-1', name: 'PT "Maju"', phone: '+62 812', address: 'Jl. A, 1\nBandung', notes: '-', createdAt: new Date(2026, 0, 2, 3, 4, 5).getTime() }]) });
    });
    expect(files.map((file) => file.name)).toEqual([expect.stringMatching(/^Morvel_Products_\d{4}-\d\d-\d\d\.csv$/), expect.stringMatching(/^Morvel_Categories_/), 'suppliers.csv']);
    for (const file of files) expect(csvFileShape(file.bytes)).toEqual({ byteOrderMark: true, carriageReturns: false, endsWithLineFeed: false });
    const sheets = openInCalc(calc!, files);
    const text = (name: string) => sheets[name].map((row) => row.map((cell) => cell.text));
    expect(text(files[0].name)).toEqual([
      ['product_name', 'sku', 'product_barcode', 'variant_barcode', 'price', 'variant_price', 'cost', 'stock', 'category', 'supplier', 'variant_group', 'variant_value', 'is_active', 'description', 'image_url_1', 'image_url_2', 'image_url_3', 'image_url_4', 'image_url_5'],
      ["'=1+1", 'P-1_default', '899001', '', '12500.5', '', '-3', '4', "'@Minuman", 'PT "Maju"', '', '', 'TRUE', 'Hitam, "pekat"\nPanas', 'media_P-1'],
    ]);
    expect(sheets[files[0].name][1].map((cell) => cell.type).slice(4, 8)).toEqual(['float', '', 'float', 'float']);
    expect(text(files[1].name)).toEqual([['category_id', 'category_name'], ['C-1', "'@Minuman"]]);
    expect(text('suppliers.csv')).toEqual([
      ['name', 'phone', 'address', 'notes', 'created_at'],
      ['PT "Maju"', "'+62 812", 'Jl. A, 1\nBandung', "'-", '2026-01-02T03:04:05'],
    ]);
    expect(Object.values(sheets).flat(2).filter((cell) => cell.formula !== null)).toEqual([]);
  });
});
