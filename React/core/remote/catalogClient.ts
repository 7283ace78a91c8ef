// The stock snapshot of the online catalogue: the figures of every active, online-visible
// product and its active SKUs, as the catalogue endpoint's sync_stock_snapshot takes them.
import type { BaseProduct, ProductSku } from '../../storage/types';

export interface StockSnapshotSku {
  sku_id: string;
  variant_key: string;
  stock: number;
  is_unlimited: boolean;
  is_active: boolean;
}

export interface StockSnapshotProduct {
  product_id: string;
  online_visible: boolean;
  is_active: boolean;
  is_unlimited: boolean;
  stock_total: number;
  skus: StockSnapshotSku[];
}

/** A stored flag: SQLite gives 0 or 1, and a missing flag takes the default. */
function flag(value: unknown, missing: boolean): boolean {
  if (value === undefined || value === null) return missing;
  return value === true || value === 1 || value === '1' || value === 'true';
}

const stockOf = (sku: ProductSku): number => {
  const stock = Number(sku.stock);
  return Number.isFinite(stock) ? stock : 0;
};

/** Inactive and hidden products are left out; so are inactive SKUs. */
export function buildStockSnapshot(skus: readonly ProductSku[], products: readonly BaseProduct[]): StockSnapshotProduct[] {
  const skusByProduct = new Map<string, ProductSku[]>();
  for (const sku of skus) {
    if (!flag(sku.isActive, true)) continue;
    const key = String(sku.productId);
    const list = skusByProduct.get(key) ?? [];
    list.push(sku);
    skusByProduct.set(key, list);
  }
  const snapshot: StockSnapshotProduct[] = [];
  for (const product of products) {
    if (!flag(product.isActive, true) || !flag(product.onlineVisible, true)) continue;
    const active = skusByProduct.get(String(product.id)) ?? [];
    snapshot.push({
      product_id: String(product.id),
      online_visible: true,
      is_active: true,
      is_unlimited: flag(product.isUnlimited, false) || active.some((sku) => flag(sku.isUnlimited, false)),
      stock_total: active.reduce((sum, sku) => sum + stockOf(sku), 0),
      skus: active.map((sku) => ({
        sku_id: String(sku.id),
        variant_key: sku.variantKey || 'default',
        stock: stockOf(sku),
        is_unlimited: flag(sku.isUnlimited, false),
        is_active: true,
      })),
    });
  }
  return snapshot;
}
