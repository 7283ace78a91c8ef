// The stock badge of inventory rows and cards: green, yellow at 10 or less, red at 0 or less.
import { getStockStatus, type StockStatus } from '../stock';

/** The fixed threshold of the inventory badge (not the shop's low-stock alert setting). */
export const STOCK_BADGE_THRESHOLD = 10;

const COLOURS: Record<StockStatus, string> = {
  normal: 'bg-green-100 text-green-700 dark:bg-green-900/40 dark:text-green-300',
  low: 'bg-yellow-100 text-yellow-700 dark:bg-yellow-900/40 dark:text-yellow-300',
  critical: 'bg-red-100 text-red-700 dark:bg-red-900/40 dark:text-red-300',
};

export function stockBadgeStatus(stock: number, unlimited: boolean): StockStatus {
  return getStockStatus(stock, STOCK_BADGE_THRESHOLD, unlimited);
}

export function StockBadge({ stock, unlimited }: { stock: number; unlimited: boolean }) {
  const status = stockBadgeStatus(stock, unlimited);
  return (
    <span data-status={status} className={`inline-flex min-w-[2.5rem] justify-center rounded-full px-2 py-0.5 text-xs font-bold ${COLOURS[status]}`}>
      {unlimited ? '∞' : stock}
    </span>
  );
}
