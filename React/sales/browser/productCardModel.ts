// What a product tile shows: stock state, badge texts and the price text.
import type { BrowserProduct } from './browserProducts';
import { browserText } from './browserTexts';

/** A fixed threshold of the tiles, independent of the shop's low-stock setting. */
export const LOW_STOCK_TILE_THRESHOLD = 5;

export interface CardState {
  outOfStock: boolean;
  unlimited: boolean;
  low: boolean;
}

export function cardState(product: BrowserProduct): CardState {
  const unlimited = product.isUnlimited;
  return { outOfStock: !product.available, unlimited, low: !unlimited && product.totalStock <= LOW_STOCK_TILE_THRESHOLD };
}

/** One price, or the lowest and highest joined by " - "; "-" when no price is known. */
export function priceText(product: BrowserProduct, format: (amount: number) => string): string {
  const prices =
    product.skuCount > 0
      ? product.skus.map((sku) => Number(sku.price)).filter((price) => Number.isFinite(price) && price > 0)
      : [product.minPrice, product.maxPrice].filter((price) => price > 0);
  if (prices.length === 0) return '-';
  const low = Math.min(...prices);
  const high = Math.max(...prices);
  return low === high ? format(low) : `${format(low)} - ${format(high)}`;
}

/** The grid tile's stock badge: "HABIS", else "STOK: 12" ("∞" when unlimited). */
export function gridStockBadge(product: BrowserProduct, locale: string): string {
  const state = cardState(product);
  if (state.outOfStock) return browserText('out', locale);
  return `${browserText('stock', locale)}: ${state.unlimited ? '∞' : product.totalStock}`;
}

/** The list row's status: "HABIS", else "OFF" for an inactive product, else "STOK 12". */
export function listStockText(product: BrowserProduct, locale: string): string {
  const state = cardState(product);
  if (state.outOfStock) return browserText('out', locale);
  if (product.isActive === false) return 'OFF';
  return `${browserText('stock', locale)} ${state.unlimited ? '∞' : product.totalStock}`;
}
