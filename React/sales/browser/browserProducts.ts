// The product browser's list: every product joined with its SKUs once per change of the
// catalogue, then filtered by category and search text, sorted and paged. The joining and
// ordering are the expensive part and do not depend on what the cashier types.
import { normalizeBarcode } from '../../core/barcodeText';
import { isSkuAvailable } from '../../core/stock';
import type { BaseProduct, ProductSku } from '../../storage/types';

export const PRODUCTS_PER_PAGE = 40;

export type BrowserSort = 'default' | 'name-asc' | 'name-desc' | 'price-asc' | 'price-desc' | 'newest';
export const BROWSER_SORTS: readonly BrowserSort[] = ['default', 'name-asc', 'name-desc', 'price-asc', 'price-desc', 'newest'];

/** A product as the browser shows it. */
export interface BrowserProduct extends BaseProduct {
  /** All its SKUs, active or not. */
  skus: ProductSku[];
  /** Its active SKUs. */
  skuCount: number;
  minPrice: number;
  maxPrice: number;
  totalStock: number;
  isUnlimited: boolean;
  /** Some SKU can be sold. */
  available: boolean;
}

interface IndexedProduct {
  product: BrowserProduct;
  /** Lower-cased name, for the search. */
  nameKey: string;
  /** The product's own barcode and those of its active SKUs, normalised, non-empty. */
  barcodes: string[];
}

/** The catalogue joined once: products in the browser's order with their search keys. */
export interface BrowserCatalogue {
  entries: IndexedProduct[];
}

const collators = new Map<string, Intl.Collator>();
function collatorFor(locale: string): Intl.Collator {
  let collator = collators.get(locale);
  if (!collator) {
    collator = new Intl.Collator(locale === 'en' ? 'en' : 'id');
    collators.set(locale, collator);
  }
  return collator;
}

const ownBarcode = (product: BaseProduct): unknown => (product as { barcode?: unknown }).barcode;

function joinProduct(product: BaseProduct, skus: ProductSku[]): IndexedProduct {
  let skuCount = 0;
  let minPrice = Infinity;
  let maxPrice = 0;
  let totalStock = 0;
  let unlimited = product.isUnlimited === true;
  const barcodes: string[] = [];
  const own = normalizeBarcode(ownBarcode(product));
  if (own) barcodes.push(own);
  for (const sku of skus) {
    const stock = Number(sku.stock);
    if (Number.isFinite(stock)) totalStock += stock;
    if (sku.isUnlimited === true) unlimited = true;
    if (sku.isActive === false) continue;
    skuCount += 1;
    const price = Number(sku.price);
    if (price > 0) {
      if (price < minPrice) minPrice = price;
      if (price > maxPrice) maxPrice = price;
    }
    const code = normalizeBarcode(sku.barcode);
    if (code) barcodes.push(code);
  }
  const joined: BrowserProduct = {
    ...product,
    skus,
    skuCount,
    minPrice: minPrice === Infinity ? 0 : minPrice,
    maxPrice,
    totalStock,
    isUnlimited: unlimited,
    available: skus.some(isSkuAvailable),
  };
  return { product: joined, nameKey: String(product.name ?? '').toLowerCase(), barcodes };
}

/** Joins products and SKUs and orders them: featured first, then sellable, then by name. */
export function buildCatalogue(products: readonly BaseProduct[], skus: readonly ProductSku[], locale = 'id'): BrowserCatalogue {
  const byProduct = new Map<string, ProductSku[]>();
  for (const sku of skus) {
    const list = byProduct.get(sku.productId);
    if (list) list.push(sku);
    else byProduct.set(sku.productId, [sku]);
  }
  const entries = products.map((product) => joinProduct(product, byProduct.get(product.id) ?? []));
  const collator = collatorFor(locale);
  entries.sort(
    (a, b) =>
      Number(b.product.isFeature === true) - Number(a.product.isFeature === true) ||
      Number(b.product.available) - Number(a.product.available) ||
      collator.compare(a.product.name ?? '', b.product.name ?? ''),
  );
  return { entries };
}

/** The products of a category ("all" keeps all) whose name or a barcode contains the search text. */
export function filterCatalogue(catalogue: BrowserCatalogue, categoryId: string, searchQuery: string): BrowserProduct[] {
  const query = searchQuery.trim().toLowerCase();
  const result: BrowserProduct[] = [];
  for (const entry of catalogue.entries) {
    if (categoryId !== 'all' && entry.product.category !== categoryId) continue;
    if (query !== '' && !entry.nameKey.includes(query) && !entry.barcodes.some((code) => code.includes(query))) continue;
    result.push(entry.product);
  }
  return result;
}

export interface SortOptions {
  inStockOnly: boolean;
  sort: BrowserSort;
  locale?: string;
}

/** The in-stock filter and the chosen sort applied to the filtered list. */
export function sortProducts(filtered: readonly BrowserProduct[], { inStockOnly, sort, locale = 'id' }: SortOptions): BrowserProduct[] {
  const collator = collatorFor(locale);
  const byName = (a: BrowserProduct, b: BrowserProduct) => collator.compare(a.name ?? '', b.name ?? '');
  let list: BrowserProduct[];
  if (inStockOnly) {
    list = filtered.filter((product) => product.isUnlimited || product.totalStock > 0);
  } else {
    list = [...filtered].sort((a, b) => Number(b.isFeature === true) - Number(a.isFeature === true) || byName(a, b));
  }
  const price = (product: BrowserProduct) => product.minPrice || 0;
  switch (sort) {
    case 'name-asc':
      return list.sort(byName);
    case 'name-desc':
      return list.sort((a, b) => byName(b, a));
    case 'price-asc':
      return list.sort((a, b) => price(a) - price(b));
    case 'price-desc':
      return list.sort((a, b) => price(b) - price(a));
    case 'newest':
      return list.sort((a, b) => (b.createdAt ?? 0) - (a.createdAt ?? 0));
    default:
      return list;
  }
}

export const pageCount = (total: number, perPage = PRODUCTS_PER_PAGE): number => Math.max(1, Math.ceil(total / perPage));

/** One page of the list; a page past the end gives the last page. */
export function pageOf<T>(list: readonly T[], page: number, perPage = PRODUCTS_PER_PAGE): T[] {
  const last = pageCount(list.length, perPage);
  const current = Math.min(Math.max(1, Math.floor(page) || 1), last);
  return list.slice((current - 1) * perPage, current * perPage);
}

/**
 * The page buttons: the first and last page, the current page and its neighbours, and "..."
 * where pages are left out.
 */
export function pageButtons(current: number, total: number): (number | '...')[] {
  if (total <= 1) return [1];
  const shown = new Set([1, total, current - 1, current, current + 1].filter((page) => page >= 1 && page <= total));
  const pages = [...shown].sort((a, b) => a - b);
  const buttons: (number | '...')[] = [];
  pages.forEach((page, index) => {
    if (index > 0 && page - pages[index - 1] > 1) buttons.push('...');
    buttons.push(page);
  });
  return buttons;
}

/** The list is empty only because of the in-stock filter. */
export function allOutOfStock(filtered: readonly BrowserProduct[], sorted: readonly BrowserProduct[], inStockOnly: boolean): boolean {
  return inStockOnly && filtered.length > 0 && sorted.length === 0;
}
