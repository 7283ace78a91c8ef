// The shift screen's sales: of every sale read, only the fields a shift's summary reads are
// kept (a year of full sales, lines and all, would stay in memory beside the application's
// own copy for as long as the screen shows), turned in slices with the page's turn between
// them, and the open shift's sales are counted on the way.
import { shiftSalesCounter, type ShiftSale, type ShiftSalesTotals } from '../../core/shift/shiftSummary';
import { readInSlices } from '../../storage/readInSlices';
import type { PaymentMethod, Shift, Transaction } from '../../storage/types';

export function shiftSaleOf(sale: Transaction): ShiftSale {
  const { timestamp, total, discount, paymentMethod, payments, isVoided, voidedAt, change } = sale;
  return { timestamp, total, discount, paymentMethod, payments, isVoided, voidedAt, change };
}

export interface ShiftSales {
  sales: ShiftSale[];
  /** The open shift's sales totals, its window ending at `now`; null without an open shift. */
  openTotals: ShiftSalesTotals | null;
}

/**
 * The screen's sales from the sales read (the caller's own list, whose entries are replaced in
 * place so the full records can go as they are passed), in their order, with the open shift's
 * totals counted in the same order as one pass over the list counts them.
 */
export async function readShiftSales(
  transactions: Transaction[],
  open: Shift | null,
  paymentMethods: readonly PaymentMethod[],
  now: number = Date.now(),
  slice?: number,
): Promise<ShiftSales> {
  const counter = open ? shiftSalesCounter(open, paymentMethods, now) : null;
  const sales = await readInSlices(
    transactions,
    (row) => {
      const sale = shiftSaleOf(row as unknown as Transaction);
      counter?.add(sale);
      return sale;
    },
    slice,
  );
  return { sales, openTotals: counter?.totals ?? null };
}
