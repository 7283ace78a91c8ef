// The inventory's row summary of each product, and its search, category filter and sorts.
import { normalizeBarcode } from '../../core/barcodeText';
import { DEFAULT_VARIANT_KEY } from '../../core/catalogue/skuIdentity';
import type { BaseProduct, ProductSku, VariantGroup } from '../../storage/types';

export interface ProductRow {
  id: string;
  name: string;
  category: string;
  image_url_1?: string | null;
  isActive: boolean;
  isFeature: boolean;
  onlineVisible: boolean;
  createdAt?: number;
  updatedAt?: number;
  hasVariants: boolean | number;
  variantGroups: VariantGroup[];
  stock: number;
  isUnlimited: boolean;
  price: number;
  barcode?: string | null;
  variantCount: number;
  /** Normalised barcodes of the product's active SKUs (and the row's own), for the search. */
  searchBarcodes: string[];
}

export const PRODUCT_SORTS = ['latest', 'oldest', 'stock-desc', 'stock-asc', 'name-asc', 'name-desc'] as const;
export type ProductSort = (typeof PRODUCT_SORTS)[number];

export function groupSkusByProduct(skus: readonly ProductSku[]): Map<string, ProductSku[]> {
  const map = new Map<string, ProductSku[]>();
  for (const sku of skus) {
    const list = map.get(sku.productId);
    if (list) list.push(sku);
    else map.set(sku.productId, [sku]);
  }
  return map;
}

export function defaultSkuOf(skus: readonly ProductSku[]): ProductSku | undefined {
  return skus.find((sku) => sku.variantKey === DEFAULT_VARIANT_KEY) ?? skus[0];
}

export function summarizeProduct(product: BaseProduct, skus: readonly ProductSku[]): ProductRow {
  const variants = Boolean(product.hasVariants);
  const fallback = defaultSkuOf(skus);
  let stock = 0;
  for (const sku of skus) stock += Number(sku.stock) || 0;
  const activePrices = skus.filter((sku) => sku.isActive !== false && sku.price > 0).map((sku) => sku.price);
  const searchBarcodes: string[] = [];
  for (const sku of skus) {
    const code = normalizeBarcode(sku.barcode);
    if (code !== '' && sku.isActive !== false) searchBarcodes.push(code);
  }
  const barcode = variants ? undefined : fallback?.barcode;
  const own = normalizeBarcode(barcode);
  if (own !== '' && !searchBarcodes.includes(own)) searchBarcodes.push(own);
  return {
    id: product.id,
    name: product.name,
    category: product.category,
    image_url_1: product.image_url_1,
    isActive: product.isActive,
    isFeature: product.isFeature,
    onlineVisible: typeof product.onlineVisible === 'boolean' ? product.onlineVisible : true,
    createdAt: product.createdAt,
    updatedAt: product.updatedAt,
    hasVariants: product.hasVariants,
    variantGroups: product.variantGroups ?? [],
    stock,
    isUnlimited: variants ? skus.some((sku) => sku.isUnlimited === true) : (fallback?.isUnlimited ?? product.isUnlimited ?? false) === true,
    price: variants ? (activePrices.length > 0 ? Math.min(...activePrices) : 0) : (fallback?.price ?? 0),
    barcode,
    variantCount: skus.length,
    searchBarcodes,
  };
}

export function summarizeProducts(products: readonly BaseProduct[], skus: readonly ProductSku[]): ProductRow[] {
  const byProduct = groupSkusByProduct(skus);
  return products.map((product) => summarizeProduct(product, byProduct.get(product.id) ?? []));
}

/** Rows whose name contains the search, or one of whose barcodes does, within the category. */
export function filterRows(rows: readonly ProductRow[], search: string, category: string): ProductRow[] {
  const name = search.toLowerCase();
  const code = normalizeBarcode(search);
  return rows.filter((row) => {
    if (category !== 'all' && row.category !== category) return false;
    if (search === '') return true;
    if (row.name.toLowerCase().includes(name)) return true;
    return code !== '' && row.searchBarcodes.some((barcode) => barcode.includes(code));
  });
}

const stockKey = (row: ProductRow): number => (row.isUnlimited ? Number.POSITIVE_INFINITY : row.stock);

function compareBy(sort: ProductSort): (a: ProductRow, b: ProductRow) => number {
  switch (sort) {
    case 'oldest':
      return (a, b) => (a.createdAt ?? 0) - (b.createdAt ?? 0);
    case 'name-asc':
      return (a, b) => a.name.localeCompare(b.name);
    case 'name-desc':
      return (a, b) => b.name.localeCompare(a.name);
    case 'stock-desc':
      return (a, b) => (stockKey(a) === stockKey(b) ? 0 : stockKey(b) > stockKey(a) ? 1 : -1);
    case 'stock-asc':
      return (a, b) => (stockKey(a) === stockKey(b) ? 0 : stockKey(a) > stockKey(b) ? 1 : -1);
    case 'latest':
    default:
      return (a, b) => (b.createdAt ?? 0) - (a.createdAt ?? 0);
  }
}

/** Featured rows first, then by the sort key. */
export function sortRows(rows: readonly ProductRow[], sort: ProductSort): ProductRow[] {
  const by = compareBy(sort);
  return [...rows].sort((a, b) => (Boolean(a.isFeature) === Boolean(b.isFeature) ? by(a, b) : a.isFeature ? -1 : 1));
}
