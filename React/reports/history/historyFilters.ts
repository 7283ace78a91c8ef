// The transaction history's choice lists and filters, as pure functions over the state's lists.
import { normalizePaymentMethodName } from '../../core/paymentMethods';
import { hasAdjustments, sumAdjustments } from '../../core/sale/pricing/lineItems';
import { DEFAULT_PAYMENT_METHODS, getDefaultOrderSources } from '../../storage/defaults';
import type { OrderSource, PaymentMethod, ShopSettings, Transaction, User } from '../../storage/types';
import { reportPeriodTest } from '../stats/reportPeriod';
import { isVoidedTransaction, makeSourceResolver, type ReportSource } from '../stats/saleFacts';

export type HistoryPeriod = 'all' | 'today' | '7days' | 'month' | 'year' | 'range';

export interface HistoryFilters {
  search: string;
  period: HistoryPeriod;
  from: string;
  to: string;
  orderType: string;
  source: string;
  payment: string;
  cashier: string;
  adjustment: 'all' | 'with' | 'without';
  status: 'all' | 'active' | 'voided';
}

export const INITIAL_HISTORY_FILTERS: HistoryFilters = {
  search: '', period: 'all', from: '', to: '', orderType: 'all', source: 'all', payment: 'all', cashier: 'all', adjustment: 'all', status: 'all',
};

export const HISTORY_PAGE_SIZE = 10;

const bySortOrder = <T extends { sortOrder?: number }>(a: T, b: T): number => (a.sortOrder ?? 0) - (b.sortOrder ?? 0);

/** The shop's sources when it has the field (an empty list stays empty), else the locale's defaults; active ones, sorted. */
export function historySources(settings: Pick<ShopSettings, 'orderSources' | 'locale'>): OrderSource[] {
  const list = Array.isArray(settings.orderSources) ? settings.orderSources : getDefaultOrderSources((settings.locale ?? 'id') === 'id' ? 'id' : 'en');
  return list.filter((source) => source.isActive !== false).sort(bySortOrder);
}

/** A sale's source in the history: by its trimmed id, else one made from the name it carries. */
export function historySourceResolver(sources: readonly OrderSource[]): (sale: Transaction) => ReportSource | null {
  return makeSourceResolver(sources, { trimId: true, color: '#64748b' });
}

export interface PaymentOption {
  value: string;
  label: string;
  /** Ids of the methods behind this option: a sale stores the method's id. */
  ids: string[];
}

const paymentValue = (name: string): string => normalizePaymentMethodName(name).toLowerCase();

/** One option per active method (its normalised name), then "Split". */
export function paymentOptions(settings: Pick<ShopSettings, 'paymentMethods'>): PaymentOption[] {
  const methods: readonly PaymentMethod[] = Array.isArray(settings.paymentMethods) ? settings.paymentMethods : DEFAULT_PAYMENT_METHODS;
  const options: PaymentOption[] = [];
  for (const method of methods.filter((m) => m.isActive !== false).sort(bySortOrder)) {
    const value = paymentValue(method.name);
    const known = options.find((option) => option.value === value);
    if (known) known.ids.push(method.id);
    else options.push({ value, label: method.name, ids: [method.id] });
  }
  options.push({ value: 'split', label: 'Split', ids: ['split'] });
  return options;
}

/** Every cashier of the sales in list order, then every user not listed yet, each once. */
export function cashierList(sales: readonly Transaction[], users: readonly User[]): string[] {
  const names = new Set<string>();
  for (const sale of sales) if (sale.processedBy) names.add(sale.processedBy);
  for (const user of users) if (user.name) names.add(user.name);
  return [...names];
}

/** The sale's net adjustment: the stored total when it is a number, else the lines' sum. */
export function netAdjustment(sale: Transaction): number {
  return typeof sale.adjustmentTotal === 'number' ? sale.adjustmentTotal : sumAdjustments(sale.items);
}

export const isAdjusted = (sale: Transaction): boolean => netAdjustment(sale) !== 0 || hasAdjustments(sale.items);

export interface HistoryContext {
  resolveSource: (sale: Transaction) => ReportSource | null;
  payments: readonly PaymentOption[];
  now?: number;
}

/** The sales that pass every filter, in list order. */
export function filterHistory(sales: readonly Transaction[], filters: HistoryFilters, context: HistoryContext): Transaction[] {
  const query = filters.search.toLowerCase();
  const inPeriod = reportPeriodTest(filters.period === '7days' ? 'week' : filters.period, filters.from, filters.to, context.now);
  const payment = filters.payment === 'all' ? null : context.payments.find((option) => option.value === filters.payment);
  const contains = (value: unknown) => typeof value === 'string' && value.toLowerCase().includes(query);
  return sales.filter((sale) => {
    if (query !== '' && !(contains(sale.orderNumber || sale.id) || contains(sale.processedBy) || contains(sale.customerName))) return false;
    if (!inPeriod(Number(sale.timestamp))) return false;
    if (filters.orderType !== 'all' && String(sale.orderType ?? '').trim() !== filters.orderType) return false;
    if (filters.source !== 'all' && context.resolveSource(sale)?.id.trim() !== filters.source) return false;
    if (filters.payment !== 'all') {
      const stored = String(sale.paymentMethod ?? '');
      if (paymentValue(stored) !== filters.payment && !(payment?.ids.includes(stored) ?? false)) return false;
    }
    if (filters.cashier !== 'all' && sale.processedBy !== filters.cashier) return false;
    if (filters.adjustment !== 'all' && isAdjusted(sale) !== (filters.adjustment === 'with')) return false;
    if (filters.status !== 'all' && isVoidedTransaction(sale) !== (filters.status === 'voided')) return false;
    return true;
  });
}

/** The page's slice and its "<first>–<last> / <count>" bounds. */
export function historyPage<T>(list: readonly T[], page: number): { items: T[]; page: number; pages: number; first: number; last: number } {
  const pages = Math.max(1, Math.ceil(list.length / HISTORY_PAGE_SIZE));
  const current = Math.min(Math.max(1, page), pages);
  const start = (current - 1) * HISTORY_PAGE_SIZE;
  return { items: list.slice(start, start + HISTORY_PAGE_SIZE), page: current, pages, first: start + 1, last: Math.min(current * HISTORY_PAGE_SIZE, list.length) };
}
