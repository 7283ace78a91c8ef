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
type SaleFields = Pick<Transaction, 'timestamp' | 'total' | 'discount' | 'paymentMethod' | 'payments' | 'isVoided' | 'voidedAt'> & Partial<Pick<Transaction, 'change'>>;
type MovementFields = Pick<CashMovement, 'type' | 'amount'>;
type MethodFields = Pick<PaymentMethod, 'id' | 'type'>;

const amountOf = (value: unknown): number => {
  const n = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(n) ? n : 0;
};

const isVoided = (sale: SaleFields): boolean => sale.isVoided === true || sale.isVoided === 1;

/** A test of a payment method id: is it one of the shop's cash methods (older upper-case ids too)? */
export function cashMethodTest(methods: readonly MethodFields[]): (methodId: string | null | undefined) => boolean {
  const cashIds = new Set(methods.filter((method) => method.type === 'cash').map((method) => method.id));
  return (methodId) => typeof methodId === 'string' && (cashIds.has(methodId) || cashIds.has(methodId.toLowerCase()));
}

/**
 * The shift summary. A sale belongs to the shift it was made in and a void to the shift it was
 * made in: a sale voided inside its own shift is neither a payment nor a refund of that shift
 * (its cash came in and went back out of the same drawer), while a sale of an earlier shift
 * voided in this one is this shift's refund. Net sales are gross sales less refunds; the
 * totals are already net of their discounts, which are reported beside them.
 */
export function computeShiftSummary(
  shift: ShiftWindow,
  transactions: readonly SaleFields[],
  cashMovements: readonly MovementFields[],
  paymentMethods: readonly MethodFields[],
  now: number = Date.now(),
): ShiftSummary {
  const start = amountOf(shift.openedAt);
  const end = typeof shift.closedAt === 'number' && Number.isFinite(shift.closedAt) ? shift.closedAt : now;
  const inWindow = (time: unknown) => typeof time === 'number' && time >= start && time <= end;
  const isCash = cashMethodTest(paymentMethods);
  const voidedInWindow = (sale: SaleFields) => isVoided(sale) && inWindow(sale.voidedAt);

  // A sale voided after this window was still taken in during it; one voided without a time
  // is left out everywhere, as no shift can say when its cash went back.
  const sales = transactions.filter(
    (sale) => inWindow(sale.timestamp) && (!isVoided(sale) || (typeof sale.voidedAt === 'number' && sale.voidedAt > end)),
  );
  const voids = transactions.filter((sale) => voidedInWindow(sale) && !inWindow(sale.timestamp));

  const splitParts = (sale: SaleFields) => (Array.isArray(sale.payments) ? sale.payments : []);
  let cashPayments = 0;
  let cashTransactionCount = 0;
  for (const sale of sales) {
    const parts = splitParts(sale);
    if (parts.length > 0) {
      const cashParts = parts.filter((part) => isCash(part.methodId));
      // The parts are what was handed over; the change went back out of the drawer in cash.
      const handedOver = cashParts.reduce((sum, part) => sum + amountOf(part.amount), 0);
      cashPayments += Math.max(0, handedOver - amountOf(sale.change));
      if (cashParts.some((part) => amountOf(part.amount) > 0)) cashTransactionCount += 1;
    } else if (isCash(sale.paymentMethod)) {
      cashPayments += amountOf(sale.total);
      cashTransactionCount += 1;
    }
  }

  const cashRefunds = voids.filter((sale) => isCash(sale.paymentMethod)).reduce((sum, sale) => sum + amountOf(sale.total), 0);
  const paidIn = cashMovements.filter((m) => m.type === 'paid_in').reduce((sum, m) => sum + amountOf(m.amount), 0);
  const paidOut = cashMovements.filter((m) => m.type === 'paid_out').reduce((sum, m) => sum + amountOf(m.amount), 0);
  const startingCash = amountOf(shift.startingCash);
  const grossSales = sales.reduce((sum, sale) => sum + amountOf(sale.total), 0);
  const totalRefunds = voids.reduce((sum, sale) => sum + amountOf(sale.total), 0);
  const totalDiscounts = sales.reduce((sum, sale) => sum + amountOf(sale.discount), 0);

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
    transactionCount: sales.length,
    cashTransactionCount,
  };
}
