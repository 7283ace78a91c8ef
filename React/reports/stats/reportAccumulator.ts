// The figures of the reports screen gathered sale by sale: one pass over the filtered sales,
// which may be taken in slices (the sums come out the same, added in the same order).
import { isAdjustmentItem } from '../../core/sale/pricing/lineItems';
import { toDateKey } from '../../core/format';
import { translate } from '../../i18n/translate';
import type {
  BaseProduct, Category, Customer, Expense, OrderType, ProductSku, ShopSettings, Supplier, Transaction,
} from '../../storage/types';
import { categoriesOf, type ProductAccumulator } from './categoryRows';
import { normalizeReportDeliveryMode } from './deliveryMode';
import { discountedUnitPrice, lineDiscounts, quantityOrOne, quantityOrZero, unitCostWith } from './lineRules';
import { getAdjustmentNet, getActiveReportSources, getOrderTypeLabel, makeSourceResolver, normalizeOrderType, quantityOrOneNonZero, type ReportLine } from './saleFacts';
import { amount, byDesc, firstById, nonEmpty } from './statsHelpers';
import type { CashierRow, CountRevenue, CustomerRow, DeliveryStats, ReportStats, SourceRow, SupplierRow } from './reportStatsTypes';

/** The state's lists and settings the figures read besides the sales and expenses. */
export interface ReportCatalogue {
  skus: readonly ProductSku[];
  baseProducts: readonly BaseProduct[];
  categories: readonly Category[];
  suppliers: readonly Supplier[];
  customers: readonly Customer[];
  shopSettings: Pick<ShopSettings, 'name' | 'locale' | 'orderSources'> | null | undefined;
}

/** Takes the sales one after another, then gives the figures of all it took. */
export interface ReportAccumulator {
  /** Adds `sales[start]` up to `sales[end - 1]`, in list order. */
  add(sales: readonly Transaction[], start: number, end: number): void;
  /** The figures of every sale added so far, with the expenses. */
  finish(): ReportStats;
}

const ORDER_TYPES: readonly OrderType[] = ['dine_in', 'take_away', 'delivery'];
const SELF_SUPPLIER = 'self';

/** Day keys of consecutive sales are mostly the same day: reuse the last day's key. */
function dayKeyReader(): (time: number) => string {
  let start = 0;
  let end = -1;
  let key = '';
  return (time) => {
    if (time >= start && time < end) return key;
    const day = new Date(time);
    day.setHours(0, 0, 0, 0);
    start = day.getTime();
    day.setDate(day.getDate() + 1);
    end = day.getTime();
    key = toDateKey(time);
    return key;
  };
}

function supplierName(id: string, suppliersById: ReadonlyMap<string, Supplier>, shopName: string, locale: string): string {
  const supplier = suppliersById.get(id);
  if (supplier) return id === SELF_SUPPLIER && shopName !== '' ? shopName : supplier.name;
  if (id === SELF_SUPPLIER) return shopName !== '' ? shopName : translate('supplier', 'internalSupplier', locale);
  return 'Unknown';
}

function addCount(map: Record<string, CountRevenue>, key: string, revenue: number): void {
  const row = map[key] ?? (map[key] = { count: 0, revenue: 0 });
  row.count += 1;
  row.revenue += revenue;
}

