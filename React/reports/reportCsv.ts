// The reports screen's two CSV exports over its filtered sales: a summary (one row per sale and
// per expense of the period) and the sale lines.
import { csvField, csvNumber, joinCsvLines, saveCsv } from '../core/files/csv';
import { toLocalIsoString } from '../core/format';
import { isAdjustmentItem } from '../core/sale/pricing/lineItems';
import type { Customer, Expense, OrderSource, Transaction } from '../storage/types';
import { discountedUnitPrice, lineDiscounts } from './stats/lineRules';
import { formatOrderNumber, isVoidedTransaction, makeSourceResolver, normalizeOrderType, quantityOrOneNonZero, type ReportLine } from './stats/saleFacts';

export const SUMMARY_HEADER = [
  'row_type', 'order_no', 'tx_id', 'datetime', 'status', 'void_reason', 'cashier', 'customer_name', 'customer_phone',
  'customer_email', 'payment_method', 'order_source', 'order_type', 'table_number', 'queue_number', 'items_count',
  'subtotal', 'discount', 'discount_member', 'discount_manual', 'discount_qty', 'tax', 'service_charge', 'total',
  'points_earned', 'points_redeemed', 'points_discount', 'paid', 'change', 'expense_id', 'expense_note',
  'expense_amount', 'expense_user',
] as const;

export const ITEMS_HEADER = [
  'order_no', 'tx_id', 'datetime', 'status', 'void_reason', 'cashier', 'customer_name', 'customer_phone',
  'customer_email', 'payment_method', 'order_source', 'order_type', 'table_number', 'queue_number', 'item_name',
  'item_variant', 'item_note', 'item_qty', 'item_unit_price', 'item_line_total',
] as const;

export type ReportCsvKind = 'summary' | 'items';

/** "report-summary-<period>.csv", with "-with-voided" before the extension while voided sales show. */
export function reportCsvName(kind: ReportCsvKind, period: string, showVoided: boolean): string {
  return `report-${kind}-${period}${showVoided ? '-with-voided' : ''}.csv`;
}

export interface ReportCsvInput {
  /** The screen's filtered sales, in its order. */
  transactions: readonly Transaction[];
  /** The period's expenses, in the screen's order. */
  expenses: readonly Expense[];
  customers: readonly Customer[];
  /** The active order sources. */
  sources: readonly OrderSource[];
}

const present = (value: unknown): boolean => value !== undefined && value !== null;
const num = (value: unknown): number => {
  const n = Number(value ?? 0);
  return Number.isFinite(n) ? n : 0;
};
const text = (value: unknown): string => csvField(present(value) ? String(value) : '');
const optionalNumber = (value: unknown): string => (typeof value === 'number' && Number.isFinite(value) ? csvNumber(value) : text(value));

/** Builds the 14 cells every row of both files starts its sale part with (order_no … queue_number). */
function saleCells(input: ReportCsvInput): (sale: Transaction) => string[] {
  const customersById = new Map<string, Customer>();
  for (const customer of input.customers) if (!customersById.has(customer.id)) customersById.set(customer.id, customer);
  const resolveSource = makeSourceResolver(input.sources);
  return (sale) => {
    const customer = present(sale.customerId) ? customersById.get(String(sale.customerId)) : undefined;
    return [
      text(formatOrderNumber(sale.orderNumber, sale.id)),
      text(sale.id),
      text(toLocalIsoString(sale.timestamp)),
      isVoidedTransaction(sale) ? 'voided' : 'active',
      text(sale.voidReason || ''),
      text(sale.processedBy || ''),
      text(sale.customerName || customer?.name || ''),
      text(sale.customerPhone || customer?.phone || ''),
      text(sale.customerEmail || customer?.email || ''),
      text(sale.paymentMethod),
      text(resolveSource(sale)?.name ?? ''),
      text(normalizeOrderType(sale.orderType) ?? ''),
      text(sale.tableNumber ?? ''),
      optionalNumber(sale.queueNumber),
    ];
  };
}

