// The report figures and helpers the screen, its sections and the invoice dialog read.
export { getReportDeliveryModeLabel, normalizeReportDeliveryMode } from '../stats/deliveryMode';
export {
  formatOrderNumber,
  getActiveReportSources as activeOrderSources,
  getAdjustmentNet,
  getListPriceSubtotal,
  getOrderTypeLabel,
  isVoidedTransaction,
  normalizeOrderType,
  resolveTransactionSource,
} from '../stats/saleFacts';
export type {
  CashierRow,
  CategoryProductRow,
  CategoryRow,
  CountRevenue,
  CustomerRow,
  ProductRow,
  ReportStats,
  SourceRow,
  SupplierRow,
} from '../stats/reportStatsTypes';
