// What a cashier shift took in and paid out, from the sales, voids and drawer movements inside
// its time window. Sales are not linked to shifts by id: a shift covers whatever happened
// between its opening and its closing (or now, while it is open), whoever sold.
import type { CashMovement, PaymentMethod, Shift, Transaction } from '../../storage/types';

export interface ShiftSummary {
  startingCash: number;
  cashPayments: number;
  cashRefunds: number;
  paidIn: number;
  paidOut: number;
  expectedCash: number;
  grossSales: number;
  totalRefunds: number;
  totalDiscounts: number;
  netSales: number;
  transactionCount: number;
  cashTransactionCount: number;
}

export type ShiftWindow = Pick<Shift, 'openedAt' | 'closedAt' | 'startingCash'>;
/** The fields of a sale that a shift's summary reads. */
export type ShiftSale = Pick<Transaction, 'timestamp' | 'total' | 'discount' | 'paymentMethod' | 'payments' | 'isVoided' | 'voidedAt'> & Partial<Pick<Transaction, 'change'>>;
type MovementFields = Pick<CashMovement, 'type' | 'amount'>;
type MethodFields = Pick<PaymentMethod, 'id' | 'type'>;

const amountOf = (value: unknown): number => {
  const n = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(n) ? n : 0;
};

const isVoided = (sale: ShiftSale): boolean => sale.isVoided === true || sale.isVoided === 1;

/** A test of a payment method id: is it one of the shop's cash methods (older upper-case ids too)? */
export function cashMethodTest(methods: readonly MethodFields[]): (methodId: string | null | undefined) => boolean {
  const cashIds = new Set(methods.filter((method) => method.type === 'cash').map((method) => method.id));
  return (methodId) => typeof methodId === 'string' && (cashIds.has(methodId) || cashIds.has(methodId.toLowerCase()));
}

/** The sums over a shift's sales and voids, before its drawer's movements. */
export interface ShiftSalesTotals {
  cashPayments: number;
  cashTransactionCount: number;
  cashRefunds: number;
  grossSales: number;
  totalRefunds: number;
  totalDiscounts: number;
  transactionCount: number;
}

/**
 * Sales added one by one to the totals of one shift's window. A sale belongs to the shift it was
 * made in and a void to the shift it was made in: a sale voided inside its own shift is neither
 * a payment nor a refund of that shift (its cash came in and went back out of the same drawer),
 * while a sale of an earlier shift voided in this one is this shift's refund. The window ends
 * at `now` while the shift is open.
 */
export function shiftSalesCounter(
  shift: ShiftWindow,
  paymentMethods: readonly MethodFields[],
  now: number = Date.now(),
): { totals: ShiftSalesTotals; add: (sale: ShiftSale) => void } {
  const start = amountOf(shift.openedAt);
  const end = typeof shift.closedAt === 'number' && Number.isFinite(shift.closedAt) ? shift.closedAt : now;
  const inWindow = (time: unknown) => typeof time === 'number' && time >= start && time <= end;
  const isCash = cashMethodTest(paymentMethods);
  const totals: ShiftSalesTotals = { cashPayments: 0, cashTransactionCount: 0, cashRefunds: 0, grossSales: 0, totalRefunds: 0, totalDiscounts: 0, transactionCount: 0 };
  // Each sale is this shift's sale, its refund, or neither.
  const add = (sale: ShiftSale) => {
    const voided = isVoided(sale);
    if (inWindow(sale.timestamp)) {
      // A sale voided after this window was still taken in during it; one voided without a time
      // is left out everywhere, as no shift can say when its cash went back.
      if (voided && !(typeof sale.voidedAt === 'number' && sale.voidedAt > end)) return;
      totals.transactionCount += 1;
      totals.grossSales += amountOf(sale.total);
      totals.totalDiscounts += amountOf(sale.discount);
      const parts = Array.isArray(sale.payments) ? sale.payments : [];
      if (parts.length > 0) {
        let handedOver = 0;
        let cashHanded = false;
        for (const part of parts) {
          if (!isCash(part.methodId)) continue;
          handedOver += amountOf(part.amount);
          if (amountOf(part.amount) > 0) cashHanded = true;
        }
        // The parts are what was handed over; the change went back out of the drawer in cash.
        totals.cashPayments += Math.max(0, handedOver - amountOf(sale.change));
        if (cashHanded) totals.cashTransactionCount += 1;
      } else if (isCash(sale.paymentMethod)) {
        totals.cashPayments += amountOf(sale.total);
        totals.cashTransactionCount += 1;
      }
    } else if (voided && inWindow(sale.voidedAt)) {
      totals.totalRefunds += amountOf(sale.total);
      if (isCash(sale.paymentMethod)) totals.cashRefunds += amountOf(sale.total);
    }
  };
  return { totals, add };
}

/**
 * The shift summary from its sales' totals and its drawer's movements. Net sales are gross
 * sales less refunds; the totals are already net of their discounts, which are reported beside
 * them.
 */
export function shiftSummaryOf(shift: ShiftWindow, totals: ShiftSalesTotals, cashMovements: readonly MovementFields[]): ShiftSummary {
  let paidIn = 0;
  let paidOut = 0;
  for (const movement of cashMovements) {
    if (movement.type === 'paid_in') paidIn += amountOf(movement.amount);
    else if (movement.type === 'paid_out') paidOut += amountOf(movement.amount);
  }
  const startingCash = amountOf(shift.startingCash);
  const { cashPayments, cashRefunds, grossSales, totalRefunds, totalDiscounts, transactionCount, cashTransactionCount } = totals;

  return {
    startingCash,
    cashPayments,
    cashRefunds,
    paidIn,
    paidOut,
    expectedCash: startingCash + cashPayments - cashRefunds + paidIn - paidOut,
    grossSales,
    totalRefunds,
    totalDiscounts,
    netSales: grossSales - totalRefunds,
    transactionCount,
    cashTransactionCount,
  };
}

/** The shift summary over the sales, voids and drawer movements of the shift's window, in one pass. */
export function computeShiftSummary(
  shift: ShiftWindow,
  transactions: readonly ShiftSale[],
  cashMovements: readonly MovementFields[],
  paymentMethods: readonly MethodFields[],
  now: number = Date.now(),
): ShiftSummary {
  const counter = shiftSalesCounter(shift, paymentMethods, now);
  for (const sale of transactions) counter.add(sale);
  return shiftSummaryOf(shift, counter.totals, cashMovements);
}
