// The variant picker's rules: the first choice, the stock texts and the quantity bounds.
import { isSkuAvailable } from '../../core/stock';
import type { ProductSku } from '../../storage/types';

export const firstChoice = (skus: readonly ProductSku[]): ProductSku | null => skus.find(isSkuAvailable) ?? skus[0] ?? null;

/** The most that can be added of a SKU: its stock (999 when 0 or unset), no limit when unlimited. */
export function maxQuantity(sku: ProductSku | null): number {
  if (!sku) return 0;
  if (sku.isUnlimited === true) return Infinity;
  const stock = Number(sku.stock);
  return Number.isFinite(stock) && stock > 0 ? stock : 999;
}

/** The header's stock: the sum of the listed SKUs' stock, "∞" when any is unlimited; null when none is available. */
export function headerStock(skus: readonly ProductSku[]): string | null {
  if (!skus.some(isSkuAvailable)) return null;
  if (skus.some((sku) => sku.isUnlimited === true)) return '∞';
  return String(skus.reduce((sum, sku) => sum + (Number.isFinite(Number(sku.stock)) ? Number(sku.stock) : 0), 0));
}
