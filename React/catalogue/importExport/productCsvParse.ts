// Checking an imported product file: every row read and checked, the rows grouped into
// products by name, each row counted as an update (its SKU id or a barcode matches a stored
// SKU) or an insert. Rows reaching one stored SKU update it in file order, the last winning;
// new rows that would make one SKU of a new product are refused rather than silently merged.
import { buildVariantKey } from '../../core/catalogue/skuIdentity';
import { readNumberCell } from '../../core/files/numberCell';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { cellOf, type CsvTable, type ImportError, missingColumn, readCsvTable } from './csvTable';

export interface ProductCsvRow {
  rowNumber: number;
  product_name: string;
  sku: string;
  product_barcode: string;
  variant_barcode: string;
  barcode: string;
  price: number;
  variant_price?: number;
  cost: number;
  stock: number;
  category: string;
  supplier: string;
  variant_group: string;
  variant_value: string;
  is_active: boolean;
  description: string;
  image_url_1: string;
  image_url_2: string;
  image_url_3: string;
  image_url_4: string;
  image_url_5: string;
}

export interface ProductParseResult {
  rows: ProductCsvRow[];
  errors: ImportError[];
  insertCount: number;
  updateCount: number;
}

export interface CatalogueLists {
  baseProducts: readonly BaseProduct[];
  skus: readonly ProductSku[];
}

export type BarcodeMode = 'product' | 'variant' | 'none';

const REQUIRED = ['product_name', 'price', 'stock'] as const;

export const productKey = (name: string): string => name.trim().toLowerCase();
export const listOf = (text: string): string[] => text.split(',').map((part) => part.trim()).filter((part) => part !== '');

// Price and stock read an empty cell as 0, cost an empty cell as 0, variant_price an empty
// cell as absent; any other cell must be a finite decimal number.
const numberOr0 = (text: string): number | null => (text === '' ? 0 : readNumberCell(text));

function readRow(table: CsvTable, rowNumber: number, cells: readonly string[]): { row: ProductCsvRow; errors: ImportError[] } {
  const cell = (column: string) => cellOf(table, cells, column);
  const errors: ImportError[] = [];
  const fail = (column: string, message: string) => errors.push({ row: rowNumber, column, message });
  const priceText = cell('price');
  const variantPriceText = cell('variant_price');
  const stockText = cell('stock');
  const costText = cell('cost');
  const price = numberOr0(priceText);
  const variantPrice = variantPriceText === '' ? undefined : readNumberCell(variantPriceText);
  const stock = numberOr0(stockText);
  const cost = numberOr0(costText);
  const name = cell('product_name');
  if (name === '') fail('product_name', 'Product name is required');
  if (variantPriceText === '' && (price === null || price < 0)) fail('price', `Invalid price: "${priceText}"`);
  if (variantPrice === null || (variantPrice !== undefined && variantPrice < 0)) fail('variant_price', `Invalid variant_price: "${variantPriceText}"`);
  if (stock === null || stock < 0) fail('stock', `Invalid stock: "${stockText}"`);
  if (cost === null) fail('cost', `Invalid cost: "${costText}"`);
  const groups = listOf(cell('variant_group'));
  const values = listOf(cell('variant_value'));
  if ((groups.length > 0 || values.length > 0) && groups.length !== values.length) {
    fail('variant_group/variant_value', `Variant mismatch: ${groups.length} group(s) but ${values.length} value(s)`);
  }
  const image1 = cell('image_url_1') || cell('image_url') || cell('imageurl') || cell('image');
  const row: ProductCsvRow = {
    rowNumber,
    product_name: name,
    sku: cell('sku'),
    product_barcode: cell('product_barcode'),
    variant_barcode: table.columns.has('variant_barcode') ? cell('variant_barcode') : cell('barcode'),
    barcode: cell('barcode'),
    price: price ?? 0,
    cost: cost ?? 0,
    stock: stock ?? 0,
    category: cell('category'),
    supplier: cell('supplier'),
    variant_group: cell('variant_group'),
    variant_value: cell('variant_value'),
    is_active: cell('is_active').toUpperCase() !== 'FALSE',
    description: cell('description'),
    image_url_1: image1,
    image_url_2: cell('image_url_2'),
    image_url_3: cell('image_url_3'),
    image_url_4: cell('image_url_4'),
    image_url_5: cell('image_url_5'),
  };
  if (typeof variantPrice === 'number' && variantPrice >= 0) row.variant_price = variantPrice;
  return { row, errors };
}

/** Rows by product name (trimmed, ignoring case), in order of first appearance. */
export function groupByProduct<T extends { product_name: string }>(rows: readonly T[]): T[][] {
  const groups = new Map<string, T[]>();
  for (const row of rows) {
    const key = productKey(row.product_name);
    const group = groups.get(key);
    if (group) group.push(row);
    else groups.set(key, [row]);
  }
  return [...groups.values()];
}

export const isVariantGroup = (group: readonly ProductCsvRow[]): boolean => group.length > 1 || group[0]?.variant_group !== '';

export function detectProductBarcodeMode(group: readonly ProductCsvRow[]): BarcodeMode {
  if (!isVariantGroup(group)) return 'product';
  if (group.some((row) => row.product_barcode !== '' || row.variant_barcode !== '')) return 'none';
  return new Set(group.map((row) => row.barcode).filter((code) => code !== '')).size <= 1 ? 'product' : 'variant';
}

