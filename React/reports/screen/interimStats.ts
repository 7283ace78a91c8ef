// Period filter and sale statistics of the reports screen, computed in one pass per figure
// over the filtered lists.
import { toDateKey } from '../../core/format';
import { getDiscountedPrice } from '../../core/sale/pricing/itemDiscount';
import { getItemUnitPrice, getRegularItems, isAdjustmentItem, type LooseLine } from '../../core/sale/pricing/lineItems';
import { translate } from '../../i18n/translate';
import type { BaseProduct, Category, Customer, Expense, ProductSku, ShopSettings, Supplier, Transaction } from '../../storage/types';
import type { CategoryProductRow, CountRevenue, ProductRow, ReportStats, SupplierRow } from './statsLink';
import { activeOrderSources, getAdjustmentNet, getOrderTypeLabel, normalizeOrderType, normalizeReportDeliveryMode, resolveTransactionSource } from './statsLink';

function dayBounds(text: string, end: boolean): number {
  const [y, m, d] = text.split('-').map(Number);
  return end ? new Date(y, m - 1, d, 23, 59, 59, 999).getTime() : new Date(y, m - 1, d).getTime();
}

export function periodStart(period: string, now: Date = new Date()): number | null {
  const today = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  switch (period) {
    case 'today':
      return today.getTime();
    case 'week': {
      const back = (today.getDay() + 6) % 7;
      return new Date(today.getFullYear(), today.getMonth(), today.getDate() - back).getTime();
    }
    case 'month':
      return new Date(today.getFullYear(), today.getMonth(), 1).getTime();
    case 'year':
      return new Date(today.getFullYear(), 0, 1).getTime();
    default:
      return null;
  }
}

export function filterByReportPeriod<T extends { timestamp: number }>(records: readonly T[], period: string, from: string, to: string): T[] {
  if (period === 'range') {
    if (!from || !to) return [...records];
    const start = dayBounds(from, false);
    const end = dayBounds(to, true);
    return records.filter((r) => r.timestamp >= start && r.timestamp <= end);
  }
  const start = periodStart(period);
  return start === null ? [...records] : records.filter((r) => r.timestamp >= start);
}

export interface StatsLists {
  customers: readonly Customer[];
  skus: readonly ProductSku[];
  baseProducts: readonly BaseProduct[];
  categories: readonly Category[];
  suppliers: readonly Supplier[];
  settings: ShopSettings;
}

type Line = LooseLine & { name?: string };
const present = (v: unknown): boolean => v !== undefined && v !== null;
const qtyOrZero = (l: Line): number => Number([l.quantity, l.qty, l.count].find(present) ?? 0) || 0;
const qtyOrOne = (l: Line): number => Number([l.quantity, l.qty].find(present) ?? 1);
const qtyNonZero = (l: Line): number => Number(l.quantity) || Number(l.qty) || 1;

function lineCost(line: Line, qty: number, skus: readonly ProductSku[]): number {
  if (present(line.cost)) return Number(line.cost) * qty;
  const sku = skus.find((s) => s.id === line.skuId);
  return (Number(sku?.cost) || 0) * qty;
}

const discountedUnit = (line: Line): number => getDiscountedPrice(getItemUnitPrice(line), Number(line.discount ?? 0), line.discountType ?? 'nominal');

function sortedDesc<T>(rows: T[], key: (row: T) => number): T[] {
  return [...rows].sort((a, b) => key(b) - key(a));
}

