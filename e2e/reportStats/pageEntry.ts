// Benchmark entry: the report figures and the history filter with a generator of a large shop,
// built into one script and evaluated in a blank Chromium page.
import { filterHistory, historySourceResolver, historySources, INITIAL_HISTORY_FILTERS, paymentOptions } from '../../React/reports/history/historyFilters';
import { filterReportTransactions } from '../../React/reports/stats/reportFilters';
import { computeReportStats, type ReportCatalogue } from '../../React/reports/stats/reportStats';
import { getActiveReportSources } from '../../React/reports/stats/saleFacts';
import type { CartLine, Expense, Transaction } from '../../React/storage/types';

const ORDER_TYPES = ['dine_in', 'take_away', 'delivery', undefined];
const PAYMENTS = ['cash', 'card', 'digital', 'split'];
const SOURCES = ['walk_in', 'gofood', 'grabfood', 'whatsapp'];
const MODES = ['', 'pickup', 'kurir toko', 'morvel_go'];

/** A shop of `sales` sales with `lines` lines each over a year, and its catalogue. */
export function makeShop(sales: number, lines: number, now: number) {
  const products = Array.from({ length: 400 }, (_, i) => ({
    id: `P-${i}`, name: `Product ${i % 350}`, category: `C-${i % 20}`, isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [],
  }));
  const skus = Array.from({ length: 1000 }, (_, i) => ({
    id: `S-${i}`, productId: `P-${i % 400}`, variantKey: 'default', variantLabel: '', price: 10000, cost: 4000 + (i % 7) * 100, supplierId: i % 5 === 0 ? 'self' : `SUP-${i % 4}`, stock: 50, isUnlimited: false, isActive: true,
  }));
  const catalogue: ReportCatalogue = {
    skus,
    baseProducts: products,
    categories: Array.from({ length: 20 }, (_, i) => ({ id: `C-${i}`, name: `Category ${i}` })),
    suppliers: Array.from({ length: 4 }, (_, i) => ({ id: `SUP-${i}`, name: `Supplier ${i}` })),
    customers: Array.from({ length: 500 }, (_, i) => ({ id: `CU-${i}`, name: `Customer ${i}`, isMember: true, points: 0 })),
    shopSettings: { name: 'Toko', locale: 'id', orderSources: [] },
  };
  const transactions: Transaction[] = [];
  for (let n = 0; n < sales; n += 1) {
    const items: CartLine[] = [];
    for (let l = 0; l < lines; l += 1) {
      const s = (n * 7 + l * 13) % 1000;
      items.push({
        skuId: `S-${s}`, productId: `P-${s % 400}`, productName: `Product ${(s % 400) % 350}`, variantLabel: '', price: 10000, cost: l === 0 ? 4500 : (undefined as unknown as number),
        stock: 0, image_url_1: '', quantity: 1 + (n % 3), note: '', activePrice: n % 4 === 0 ? 9000 : 10000, discount: n % 5 === 0 ? 10 : 0, discountType: n % 10 === 0 ? 'percentage' : 'nominal',
        ...(l === 4 && n % 6 === 0 ? { isAdjustment: true, price: -2000, activePrice: -2000 } : {}),
      });
    }
    transactions.push({
      id: `T-${n}`, orderNumber: `ORD-${n}`, timestamp: now - n * 300_000, items, total: 40000 + (n % 17) * 1000, tax: 0, serviceCharge: 0, discount: n % 9 === 0 ? 1000 : 0,
      pointsDiscount: 0, paymentMethod: PAYMENTS[n % 4], tenderedAmount: 0, change: 0, processedBy: `Cashier ${n % 6}`, pointsEarned: n % 3, pointsRedeemed: 0,
      status: 'completed', isVoided: n % 50 === 0, voidReason: '', voidedBy: '', voidedAt: null, note: '', deliveryFee: n % 4 === 2 ? 8000 : 0,
      orderType: ORDER_TYPES[n % 4], orderSourceId: SOURCES[n % 4], customerId: n % 2 ? `CU-${n % 500}` : null,
      onlineDeliveryMode: MODES[n % 4], deliveryDriverName: n % 8 === 2 ? 'Joko' : null,
    });
  }
  const expenses: Expense[] = Array.from({ length: 2000 }, (_, i) => ({ id: `E-${i}`, timestamp: now - i * 3_600_000, amount: 15000, note: 'x', processedBy: 'Sari' }));
  return { transactions, expenses, catalogue };
}

export const reportBench = {
  makeShop,
  computeReportStats,
  filterReportTransactions,
  getActiveReportSources,
  filterHistory,
  historySourceResolver,
  historySources,
  paymentOptions,
  INITIAL_HISTORY_FILTERS,
};
export type ReportBench = typeof reportBench;

(window as unknown as { __reportBench: ReportBench }).__reportBench = reportBench;