export function rowBarcode(row: ProductCsvRow, variant: boolean, mode: BarcodeMode): string {
  if (variant) return row.variant_barcode || (mode === 'variant' ? row.barcode : '');
  return row.product_barcode || row.variant_barcode || row.barcode;
}

export function candidateBarcodes(row: ProductCsvRow, variant: boolean, mode: BarcodeMode): string[] {
  const codes = variant ? [row.variant_barcode, mode === 'variant' ? row.barcode : ''] : [row.product_barcode, row.variant_barcode, row.barcode];
  return [...new Set(codes.filter((code) => code !== ''))];
}

/** The stored SKU a row updates: by its SKU id, else by the first candidate barcode stored. */
export function matchStoredSku(row: ProductCsvRow, candidates: readonly string[], byId: ReadonlyMap<string, ProductSku>, byBarcode: ReadonlyMap<string, ProductSku>): ProductSku | undefined {
  if (row.sku !== '' && byId.has(row.sku)) return byId.get(row.sku);
  for (const code of candidates) {
    const found = byBarcode.get(code);
    if (found) return found;
  }
  return undefined;
}

export function indexSkus(skus: readonly ProductSku[]): { byId: Map<string, ProductSku>; byBarcode: Map<string, ProductSku> } {
  const byId = new Map<string, ProductSku>();
  const byBarcode = new Map<string, ProductSku>();
  for (const sku of skus) {
    byId.set(sku.id, sku);
    if (sku.barcode && !byBarcode.has(sku.barcode)) byBarcode.set(sku.barcode, sku);
  }
  return { byId, byBarcode };
}

/** The variant key a new product's row gets (as the import builds its SKU drafts). */
export function draftKey(row: ProductCsvRow, productHasVariants: boolean): string {
  const values = listOf(row.variant_value);
  return productHasVariants && values.length > 0 ? buildVariantKey(values) : 'default';
}

/** The check as steps: it pauses (yields) after each row, so a caller may let the event loop in. */
function* checkSteps(text: string, lists: CatalogueLists): Generator<void, ProductParseResult> {
  const table = readCsvTable(text);
  if (!('columns' in table)) return { rows: [], errors: [table], insertCount: 0, updateCount: 0 };
  const missing = REQUIRED.filter((column) => !table.columns.has(column)).map(missingColumn);
  if (missing.length > 0) return { rows: [], errors: missing, insertCount: 0, updateCount: 0 };

  const rows: ProductCsvRow[] = [];
  const errors: ImportError[] = [];
  const seenSkus = new Set<string>();
  for (const { rowNumber, cells } of table.rows) {
    if (cells.every((cell) => cell.trim() === '')) continue;
    const read = readRow(table, rowNumber, cells);
    if (read.row.sku !== '') {
      if (seenSkus.has(read.row.sku)) read.errors.push({ row: rowNumber, column: 'sku', message: `Duplicate SKU in file: "${read.row.sku}"` });
      seenSkus.add(read.row.sku);
    }
    errors.push(...read.errors);
    rows.push(read.row);
    yield;
  }

  const { byId, byBarcode } = indexSkus(lists.skus);
  const seenBarcodes = new Set<string>();
  let insertCount = 0;
  let updateCount = 0;
  for (const group of groupByProduct(rows.filter((row) => row.product_name !== ''))) {
    const variant = isVariantGroup(group);
    const mode = detectProductBarcodeMode(group);
    const unmatched: ProductCsvRow[] = [];
    for (const row of group) {
      const code = rowBarcode(row, variant, mode);
      if (code !== '') {
        if (seenBarcodes.has(code)) errors.push({ row: row.rowNumber, column: 'variant_barcode', message: `Duplicate barcode in file: "${code}"` });
        seenBarcodes.add(code);
      }
      if (matchStoredSku(row, candidateBarcodes(row, variant, mode), byId, byBarcode)) {
        updateCount += 1;
      } else {
        insertCount += 1;
        unmatched.push(row);
      }
      yield;
    }
    // A new product's rows become SKUs keyed by their variant values: two rows with one key
    // would be one SKU, the later silently replacing the earlier.
    const newHasVariants = unmatched.length > 1 || (unmatched[0]?.variant_group ?? '') !== '';
    const keys = new Set<string>();
    for (const row of unmatched) {
      const key = draftKey(row, newHasVariants);
      if (keys.has(key)) {
        errors.push({ row: row.rowNumber, column: 'variant_value', message: `Duplicate variant in file: "${row.product_name}" ${key === 'default' ? 'without variant values' : `"${row.variant_value}"`}` });
      }
      keys.add(key);
    }
  }
  return { rows, errors, insertCount, updateCount };
}

export function parseProductCsv(text: string, lists: CatalogueLists): ProductParseResult {
  const steps = checkSteps(text, lists);
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
  }
}

/** The same check, letting the event loop in every `sliceMs` so a large file keeps the screen answering. */
export async function checkProductCsv(text: string, lists: CatalogueLists, sliceMs = 12): Promise<ProductParseResult> {
  const steps = checkSteps(text, lists);
  let sliceStart = performance.now();
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
    if (performance.now() - sliceStart >= sliceMs) {
      await new Promise<void>((resolve) => setTimeout(resolve, 0));
      sliceStart = performance.now();
    }
  }
}
