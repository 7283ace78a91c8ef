// Stock tests of the product browser and the inventory list.

export interface StockedSku {
  isActive?: boolean | number | null;
  isUnlimited?: boolean | number | null;
  stock?: number | null;
}

export type StockStatus = 'normal' | 'low' | 'critical';

/** A SKU can be sold: active, and unlimited or with stock above 0. */
export function isSkuAvailable(sku: StockedSku | null | undefined): boolean {
  if (!sku || sku.isActive === false) return false;
  if (sku.isUnlimited === true) return true;
  return (sku.stock ?? 0) > 0;
}

export function hasAvailableSku(skus: readonly (StockedSku | null | undefined)[] | null | undefined): boolean {
  return (skus ?? []).some(isSkuAvailable);
}

export function isLowStock(stock: number, threshold = 10, unlimited = false): boolean {
  return unlimited ? false : stock <= threshold;
}

export function isOutOfStock(stock: number, unlimited = false): boolean {
  return unlimited ? false : stock <= 0;
}

export function getStockStatus(stock: number, threshold = 10, unlimited = false): StockStatus {
  if (unlimited) return 'normal';
  if (stock <= 0) return 'critical';
  if (stock <= threshold) return 'low';
  return 'normal';
}