interface SaleSums {
  itemsCount: number;
  subtotal: number;
  manual: number;
  tier: number;
}

function saleSums(sale: Transaction): SaleSums {
  const sums: SaleSums = { itemsCount: 0, subtotal: 0, manual: 0, tier: 0 };
  for (const line of (Array.isArray(sale.items) ? sale.items : []) as ReportLine[]) {
    const q = quantityOrOneNonZero(line);
    sums.itemsCount += q;
    sums.subtotal += q * (num(line.price) || 0);
    const discounts = lineDiscounts(line);
    sums.manual += discounts.manual;
    sums.tier += discounts.qty;
  }
  return sums;
}

function summaryRow(sale: Transaction, cells: string[]): string {
  const sums = saleSums(sale);
  const discount = num(sale.discount);
  const amounts = [
    sums.subtotal,
    discount + sums.tier,
    0,
    (discount > 0 ? discount : 0) + sums.manual,
    sums.tier,
    num(sale.tax),
    num(sale.serviceCharge),
    num(sale.total),
    num(sale.pointsEarned),
    num(sale.pointsRedeemed),
    num(sale.pointsDiscount),
    present(sale.tenderedAmount) ? num(sale.tenderedAmount) : num(sale.total),
    num(sale.change),
  ];
  const voided = isVoidedTransaction(sale);
  return [
    'transaction',
    ...cells,
    csvNumber(sums.itemsCount),
    ...amounts.map((value) => csvNumber(voided ? 0 : value)),
    '', '', '', '',
  ].join(',');
}

function expenseRow(expense: Expense): string {
  return [
    'expense', '', '', text(toLocalIsoString(expense.timestamp)), 'active', '', text(expense.processedBy || ''),
    ...Array.from({ length: 22 }, () => ''),
    text(formatOrderNumber('', expense.id)),
    text(expense.note || ''),
    csvNumber(-num(expense.amount)),
    text(expense.processedBy || ''),
  ].join(',');
}

export function reportSummaryCsv(input: ReportCsvInput): string {
  const cellsOf = saleCells(input);
  return joinCsvLines([
    SUMMARY_HEADER.join(','),
    ...input.transactions.map((sale) => summaryRow(sale, cellsOf(sale))),
    ...input.expenses.map(expenseRow),
  ]);
}

/**
 * An item row's unit price: the discounted unit price of a product line; an adjustment line's
 * own signed amount (a discounted price would floor a negative adjustment at 0).
 */
function itemUnitPrice(line: ReportLine): number {
  if (!isAdjustmentItem(line)) return discountedUnitPrice(line);
  const price = present(line.activePrice) ? line.activePrice : line.price;
  return num(price);
}

export function reportItemsCsv(input: ReportCsvInput): string {
  const cellsOf = saleCells(input);
  const rows: string[] = [ITEMS_HEADER.join(',')];
  for (const sale of input.transactions) {
    const cells = cellsOf(sale);
    const voided = isVoidedTransaction(sale);
    for (const line of (Array.isArray(sale.items) ? sale.items : []) as ReportLine[]) {
      const qty = quantityOrOneNonZero(line);
      const unit = itemUnitPrice(line);
      rows.push([
        ...cells,
        text(line.productName || line.name || ''),
        text(line.variantLabel || line.variant || ''),
        text(line.note || ''),
        csvNumber(qty),
        csvNumber(unit),
        csvNumber(voided ? 0 : qty * unit),
      ].join(','));
    }
  }
  return joinCsvLines(rows);
}

/** Saves the summary of the screen's selection under its period's name. */
export function exportReportSummary(input: ReportCsvInput, period: string, showVoided: boolean): void {
  saveCsv({ filename: reportCsvName('summary', period, showVoided), csv: reportSummaryCsv(input) });
}

/** Saves the sale lines of the screen's selection under its period's name. */
export function exportReportItems(input: ReportCsvInput, period: string, showVoided: boolean): void {
  saveCsv({ filename: reportCsvName('items', period, showVoided), csv: reportItemsCsv(input) });
}