export function createReportAccumulator(expenses: readonly Expense[], catalogue: ReportCatalogue): ReportAccumulator {
  const settings = catalogue.shopSettings ?? {};
  const locale = settings.locale ?? 'id';
  const shopName = nonEmpty(settings.name);
  const skusById = firstById(catalogue.skus);
  const customersById = firstById(catalogue.customers);
  const suppliersById = firstById(catalogue.suppliers);
  const resolveSource = makeSourceResolver(getActiveReportSources(settings));
  const dayKey = dayKeyReader();
  const noDriver = translate('common', 'none', locale);

  let transactionCount = 0;
  let totalRevenue = 0;
  let totalCost = 0;
  let totalItems = 0;
  let pointsEarnedSum = 0;
  let pointsRedeemedSum = 0;
  let pointsDiscountSum = 0;
  let manualDiscountSum = 0;
  let qtyDiscountSum = 0;
  const revenueByDay = new Map<string, number>();
  const payments = new Map<string, number>();
  const sources = new Map<string, SourceRow>();
  const orderTypeBreakdown = Object.fromEntries(ORDER_TYPES.map((type) => [type, { count: 0, revenue: 0 }])) as Record<OrderType, CountRevenue>;
  const adjustmentSummary = { adjustedTransactionCount: 0, totalAdjustmentNet: 0, totalAdjustmentPositive: 0, totalAdjustmentNegative: 0 };
  const products = new Map<string, ProductAccumulator>();
  const cashiers = new Map<string, CashierRow>();
  const customers = new Map<string, CustomerRow>();
  const suppliers = new Map<string, SupplierRow>();
  const deliveryStats: DeliveryStats = { totalDeliveries: 0, totalRevenue: 0, byMode: {}, byDriver: {}, transactions: [] };

  const addSale = (sale: Transaction): void => {
    transactionCount += 1;
    const total = amount(sale.total);
    totalRevenue += total;
    const day = dayKey(Number(sale.timestamp));
    revenueByDay.set(day, (revenueByDay.get(day) ?? 0) + total);

    pointsEarnedSum += amount(sale.pointsEarned);
    pointsRedeemedSum += amount(sale.pointsRedeemed);
    pointsDiscountSum += amount(sale.pointsDiscount);
    // A sale keeps its member and manual discounts only as their sum.
    if (amount(sale.discount) > 0) manualDiscountSum += amount(sale.discount);

    const method = sale.paymentMethod as string;
    payments.set(method, (payments.get(method) ?? 0) + total);

    const source = resolveSource(sale);
    if (source) {
      const row = sources.get(source.id) ?? { id: source.id, name: source.name, count: 0, revenue: 0, icon: source.icon };
      if (!sources.has(source.id)) sources.set(source.id, row);
      row.count += 1;
      row.revenue += total;
    }

    const type = normalizeOrderType(sale.orderType);
    if (type) {
      orderTypeBreakdown[type].count += 1;
      orderTypeBreakdown[type].revenue += total;
    }

    const cashierName = nonEmpty(sale.processedBy) || 'Unknown';
    const cashier = cashiers.get(cashierName) ?? { name: cashierName, totalSales: 0, transactionCount: 0 };
    if (!cashiers.has(cashierName)) cashiers.set(cashierName, cashier);
    cashier.totalSales += total;
    cashier.transactionCount += 1;

    const lines = (Array.isArray(sale.items) ? sale.items : []) as ReportLine[];
    let hasAdjustmentLine = false;
    let customerItems = 0;
    for (const line of lines) {
      if (isAdjustmentItem(line)) {
        hasAdjustmentLine = true;
        continue;
      }
      const sku = line.skuId === undefined ? undefined : skusById.get(line.skuId);
      const unitPrice = discountedUnitPrice(line);
      const cost = unitCostWith(line, sku);

      const key = nonEmpty(line.productId) || nonEmpty(line.productName) || nonEmpty(line.name);
      let product = products.get(key);
      if (!product) {
        product = { name: nonEmpty(line.productName) || nonEmpty(line.name), qty: 0, revenue: 0, cost: 0, profit: 0, productId: nonEmpty(line.productId) };
        products.set(key, product);
      }
      const rowQty = quantityOrZero(line);
      product.qty += rowQty;
      product.revenue += rowQty * unitPrice;
      product.cost += rowQty * cost;
      product.profit += rowQty * unitPrice - rowQty * cost;

      const q = quantityOrOne(line);
      const discounts = lineDiscounts(line);
      qtyDiscountSum += discounts.qty;
      manualDiscountSum += discounts.manual;
      totalCost += cost * q;
      totalItems += q;
      customerItems += quantityOrOneNonZero(line);

      const supplierId = nonEmpty(sku?.supplierId) || SELF_SUPPLIER;
      let supplier = suppliers.get(supplierId);
      if (!supplier) {
        supplier = { id: supplierId, name: supplierName(supplierId, suppliersById, shopName, locale), totalItems: 0, totalRevenue: 0, totalCost: 0, totalProfit: 0 };
        suppliers.set(supplierId, supplier);
      }
      supplier.totalItems += q;
      supplier.totalRevenue += unitPrice * q;
      supplier.totalCost += cost * q;
      supplier.totalProfit += unitPrice * q - cost * q;
    }

    const adjustment = getAdjustmentNet(sale);
    if (adjustment !== 0 || hasAdjustmentLine) {
      adjustmentSummary.adjustedTransactionCount += 1;
      adjustmentSummary.totalAdjustmentNet += adjustment;
      if (adjustment > 0) adjustmentSummary.totalAdjustmentPositive += adjustment;
      else if (adjustment < 0) adjustmentSummary.totalAdjustmentNegative += -adjustment;
    }

    const customerId = nonEmpty(sale.customerId);
    if (customerId !== '') {
      let customer = customers.get(customerId);
      if (!customer) {
        customer = { id: customerId, name: customersById.get(customerId)?.name ?? 'Unknown Customer', totalSales: 0, transactionCount: 0, totalItems: 0 };
        customers.set(customerId, customer);
      }
      customer.totalSales += total;
      customer.transactionCount += 1;
      customer.totalItems += customerItems;
    }

    const mode = normalizeReportDeliveryMode(sale.onlineDeliveryMode);
    const driver = nonEmpty(sale.deliveryDriverName);
    if (driver !== '' || (mode !== 'pickup' && mode !== 'unknown')) {
      const fee = amount(sale.deliveryFee);
      deliveryStats.totalDeliveries += 1;
      deliveryStats.totalRevenue += fee;
      deliveryStats.transactions.push(sale);
      const modeKey = mode === 'unknown' ? 'internal' : mode;
      const modeRow = deliveryStats.byMode[modeKey] ?? (deliveryStats.byMode[modeKey] = { count: 0, revenue: 0 });
      modeRow.count += 1;
      modeRow.revenue += fee;
      addCount(deliveryStats.byDriver, driver || noDriver, fee);
    }
  };

  const finish = (): ReportStats => {
    const totalExpense = expenses.reduce((sum, expense) => sum + amount(expense.amount), 0);
    const grossProfit = totalRevenue - totalCost;
    const memberDiscountSum = 0;
    const { categoryProducts, topCategories } = categoriesOf(products.values(), catalogue);
    return {
      totalRevenue,
      totalExpense,
      totalCost,
      grossProfit,
      netIncome: grossProfit - totalExpense,
      profitMargin: totalRevenue > 0 ? (grossProfit / totalRevenue) * 100 : 0,
      totalTransactions: transactionCount,
      totalItems,
      pointsEarnedSum,
      pointsRedeemedSum,
      pointsDiscountSum,
      memberDiscountSum,
      manualDiscountSum,
      qtyDiscountSum,
      totalDiscount: memberDiscountSum + manualDiscountSum + qtyDiscountSum,
      revenueChartData: [...revenueByDay]
        .map(([date, revenue]) => ({ date, revenue }))
        .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0)),
      paymentBreakdown: Object.fromEntries(payments),
      paymentChartData: [...payments].map(([name, value]) => ({ name, value })),
      sourceSummary: byDesc(sources.values(), (row) => row.revenue),
      orderTypeBreakdown,
      orderTypeChartData: ORDER_TYPES.map((type) => ({ type, label: getOrderTypeLabel(type, locale), ...orderTypeBreakdown[type] })),
      adjustmentSummary,
      topProducts: byDesc(products.values(), (row) => row.qty).map(({ name, qty, revenue, cost, profit }) => ({ name, qty, revenue, cost, profit })),
      categoryProducts,
      topCategories,
      topCashiers: byDesc(cashiers.values(), (row) => row.totalSales).slice(0, 10),
      topCustomers: byDesc(customers.values(), (row) => row.totalSales).slice(0, 10),
      topSuppliers: byDesc(suppliers.values(), (row) => row.totalRevenue),
      deliveryStats,
    };
  };

  return {
    add(sales, start, end) {
      for (let index = start; index < end; index += 1) addSale(sales[index]);
    },
    finish,
  };
}
