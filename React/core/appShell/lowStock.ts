// The low-stock badge's count: distinct active products with a limited SKU at or below the threshold.
import type { BaseProduct, ProductSku } from '../../storage/types';

export const DEFAULT_LOW_STOCK_THRESHOLD = 5;

export function countLowStockProducts(products: readonly BaseProduct[], skus: readonly ProductSku[], threshold: number | undefined): number {
  const limit = threshold || DEFAULT_LOW_STOCK_THRESHOLD;
  const byId = new Map(products.map((product) => [product.id, product]));
  const low = new Set<string>();
  for (const sku of skus) {
    if (!sku.isActive || sku.isUnlimited || !(Number(sku.stock) <= limit)) continue;
    const product = byId.get(sku.productId);
    if (!product || product.isActive === false) continue;
    if (!product.hasVariants && sku.variantKey !== 'default') continue;
    low.add(product.id);
  }
  return low.size;
}
