// The printed daily summary: the reports screen's figures for a period on the receipt printer.
import { translate } from '../i18n/translate';
import type { ShopSettings } from '../storage/types';
import { amountLine, centred, columnsFor, isSet, localeTag, printable, printedDateTime, printLocale, separator } from './receiptLayout';
import { logoPrints } from './printRouting';
import { formatReceiptMoney } from './textReceipt';

export interface DailySummary {
  dateLabel: string;
  totalRevenue: number;
  totalExpense: number;
  totalCost: number;
  grossProfit: number;
  /** Gross profit over revenue, in percent. */
  profitMargin: number;
  totalTransactions: number;
  totalItems: number;
  totalDiscount: number;
  /** Payment method id → amount, printed in the object's order. */
  paymentBreakdown: Record<string, number>;
  topProducts: { name: string; qty: number }[];
}

export const TOP_PRODUCT_LINES = 5;

const finite = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

/** A count or a percentage after its label, right-aligned to the column width. */
function valueLine(label: string, value: string, width: number): string {
  return label.padEnd(width - value.length, ' ') + value;
}

/** One top-product row: "n. name" cut with "..." when it would meet the quantity. */
export function topProductLine(position: number, name: string, qty: number, width: number): string {
  const right = `${qty}x`;
  let left = `${position}. ${name}`;
  if (left.length > width - right.length - 1) left = `${left.slice(0, Math.max(0, width - right.length - 4))}...`;
  return left.padEnd(width - right.length, ' ') + right;
}

export function buildDailySummary(summary: Partial<DailySummary>, settings: Partial<ShopSettings>, now: Date = new Date()): string {
  const locale = printLocale(settings.locale);
  const t = (section: string, key: string): string => translate(section, key, locale);
  const W = columnsFor(settings.printerConfig?.paperWidth);
  const tag = localeTag(locale);
  const M = (amount: unknown): string => formatReceiptMoney(finite(amount), tag, settings.currency);
  const out: string[] = [];
  const line = (text = ''): void => {
    out.push(text);
  };

  if (isSet(settings.name) && !logoPrints(settings)) {
    line();
    line(centred(printable(settings.name), W));
    line();
  }
  line(centred(t('report', 'salesReport'), W));
  line(centred(printable(summary.dateLabel), W));
  line(`${t('report', 'printed')}: ${printedDateTime(now, locale)}`);
  line(separator(W));
  line(amountLine(t('report', 'totalRevenue'), M(summary.totalRevenue), W));
  line(amountLine(t('report', 'totalExpense'), M(summary.totalExpense), W));
  line(amountLine(t('report', 'totalCost'), M(summary.totalCost), W));
  line(separator(W));
  line(amountLine(t('report', 'grossProfit'), M(summary.grossProfit), W));
  line(valueLine(`${t('report', 'profitMargin')} (%)`, formatReceiptMoney(finite(summary.profitMargin), tag, null), W));
  line(separator(W));
  line(valueLine(t('report', 'totalTransactions'), String(finite(summary.totalTransactions)), W));
  line(valueLine(t('report', 'itemsSold'), String(finite(summary.totalItems)), W));
  if (finite(summary.totalDiscount) > 0) line(amountLine(t('report', 'totalDiscount'), M(summary.totalDiscount), W));
  line(separator(W));
  line(t('report', 'paymentBreakdown'));
  const breakdown = summary.paymentBreakdown && typeof summary.paymentBreakdown === 'object' ? summary.paymentBreakdown : {};
  for (const [method, amount] of Object.entries(breakdown)) line(amountLine(`  ${printable(method)}`, M(amount), W));
  line(separator(W));
  const top = Array.isArray(summary.topProducts) ? summary.topProducts : [];
  if (top.length > 0) {
    line(t('report', 'topProductsRank'));
    top.slice(0, TOP_PRODUCT_LINES).forEach((product, index) => {
      line(topProductLine(index + 1, printable(product?.name), finite(product?.qty), W));
    });
  }
  line(separator(W));
  line(`   ${t('print', 'poweredBy')} Morvel POS`);
  line(separator(W));
  return `${out.join('\n')}\n${'\n'.repeat(4)}`;
}