export function computeReportStats(sales: readonly Transaction[], expenses: readonly Expense[], lists: StatsLists): ReportStats {
  const { skus, baseProducts, categories, suppliers, customers, settings } = lists;
  const locale = settings.locale || 'id';
  const regular = (sale: Transaction): Line[] => getRegularItems(sale.items as Line[]);

  const byDay = new Map<string, number>();
  for (const sale of sales) byDay.set(toDateKey(sale.timestamp), (byDay.get(toDateKey(sale.timestamp)) ?? 0) + (Number(sale.total) || 0));
  const revenueChartData = [...byDay.entries()].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)).map(([date, revenue]) => ({ date, revenue }));

  const products = new Map<string, ProductRow>();
  let manualDiscountSum = 0;
  let qtyDiscountSum = 0;
  let totalCost = 0;
  let totalItems = 0;
  for (const sale of sales) {
    if (Number(sale.discount) > 0) manualDiscountSum += Number(sale.discount);
    for (const line of regular(sale)) {
      const key = String(line.productId || line.productName || line.name);
      let row = products.get(key);
      if (!row) products.set(key, (row = { name: String(line.productName || line.name || ''), qty: 0, revenue: 0, cost: 0, profit: 0 }));
      const qty = qtyOrZero(line);
      const revenue = qty * discountedUnit(line);
      const cost = lineCost(line, qty, skus);
      row.qty += qty;
      row.revenue += revenue;
      row.cost += cost;
      row.profit += revenue - cost;

      const q = qtyOrOne(line);
      const list = Number(line.price) || 0;
      const active = Number(line.activePrice) || list;
      const d = Number(line.discount ?? 0);
      if (list > active) qtyDiscountSum += (list - active) * q;
      manualDiscountSum += line.discountType === 'percentage' ? ((active * d) / 100) * q : d * q;
      totalCost += lineCost(line, q, skus);
      totalItems += q;
    }
  }
  const topProducts = sortedDesc([...products.values()], (r) => r.qty);
  const totalRevenue = sales.reduce((sum, sale) => sum + (Number(sale.total) || 0), 0);
  const totalExpense = expenses.reduce((sum, e) => sum + (Number(e.amount) || 0), 0);
  const grossProfit = totalRevenue - totalCost;

  const paymentBreakdown: Record<string, number> = {};
  for (const sale of sales) paymentBreakdown[sale.paymentMethod] = (paymentBreakdown[sale.paymentMethod] ?? 0) + (Number(sale.total) || 0);

  const sources = activeOrderSources(settings);
  const sourceRows = new Map<string, { id: string; name: string; count: number; revenue: number; icon: string }>();
  for (const sale of sales) {
    const source = resolveTransactionSource(sale, sources);
    if (!source) continue;
    let row = sourceRows.get(source.id);
    if (!row) sourceRows.set(source.id, (row = { id: source.id, name: source.name, count: 0, revenue: 0, icon: source.icon }));
    row.count += 1;
    row.revenue += Number(sale.total) || 0;
  }

  const orderTypeBreakdown: Record<string, CountRevenue> = { dine_in: { count: 0, revenue: 0 }, take_away: { count: 0, revenue: 0 }, delivery: { count: 0, revenue: 0 } };
  for (const sale of sales) {
    const type = normalizeOrderType(sale.orderType);
    if (!type) continue;
    orderTypeBreakdown[type].count += 1;
    orderTypeBreakdown[type].revenue += Number(sale.total) || 0;
  }

  const adjustmentSummary = { adjustedTransactionCount: 0, totalAdjustmentNet: 0, totalAdjustmentPositive: 0, totalAdjustmentNegative: 0 };
  for (const sale of sales) {
    const a = getAdjustmentNet(sale);
    const hasLine = Array.isArray(sale.items) && sale.items.some((l) => isAdjustmentItem(l));
    if (a === 0 && !hasLine) continue;
    adjustmentSummary.adjustedTransactionCount += 1;
    adjustmentSummary.totalAdjustmentNet += a;
    if (a > 0) adjustmentSummary.totalAdjustmentPositive += a;
    if (a < 0) adjustmentSummary.totalAdjustmentNegative += -a;
  }

  const categoryProducts: Record<string, CategoryProductRow[]> = {};
  const categoryTotals = new Map<string, { revenue: number; qty: number; count: number }>();
  for (const row of products.values()) {
    const product = baseProducts.find((p) => p.name === row.name);
    const label = (product && (categories.find((c) => c.id === product.category)?.name || product.category)) || 'Uncategorized';
    (categoryProducts[label] ??= []).push({ name: row.name, key: row.name, qty: row.qty, revenue: row.revenue, categoryId: label });
    const total = categoryTotals.get(label) ?? { revenue: 0, qty: 0, count: 0 };
    categoryTotals.set(label, { revenue: total.revenue + row.revenue, qty: total.qty + row.qty, count: total.count + 1 });
  }
  for (const label of Object.keys(categoryProducts)) categoryProducts[label] = sortedDesc(categoryProducts[label], (r) => r.revenue);
  const topCategories = sortedDesc([...categoryTotals.entries()], ([, v]) => v.revenue)
    .slice(0, 5)
    .map(([label, v]) => ({ categoryId: label, displayName: label, totalRevenue: v.revenue, totalQty: v.qty, productCount: v.count }));

  const cashiers = new Map<string, { name: string; totalSales: number; transactionCount: number }>();
  const buyers = new Map<string, { id: string; name: string; totalSales: number; transactionCount: number; totalItems: number }>();
  for (const sale of sales) {
    const name = sale.processedBy || 'Unknown';
    const c = cashiers.get(name) ?? { name, totalSales: 0, transactionCount: 0 };
    cashiers.set(name, { ...c, totalSales: c.totalSales + (Number(sale.total) || 0), transactionCount: c.transactionCount + 1 });
    if (!sale.customerId) continue;
    const b = buyers.get(sale.customerId) ?? { id: sale.customerId, name: customers.find((x) => x.id === sale.customerId)?.name || 'Unknown Customer', totalSales: 0, transactionCount: 0, totalItems: 0 };
    buyers.set(sale.customerId, {
      ...b,
      totalSales: b.totalSales + (Number(sale.total) || 0),
      transactionCount: b.transactionCount + 1,
      totalItems: b.totalItems + regular(sale).reduce((s, l) => s + qtyNonZero(l), 0),
    });
  }

  const supplierRows = new Map<string, SupplierRow>();
  for (const sale of sales) {
    for (const line of regular(sale)) {
      const id = skus.find((s) => s.id === line.skuId)?.supplierId || 'self';
      let row = supplierRows.get(id);
      if (!row) {
        const known = suppliers.find((s) => s.id === id);
        const name =
          id === 'self' ? (known ? settings.name || known.name : settings.name || translate('supplier', 'internalSupplier', locale)) : known ? known.name : 'Unknown';
        supplierRows.set(id, (row = { id, name, totalItems: 0, totalRevenue: 0, totalCost: 0, totalProfit: 0 }));
      }
      const q = qtyOrOne(line);
      const revenue = discountedUnit(line) * q;
      const cost = lineCost(line, q, skus);
      row.totalItems += q;
      row.totalRevenue += revenue;
      row.totalCost += cost;
      row.totalProfit += revenue - cost;
    }
  }

  const none = translate('common', 'none', locale);
  const deliveryStats: ReportStats['deliveryStats'] = { totalDeliveries: 0, totalRevenue: 0, byMode: {}, byDriver: {}, transactions: [] };
  for (const sale of sales) {
    const mode = normalizeReportDeliveryMode(sale.onlineDeliveryMode);
    if (!sale.deliveryDriverName && (mode === 'pickup' || mode === 'unknown')) continue;
    const fee = Number(sale.deliveryFee) || 0;
    deliveryStats.totalDeliveries += 1;
    deliveryStats.totalRevenue += fee;
    deliveryStats.transactions.push(sale);
    const modeKey = mode === 'unknown' ? 'internal' : mode;
    const driver = sale.deliveryDriverName || none;
    for (const [map, key] of [[deliveryStats.byMode, modeKey], [deliveryStats.byDriver, driver]] as const) {
      const entry = map[key] ?? { count: 0, revenue: 0 };
      map[key] = { count: entry.count + 1, revenue: entry.revenue + fee };
    }
  }

  return {
    totalRevenue,
    totalExpense,
    totalCost,
    grossProfit,
    netIncome: grossProfit - totalExpense,
    profitMargin: totalRevenue > 0 ? (grossProfit / totalRevenue) * 100 : 0,
    totalTransactions: sales.length,
    totalItems,
    pointsEarnedSum: sales.reduce((s, t) => s + (Number(t.pointsEarned) || 0), 0),
    pointsRedeemedSum: sales.reduce((s, t) => s + (Number(t.pointsRedeemed) || 0), 0),
    pointsDiscountSum: sales.reduce((s, t) => s + (Number(t.pointsDiscount) || 0), 0),
    memberDiscountSum: 0,
    manualDiscountSum,
    qtyDiscountSum,
    totalDiscount: manualDiscountSum + qtyDiscountSum,
    revenueChartData,
    paymentBreakdown,
    paymentChartData: Object.entries(paymentBreakdown).map(([name, value]) => ({ name, value })),
    sourceSummary: sortedDesc([...sourceRows.values()], (r) => r.revenue),
    orderTypeBreakdown,
    orderTypeChartData: (['dine_in', 'take_away', 'delivery'] as const).map((type) => ({ type, label: getOrderTypeLabel(type, locale), ...orderTypeBreakdown[type] })),
    adjustmentSummary,
    topProducts,
    categoryProducts,
    topCategories,
    topCashiers: sortedDesc([...cashiers.values()], (r) => r.totalSales).slice(0, 10),
    topCustomers: sortedDesc([...buyers.values()], (r) => r.totalSales).slice(0, 10),
    topSuppliers: sortedDesc([...supplierRows.values()], (r) => r.totalRevenue),
    deliveryStats,
  };
}
