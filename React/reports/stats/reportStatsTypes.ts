// The figures of the reports screen, as `computeReportStats` gives them.
import type { OrderType, Transaction } from '../../storage/types';
import type { ReportDeliveryMode } from './deliveryMode';

export interface ProductRow {
  name: string;
  qty: number;
  revenue: number;
  cost: number;
  profit: number;
}

export interface CategoryProductRow {
  name: string;
  key: string;
  qty: number;
  revenue: number;
  categoryId: string;
}

export interface CategoryRow {
  categoryId: string;
  displayName: string;
  totalRevenue: number;
  totalQty: number;
  productCount: number;
}

export interface CashierRow {
  name: string;
  totalSales: number;
  transactionCount: number;
}

export interface CustomerRow {
  id: string;
  name: string;
  totalSales: number;
  transactionCount: number;
  totalItems: number;
}

export interface SupplierRow {
  id: string;
  name: string;
  totalItems: number;
  totalRevenue: number;
  totalCost: number;
  totalProfit: number;
}

export interface SourceRow {
  id: string;
  name: string;
  count: number;
  revenue: number;
  icon: string;
}

export interface CountRevenue {
  count: number;
  revenue: number;
}

export interface OrderTypeRow {
  type: OrderType;
  label: string;
  count: number;
  revenue: number;
}

export interface AdjustmentSummary {
  adjustedTransactionCount: number;
  totalAdjustmentNet: number;
  totalAdjustmentPositive: number;
  totalAdjustmentNegative: number;
}

export interface DeliveryStats {
  totalDeliveries: number;
  /** The sum of the deliveries' fees. */
  totalRevenue: number;
  byMode: Partial<Record<Exclude<ReportDeliveryMode, 'unknown'>, CountRevenue>>;
  byDriver: Record<string, CountRevenue>;
  transactions: Transaction[];
}

export interface ReportStats {
  totalRevenue: number;
  totalExpense: number;
  totalCost: number;
  grossProfit: number;
  netIncome: number;
  /** Percent, unrounded. */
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
  orderTypeBreakdown: Record<OrderType, CountRevenue>;
  orderTypeChartData: OrderTypeRow[];
  adjustmentSummary: AdjustmentSummary;
  topProducts: ProductRow[];
  categoryProducts: Record<string, CategoryProductRow[]>;
  topCategories: CategoryRow[];
  topCashiers: CashierRow[];
  topCustomers: CustomerRow[];
  topSuppliers: SupplierRow[];
  deliveryStats: DeliveryStats;
}
