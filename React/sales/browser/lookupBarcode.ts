// Resolves a scanned or typed code to a SKU or a product, and either puts it in the cart or
// shows it in the product browser.
import { normalizeBarcode } from '../../core/barcodeText';
import type { BarcodeLookupResult } from '../../core/keyboard/wedgeToast';
import type { BaseProduct, ProductSku } from '../../storage/types';
import type { ToastType } from '../../core/sale/saleContext';

export interface BarcodeLookupDeps {
  skus: readonly ProductSku[];
  products: readonly BaseProduct[];
  /** The browser shows what was found instead of adding it (unless the caller forces adding). */
  preferSearch: boolean;
  locale: string;
  addToCart(sku: ProductSku, product: BaseProduct): void;
  setSearchQuery(query: string): void;
  openVariantPicker(product: BaseProduct, skus: ProductSku[]): void;
  notify(message: string, type: ToastType): void;
}

/** The GS1 check digit of the digits before it. */
function gs1CheckDigit(digits: string): number {
  let sum = 0;
  // From the right, the digit next to the check digit weighs 3, the next 1, and so on.
  for (let i = digits.length - 1, weight = 3; i >= 0; i -= 1, weight = 4 - weight) sum += Number(digits[i]) * weight;
  return (10 - (sum % 10)) % 10;
}

/**
 * For a full EAN-13 or EAN-8 whose check digit is right, the code without it: a label printed
 * for a stored 12- or 7-digit code carries the check digit the scanner then reads back.
 */
export function withoutCheckDigit(key: string): string | null {
  if (!/^\d+$/.test(key) || (key.length !== 13 && key.length !== 8)) return null;
  const body = key.slice(0, -1);
  return gs1CheckDigit(body) === Number(key[key.length - 1]) ? body : null;
}

const ownBarcode = (product: BaseProduct): string => normalizeBarcode((product as { barcode?: unknown }).barcode);

function inactiveText(name: string, locale: string): string {
  return locale === 'en' ? `Product "${name}" is inactive` : `Produk "${name}" nonaktif`;
}

type StepResult = BarcodeLookupResult | 'continue';

function lookupKey(key: string, search: boolean, deps: BarcodeLookupDeps): StepResult {
  const { skus, products } = deps;
  const sku = skus.find((candidate) => candidate.isActive !== false && normalizeBarcode(candidate.barcode) === key);
  if (sku) {
    const product = products.find((candidate) => candidate.id === sku.productId);
    if (product) {
      if (product.isActive === false) {
        deps.notify(inactiveText(product.name, deps.locale), 'error');
        return false;
      }
      if (search) {
        deps.setSearchQuery(key);
        return 'searched';
      }
      deps.addToCart(sku, product);
      return 'added';
    }
  }

  const withCode = new Set<string>();
  for (const candidate of skus) {
    if (candidate.isActive !== false && normalizeBarcode(candidate.barcode) === key) withCode.add(candidate.productId);
  }
  const product = products.find((candidate) => candidate.isActive !== false && (ownBarcode(candidate) === key || withCode.has(candidate.id)));
  if (!product) return 'continue';
  if (search) {
    deps.setSearchQuery(key);
    return 'searched';
  }
  const active = skus.filter((candidate) => candidate.productId === product.id && candidate.isActive !== false);
  if (active.length === 1) {
    deps.addToCart(active[0], product);
    return 'added';
  }
  if (active.length > 1) {
    deps.openVariantPicker(product, active);
    return 'added';
  }
  return 'continue';
}

/**
 * "added" when the code went to the cart (or opened the variant picker), "searched" when it
 * became the search text, false when nothing matched or the product is inactive.
 */
export function lookupBarcode(code: string, forceAdd: boolean, deps: BarcodeLookupDeps): BarcodeLookupResult {
  const key = normalizeBarcode(code);
  if (key === '') return false;
  const search = !forceAdd && deps.preferSearch;
  const exact = lookupKey(key, search, deps);
  if (exact !== 'continue') return exact;
  const shorter = withoutCheckDigit(key);
  if (shorter === null) return false;
  const result = lookupKey(shorter, search, deps);
  return result === 'continue' ? false : result;
}
