// Facts of one stored sale that every report, export and list reads the same way.
import { getAdjustmentItems, getRegularItems, type LooseLine } from '../../core/sale/pricing/lineItems';
import { translate } from '../../i18n/translate';
import { getDefaultOrderSources } from '../../storage/defaults';
import type { OrderSource, OrderType, ShopSettings, Transaction } from '../../storage/types';

const present = (value: unknown): boolean => value !== undefined && value !== null;

/** A line as reports meet it, older field names included. */
export type ReportLine = LooseLine & { name?: string | null; variant?: string | null };

export function isVoidedTransaction(sale: Pick<Transaction, 'isVoided' | 'status'>): boolean {
  return sale.isVoided === true || sale.status === 'voided';
}

export function normalizeOrderType(value: unknown): OrderType | null {
  // Most sales carry one of the three as it is: no new text for them.
  if (value === 'dine_in' || value === 'take_away' || value === 'delivery') return value;
  if (value === undefined || value === null || value === '') return null;
  const text = String(value ?? '').trim().toLowerCase();
  return text === 'dine_in' || text === 'take_away' || text === 'delivery' ? text : null;
}

export function getOrderTypeLabel(value: unknown, locale: string): string {
  const type = normalizeOrderType(value);
  if (type === 'dine_in') return translate('dining', 'dineIn', locale);
  if (type === 'take_away') return translate('dining', 'takeAway', locale);
  if (type === 'delivery') return translate('dining', 'delivery', locale);
  return 'Retail';
}

/** The order number when non-empty; else "ORD-" and the id without a leading "T-". */
export function formatOrderNumber(orderNumber: string | null | undefined, id: string): string {
  return orderNumber ? orderNumber : `ORD-${String(id ?? '').replace(/^T-/, '')}`;
}

/** A source a sale counts under: a listed source, or one made from the name the sale carries. */
export interface ReportSource {
  id: string;
  name: string;
  icon: string;
  color: string;
}

const sortOrder = (source: OrderSource): number => (typeof source.sortOrder === 'number' ? source.sortOrder : 0);

/** The shop's sources (the locale's defaults when it has none), active ones, by `sortOrder`. */
export function getActiveReportSources(settings: Pick<ShopSettings, 'orderSources' | 'locale'> | null | undefined): OrderSource[] {
  const own = settings?.orderSources;
  const locale = (settings?.locale ?? 'id') === 'id' ? 'id' : 'en';
  const list = Array.isArray(own) && own.length > 0 ? own : getDefaultOrderSources(locale);
  return list.filter((source) => source.isActive !== false).sort((a, b) => sortOrder(a) - sortOrder(b));
}

/** The id a source made from a name gets: lower-cased, runs of other than a-z and 0-9 as "_". */
export function sourceIdFromName(name: string): string {
  return name.toLowerCase().replace(/[^a-z0-9]+/g, '_');
}

export interface SourceResolution {
  /** Compare and keep the sale's `orderSourceId` trimmed (the history list does). */
  trimId?: boolean;
  /** Colour of a source made from the sale's name. */
  color?: string;
}

/** Resolves sales against one source list; build it once for a whole list of sales. */
export function makeSourceResolver(
  sources: readonly OrderSource[],
  options: SourceResolution = {},
): (sale: Pick<Transaction, 'orderSourceId' | 'orderSourceName'>) => ReportSource | null {
  const byId = new Map<string, ReportSource>();
  for (const source of sources) {
    if (!byId.has(source.id)) {
      byId.set(source.id, { id: source.id, name: source.name, icon: source.icon, color: source.color });
    }
  }
  const color = options.color ?? '#7C3AED';
  return (sale) => {
    const rawId = present(sale.orderSourceId) ? String(sale.orderSourceId) : '';
    const id = options.trimId ? rawId.trim() : rawId;
    const listed = byId.get(id);
    if (listed) return listed;
    const name = String(sale.orderSourceName ?? '').trim();
    if (name === '') return null;
    return { id: id !== '' ? id : sourceIdFromName(name), name, icon: '🏷️', color };
  };
}

/** The source a sale counts under among `sources` (the active ones), or null. */
export function resolveTransactionSource(
  sale: Pick<Transaction, 'orderSourceId' | 'orderSourceName'>,
  sources: readonly OrderSource[],
): ReportSource | null {
  return makeSourceResolver(sources)(sale);
}

/** `quantity`, else `qty`, else 1, a zero falling through too. */
export function quantityOrOneNonZero(line: ReportLine): number {
  return Number(line.quantity) || Number(line.qty) || 1;
}

/** `adjustmentTotal` when it is a number, else the signed sum of the adjustment lines. */
export function getAdjustmentNet(sale: Pick<Transaction, 'adjustmentTotal' | 'items'>): number {
  if (typeof sale.adjustmentTotal === 'number') return sale.adjustmentTotal;
  let net = 0;
  for (const line of getAdjustmentItems(sale.items as ReportLine[])) {
    const price = present(line.activePrice) ? line.activePrice : present(line.price) ? line.price : 0;
    net += quantityOrOneNonZero(line) * (Number(price) || 0);
  }
  return net;
}

/** The regular lines at their list prices: `price`, else `unitPrice`, zero falling through. */
export function getListPriceSubtotal(sale: Pick<Transaction, 'items'>): number {
  let subtotal = 0;
  for (const line of getRegularItems(sale.items as ReportLine[])) {
    subtotal += quantityOrOneNonZero(line) * (Number(line.price) || Number(line.unitPrice) || 0);
  }
  return subtotal;
}
