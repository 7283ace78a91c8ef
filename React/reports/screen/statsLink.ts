// The report figures and helpers the screen, its sections and the invoice dialog read.
import { getAdjustmentItems, getRegularItems, type LooseLine } from '../../core/sale/pricing/lineItems';
import { translate } from '../../i18n/translate';
import { getDefaultOrderSources } from '../../storage/defaults';
import type { OrderSource, ShopSettings, Transaction } from '../../storage/types';

export function formatOrderNumber(orderNumber: string | null | undefined, id: string): string {
  return orderNumber ? orderNumber : `ORD-${String(id).replace(/^T-/, '')}`;
}

export function isVoidedTransaction(sale: Pick<Transaction, 'isVoided' | 'status'>): boolean {
  return sale.isVoided === true || sale.status === 'voided';
}

export function normalizeOrderType(value: unknown): 'dine_in' | 'take_away' | 'delivery' | null {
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

export type ReportDeliveryMode = 'pickup' | 'both' | 'morvel_go' | 'internal' | 'unknown';

export function normalizeReportDeliveryMode(mode: string | null | undefined): ReportDeliveryMode {
  const m = String(mode ?? '').trim().toLowerCase();
  if (m === '') return 'unknown';
  if (m.includes('pickup') || m.includes('ambil')) return 'pickup';
  if (m.includes('both')) return 'both';
  if (m.includes('morvel')) return 'morvel_go';
  if (m.includes('internal') || m.includes('kurir') || m.includes('courier')) return 'internal';
  return 'unknown';
}

export function getReportDeliveryModeLabel(mode: string | null | undefined, locale: string): string {
  const en = locale === 'en';
  switch (normalizeReportDeliveryMode(mode)) {
    case 'pickup':
      return en ? 'Pickup' : 'Ambil Sendiri';
    case 'internal':
      return en ? 'Internal Courier' : 'Kurir Toko';
    case 'morvel_go':
      return 'Morvel Delivery';
    case 'both':
      return en ? 'Internal / Morvel Delivery' : 'Kurir Toko / Morvel Delivery';
    default:
      return String(mode ?? '') || (en ? 'Standard' : 'Standar');
  }
}

const qtyOrOne = (line: LooseLine): number => Number(line.quantity) || Number(line.qty) || 1;

export function getAdjustmentNet(sale: Pick<Transaction, 'adjustmentTotal' | 'items'>): number {
  if (typeof sale.adjustmentTotal === 'number') return sale.adjustmentTotal;
  return getAdjustmentItems(sale.items).reduce((sum, line) => sum + qtyOrOne(line) * Number(line.activePrice ?? line.price ?? 0), 0);
}

export function getListPriceSubtotal(sale: Pick<Transaction, 'items'>): number {
  return getRegularItems(sale.items as LooseLine[]).reduce((sum, line) => sum + qtyOrOne(line) * (Number(line.price) || Number(line.unitPrice) || 0), 0);
}

export interface ProductRow { name: string; qty: number; revenue: number; cost: number; profit: number }
export interface CategoryProductRow { name: string; key: string; qty: number; revenue: number; categoryId: string }
export interface CategoryRow { categoryId: string; displayName: string; totalRevenue: number; totalQty: number; productCount: number }
export interface CashierRow { name: string; totalSales: number; transactionCount: number }
export interface CustomerRow { id: string; name: string; totalSales: number; transactionCount: number; totalItems: number }
export interface SupplierRow { id: string; name: string; totalItems: number; totalRevenue: number; totalCost: number; totalProfit: number }
export interface SourceRow { id: string; name: string; count: number; revenue: number; icon?: string }
export interface CountRevenue { count: number; revenue: number }

export interface ReportStats {
  totalRevenue: number;
  totalExpense: number;
  totalCost: number;
  grossProfit: number;
  netIncome: number;
  profitMargin: number;
  totalTransactions: number;
  totalItems: number;
  pointsEarnedSum: number;
  pointsRedeemedSum: number;
  pointsDiscountSum: number;
  memberDiscountSum: number;
  manualDiscountSum: number;
  qtyDiscountSum: number;
  totalDiscount: number;
  revenueChartData: { date: string; revenue: number }[];
  paymentBreakdown: Record<string, number>;
  paymentChartData: { name: string; value: number }[];
  sourceSummary: SourceRow[];
  orderTypeBreakdown: Record<string, CountRevenue>;
  orderTypeChartData: { type: string; label: string; count: number; revenue: number }[];
  adjustmentSummary: { adjustedTransactionCount: number; totalAdjustmentNet: number; totalAdjustmentPositive: number; totalAdjustmentNegative: number };
  topProducts: ProductRow[];
  categoryProducts: Record<string, CategoryProductRow[]>;
  topCategories: CategoryRow[];
  topCashiers: CashierRow[];
  topCustomers: CustomerRow[];
  topSuppliers: SupplierRow[];
  deliveryStats: { totalDeliveries: number; totalRevenue: number; byMode: Record<string, CountRevenue>; byDriver: Record<string, CountRevenue>; transactions: Transaction[] };
}

/** The active order sources: the shop's list (else the defaults of the locale), sorted. */
export function activeOrderSources(settings: Pick<ShopSettings, 'orderSources' | 'locale'>): OrderSource[] {
  const list = Array.isArray(settings.orderSources) && settings.orderSources.length > 0 ? settings.orderSources : getDefaultOrderSources(settings.locale === 'id' || !settings.locale ? 'id' : 'en');
  return list.filter((source) => source.isActive !== false).sort((a, b) => (a.sortOrder ?? 0) - (b.sortOrder ?? 0));
}

export function resolveTransactionSource(sale: Pick<Transaction, 'orderSourceId' | 'orderSourceName'>, sources: readonly OrderSource[]): { id: string; name: string; icon: string; color?: string } | null {
  const found = sources.find((source) => source.id === sale.orderSourceId);
  if (found) return { id: found.id, name: found.name, icon: found.icon ?? '', color: found.color };
  const name = String(sale.orderSourceName ?? '').trim();
  if (!name) return null;
  const id = sale.orderSourceId || name.toLowerCase().replace(/[^a-z0-9]+/g, '_');
  return { id, name, icon: '🏷️', color: '#7C3AED' };
}
