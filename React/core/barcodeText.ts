// Barcode text matching of the scanner and the search fields.

export interface HasBarcode {
  barcode?: string | null;
}

/** Trimmed and lower-cased; the empty text for anything that is not a text. */
export function normalizeBarcode(value: unknown): string {
  return typeof value === 'string' ? value.trim().toLowerCase() : '';
}

function barcodesOf(product: HasBarcode | null | undefined, skus: readonly HasBarcode[] | null | undefined): string[] {
  const all = [product?.barcode, ...(skus ?? []).map((sku) => sku?.barcode)];
  return all.map(normalizeBarcode).filter((code) => code !== '');
}

/** The product's or any SKU's barcode contains the query. */
export function matchesBarcodeSearch(
  product: HasBarcode | null | undefined,
  skus: readonly HasBarcode[] | null | undefined,
  query: unknown,
): boolean {
  const q = normalizeBarcode(query);
  if (q === '') return false;
  return barcodesOf(product, skus).some((code) => code.includes(q));
}

/** The product's or any SKU's barcode equals the code. */
export function matchesBarcodeExactly(
  product: HasBarcode | null | undefined,
  skus: readonly HasBarcode[] | null | undefined,
  code: unknown,
): boolean {
  const c = normalizeBarcode(code);
  if (c === '') return false;
  return barcodesOf(product, skus).some((candidate) => candidate === c);
}
