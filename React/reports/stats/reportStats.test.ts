// Report figures over small sale sets, each set chosen to show one rule.
import { describe, expect, it } from 'vitest';
import { baseProduct, cartLine, sku, source, transaction } from '../../test/stateFixtures';
import type { CartLine, Customer, Expense, Transaction } from '../../storage/types';
import { computeReportStats, type ReportCatalogue } from './reportStats';
import { filterReportTransactions } from './reportFilters';
import { getActiveReportSources } from './saleFacts';
import type { ReportStats } from './reportStatsTypes';

const at = (y: number, m: number, d: number, h = 0, min = 0): number => new Date(y, m - 1, d, h, min).getTime();

const catalogue = (overrides: Partial<ReportCatalogue> = {}): ReportCatalogue => ({
  skus: [],
  baseProducts: [],
  categories: [],
  suppliers: [],
  customers: [],
  shopSettings: { name: 'Toko', locale: 'en', orderSources: [] },
  ...overrides,
});

const line = (skuId: string, overrides: Partial<CartLine> & Record<string, unknown> = {}): CartLine => cartLine(skuId, overrides as Partial<CartLine>);
const adjustment = (price: number, overrides: Partial<CartLine> = {}): CartLine =>
  line('adj', { isAdjustment: true, productId: '', productName: 'Adj', price, activePrice: price, ...overrides });
const stats = (sales: Transaction[], expenses: Expense[] = [], cat = catalogue()): ReportStats => computeReportStats(sales, expenses, cat);

describe('computeReportStats', () => {
  it('gives zeros, a margin of 0 and three empty order-type rows for no sales', () => {
    const s = stats([]);
    expect(s).toMatchObject({
      totalRevenue: 0, totalExpense: 0, totalCost: 0, grossProfit: 0, netIncome: 0, profitMargin: 0,
      totalTransactions: 0, totalItems: 0, totalDiscount: 0, revenueChartData: [], paymentChartData: [],
      sourceSummary: [], topProducts: [], topCategories: [], topCashiers: [], topCustomers: [], topSuppliers: [],
      categoryProducts: {}, adjustmentSummary: { adjustedTransactionCount: 0, totalAdjustmentNet: 0 },
      deliveryStats: { totalDeliveries: 0, totalRevenue: 0, transactions: [] },
    });
    expect(s.orderTypeChartData).toEqual([
      { type: 'dine_in', label: 'Dine-in', count: 0, revenue: 0 },
      { type: 'take_away', label: 'Take Away', count: 0, revenue: 0 },
      { type: 'delivery', label: 'Delivery', count: 0, revenue: 0 },
    ]);
  });

  it.each<[string, Transaction[], Expense[], Partial<ReportStats>]>([
    [
      'revenue, cost, profits and margin; tax and fees are inside the stored total',
      [transaction('a', { total: 25000, tax: 2000, items: [line('s1', { quantity: 2, cost: 4000 })] }),
        transaction('b', { total: 5000, items: [line('s1', { cost: 1000 })] })],
      [{ id: 'E-1', timestamp: 1, amount: 3000, note: '', processedBy: 'x' }],
      { totalRevenue: 30000, totalCost: 9000, grossProfit: 21000, totalExpense: 3000, netIncome: 18000, profitMargin: 70, totalTransactions: 2, totalItems: 3 },
    ],
    [
      'a line with cost 0 costs 0 even when its SKU has a cost; a line of a deleted SKU without cost costs 0',
      [transaction('a', { total: 100, items: [line('s1', { cost: 0 }), line('gone', { cost: undefined })] })],
      [],
      { totalCost: 0 },
    ],
    [
      'a line without quantity counts 0 in the product rows and 1 in items and cost',
      [transaction('a', { total: 100, items: [line('s1', { quantity: undefined, cost: 700 })] })],
      [],
      { totalItems: 1, totalCost: 700, topProducts: [{ name: 'Product s1', qty: 0, revenue: 0, cost: 0, profit: 0 }] },
    ],
    [
      'an order discount goes to the manual sum, never to the member sum',
      [transaction('a', { total: 95000, discount: 5000, customerId: 'CU-1' })],
      [],
      { manualDiscountSum: 5000, memberDiscountSum: 0, totalDiscount: 5000 },
    ],
    [
      'a tier price and a percentage line discount: 3,000 tier and 2,700 item discount',
      [transaction('a', { total: 24300, items: [line('s1', { price: 10000, activePrice: 9000, quantity: 3, discount: 10, discountType: 'percentage' })] })],
      [],
      { qtyDiscountSum: 3000, manualDiscountSum: 2700, totalDiscount: 5700 },
    ],
    [
      'points sum over the sales, absent counting 0',
      [transaction('a', { pointsEarned: 3, pointsRedeemed: 10, pointsDiscount: 1000 }),
        transaction('b', { pointsEarned: undefined as unknown as number, pointsRedeemed: 2, pointsDiscount: 200 })],
      [],
      { pointsEarnedSum: 3, pointsRedeemedSum: 12, pointsDiscountSum: 1200 },
    ],
    [
      'payments by stored value in first-seen order',
      [transaction('a', { total: 10, paymentMethod: 'qris' }), transaction('b', { total: 5, paymentMethod: 'cash' }),
        transaction('c', { total: 1, paymentMethod: 'qris' }), transaction('d', { total: 2, paymentMethod: '7' })],
      [],
      { paymentBreakdown: { qris: 11, cash: 5, 7: 2 }, paymentChartData: [{ name: 'qris', value: 11 }, { name: 'cash', value: 5 }, { name: '7', value: 2 }] },
    ],
    [
      'order types are normalised; other values join no row',
      [transaction('a', { total: 10, orderType: ' Dine_In ' }), transaction('b', { total: 4, orderType: 'delivery' }), transaction('c', { total: 7, orderType: 'retail' })],
      [],
      { orderTypeBreakdown: { dine_in: { count: 1, revenue: 10 }, take_away: { count: 0, revenue: 0 }, delivery: { count: 1, revenue: 4 } } },
    ],
  ])('%s', (_what, sales, expenses, expected) => {
    const cat = catalogue({ skus: [sku('s1', 'P-s1', { cost: 999 })] });
    expect(stats(sales, expenses, cat)).toMatchObject(expected);
  });

  it('groups revenue by local day, days ascending, a sale just before midnight on its own day', () => {
    const sales = [
      transaction('c', { timestamp: at(2025, 3, 2, 0, 0), total: 5 }),
      transaction('b', { timestamp: at(2025, 3, 1, 23, 59), total: 3 }),
      transaction('a', { timestamp: at(2025, 3, 1, 0, 0), total: 2 }),
      transaction('z', { timestamp: at(2025, 2, 28, 12), total: 1 }),
    ];
    expect(stats(sales).revenueChartData).toEqual([
      { date: '2025-02-28', revenue: 1 },
      { date: '2025-03-01', revenue: 5 },
      { date: '2025-03-02', revenue: 5 },
    ]);
  });

  it.each<[string, CartLine[], number | undefined, Partial<ReportStats['adjustmentSummary']>]>([
    ['a stored net wins over the lines', [adjustment(-2000)], 1500, { adjustedTransactionCount: 1, totalAdjustmentNet: 1500, totalAdjustmentPositive: 1500, totalAdjustmentNegative: 0 }],
    ['lines give the net when none is stored', [adjustment(-2000), adjustment(500, { quantity: 2 })], undefined, { adjustedTransactionCount: 1, totalAdjustmentNet: -1000, totalAdjustmentNegative: 1000 }],
    ['lines whose net is 0 still count the sale', [adjustment(-500), adjustment(500)], undefined, { adjustedTransactionCount: 1, totalAdjustmentNet: 0, totalAdjustmentPositive: 0, totalAdjustmentNegative: 0 }],
    ['a sale without adjustments is skipped', [line('s1')], 0, { adjustedTransactionCount: 0 }],
  ])('adjustments: %s', (_what, items, adjustmentTotal, expected) => {
    const s = stats([transaction('a', { items, adjustmentTotal, total: 100 })]);
    expect(s.adjustmentSummary).toMatchObject(expected);
    // Adjustment lines are not products and cost nothing.
    expect(s.topProducts.every((row) => row.name !== 'Adj')).toBe(true);
  });

  it('ranks products by quantity with revenue at discounted tier prices and cost from the SKU', () => {
    const sales = [
      transaction('a', { items: [line('s1', { quantity: 2, price: 10000, activePrice: 8000, discount: 1000, cost: undefined }), line('s2', { quantity: 5, price: 1000, activePrice: 1000 })] }),
      transaction('b', { items: [line('s1', { quantity: 1, price: 10000, activePrice: 10000, discount: 50, discountType: 'percentage', cost: undefined })] }),
    ];
    const s = stats(sales, [], catalogue({ skus: [sku('s1', 'P-s1', { cost: 3000 })] }));
    expect(s.topProducts).toEqual([
      { name: 'Product s2', qty: 5, revenue: 5000, cost: 0, profit: 5000 },
      { name: 'Product s1', qty: 3, revenue: 2 * 7000 + 5000, cost: 9000, profit: 19000 - 9000 },
    ]);
  });

  it('keeps two products of one name apart and puts each in its own category', () => {
    const sales = [transaction('a', { items: [
      line('x1', { productId: 'P-1', productName: 'Tea', quantity: 1, activePrice: 5000 }),
      line('x2', { productId: 'P-2', productName: 'Tea', quantity: 2, activePrice: 7000 }),
      line('x3', { productId: 'P-3', productName: 'Cake', quantity: 1, activePrice: 1000 }),
      line('x4', { productId: undefined, productName: 'Tea', quantity: 1, activePrice: 100 }),
    ] })];
    const s = stats(sales, [], catalogue({
      baseProducts: [baseProduct('P-1', { name: 'Tea', category: 'C-drinks' }), baseProduct('P-2', { name: 'Tea', category: 'C-food' }), baseProduct('P-3', { name: 'Cake', category: 'Pastry' })],
      categories: [{ id: 'C-drinks', name: 'Drinks' }, { id: 'C-food', name: 'Food' }],
    }));
    expect(s.topProducts.map((row) => [row.name, row.qty])).toEqual([['Tea', 2], ['Tea', 1], ['Cake', 1], ['Tea', 1]]);
    expect(s.categoryProducts).toEqual({
      Drinks: [{ name: 'Tea', key: 'Tea', qty: 1, revenue: 5000, categoryId: 'Drinks' }, { name: 'Tea', key: 'Tea', qty: 1, revenue: 100, categoryId: 'Drinks' }],
      Food: [{ name: 'Tea', key: 'Tea', qty: 2, revenue: 14000, categoryId: 'Food' }],
      // A category value that names no category record is the label itself.
      Pastry: [{ name: 'Cake', key: 'Cake', qty: 1, revenue: 1000, categoryId: 'Pastry' }],
    });
    expect(s.topCategories.map((row) => [row.displayName, row.totalRevenue, row.productCount])).toEqual([['Food', 14000, 1], ['Drinks', 5100, 2], ['Pastry', 1000, 1]]);
  });

  it('puts a product unknown to the catalogue under "Uncategorized" and keeps the top 5 categories', () => {
    const items = ['a', 'b', 'c', 'd', 'e', 'f'].map((c, i) => line(c, { productId: c, activePrice: (i + 1) * 10 }));
    const s = stats([transaction('t', { items })], [], catalogue({ baseProducts: ['a', 'b', 'c', 'd', 'e'].map((c) => baseProduct(c, { category: `cat-${c}` })) }));
    expect(s.topCategories.map((row) => row.categoryId)).toEqual(['Uncategorized', 'cat-e', 'cat-d', 'cat-c', 'cat-b']);
  });

  it('ranks cashiers and customers, the customer by its current record', () => {
    const customers: Customer[] = [{ id: 'CU-1', name: 'Budi', isMember: true, points: 0 }];
    const sales = [
      transaction('a', { total: 10, processedBy: 'Ani', customerId: 'CU-1', customerName: 'Old name', items: [line('s1', { quantity: 0 }), line('s1', { quantity: 2 })] }),
      transaction('b', { total: 30, processedBy: '', customerId: 'CU-9' }),
      transaction('c', { total: 5, processedBy: 'Ani', customerId: 'CU-1', items: [adjustment(100)] }),
    ];
    const s = stats(sales, [], catalogue({ customers }));
    expect(s.topCashiers).toEqual([{ name: 'Unknown', totalSales: 30, transactionCount: 1 }, { name: 'Ani', totalSales: 15, transactionCount: 2 }]);
    expect(s.topCustomers).toEqual([
      { id: 'CU-9', name: 'Unknown Customer', totalSales: 30, transactionCount: 1, totalItems: 0 },
      // A zero quantity falls through to 1 here.
      { id: 'CU-1', name: 'Budi', totalSales: 15, transactionCount: 2, totalItems: 3 },
    ]);
  });

  it.each([
    ['the shop name for "self" when the record exists', 'Toko', [{ id: 'self', name: 'Self record' }], 'Toko'],
    ['the record name for "self" when the shop has none', '', [{ id: 'self', name: 'Self record' }], 'Self record'],
    ['the shop name for "self" without a record', 'Toko', [], 'Toko'],
    ['the internal supplier text without either', '', [], 'Internal / Self'],
  ])('suppliers: %s', (_what, shopName, suppliers, expected) => {
    const s = stats([transaction('a', { items: [line('gone')] })], [], catalogue({ suppliers, shopSettings: { name: shopName, locale: 'en' } }));
    expect(s.topSuppliers.map((row) => [row.id, row.name])).toEqual([['self', expected]]);
  });

  it('sums suppliers by the SKU supplier, "Unknown" for an id without a record', () => {
    const sales = [transaction('a', { items: [line('s1', { quantity: 2, activePrice: 500, cost: 100 }), line('s2', { activePrice: 3000, cost: undefined })] })];
    const s = stats(sales, [], catalogue({ skus: [sku('s1', 'p', { supplierId: 'SUP-1' }), sku('s2', 'p', { supplierId: 'SUP-2', cost: 1000 })], suppliers: [{ id: 'SUP-1', name: 'Mitra' }] }));
    expect(s.topSuppliers).toEqual([
      { id: 'SUP-2', name: 'Unknown', totalItems: 1, totalRevenue: 3000, totalCost: 1000, totalProfit: 2000 },
      { id: 'SUP-1', name: 'Mitra', totalItems: 2, totalRevenue: 1000, totalCost: 200, totalProfit: 800 },
    ]);
  });

  it('counts deliveries by mode and courier, the fees as their revenue', () => {
    const sales = [
      transaction('a', { total: 100, onlineDeliveryMode: 'kurir toko', deliveryFee: 10, deliveryDriverName: 'Joko' }),
      transaction('b', { total: 100, onlineDeliveryMode: 'pickup', deliveryFee: 0, deliveryDriverName: 'Joko' }),
      transaction('c', { total: 100, onlineDeliveryMode: 'pickup' }),
      transaction('d', { total: 100, onlineDeliveryMode: 'morvel internal', deliveryFee: 7 }),
      transaction('e', { total: 100, onlineDeliveryMode: '', deliveryDriverName: 'Sri', deliveryFee: 3 }),
      transaction('f', { total: 100, onlineDeliveryMode: 'something' }),
    ];
    const s = stats(sales);
    expect(s.deliveryStats.totalDeliveries).toBe(4);
    expect(s.deliveryStats.totalRevenue).toBe(20);
    expect(s.deliveryStats.transactions.map((t) => t.id)).toEqual(['a', 'b', 'd', 'e']);
    expect(s.deliveryStats.byMode).toEqual({ internal: { count: 2, revenue: 13 }, pickup: { count: 1, revenue: 0 }, morvel_go: { count: 1, revenue: 7 } });
    expect(s.deliveryStats.byDriver).toEqual({ Joko: { count: 2, revenue: 10 }, None: { count: 1, revenue: 7 }, Sri: { count: 1, revenue: 3 } });
  });

  it('counts sources among the active ones, a sale of an inactive source by the name it carries', () => {
    const settings = { name: '', locale: 'en', orderSources: [source('walk_in', 1), source('gofood', 0), source('old', 2, false)] };
    const sales = [
      transaction('a', { total: 10, orderSourceId: 'walk_in' }),
      transaction('b', { total: 50, orderSourceId: 'gofood' }),
      transaction('c', { total: 20, orderSourceId: 'old', orderSourceName: ' Old Shop ' }),
      transaction('d', { total: 5, orderSourceName: 'Grab Food!' }),
      transaction('e', { total: 99, orderSourceId: 'old' }),
    ];
    const s = stats(sales, [], catalogue({ shopSettings: settings }));
    expect(s.sourceSummary).toEqual([
      { id: 'gofood', name: 'gofood', count: 1, revenue: 50, icon: 'store' },
      { id: 'old', name: 'Old Shop', count: 1, revenue: 20, icon: '🏷️' },
      { id: 'walk_in', name: 'walk_in', count: 1, revenue: 10, icon: 'store' },
      { id: 'grab_food_', name: 'Grab Food!', count: 1, revenue: 5, icon: '🏷️' },
    ]);
  });
});

describe('the screen filter chain feeding the figures', () => {
  const now = at(2025, 3, 5, 12);
  const sales = [
    transaction('tomorrow', { timestamp: at(2025, 3, 6, 9), total: 1, orderType: 'delivery', orderSourceId: 'website' }),
    transaction('today', { timestamp: at(2025, 3, 5, 0, 0), total: 2, orderType: 'DINE_IN', orderSourceId: 'walk_in' }),
    transaction('voided', { timestamp: at(2025, 3, 5, 8), total: 4, isVoided: true, orderType: 'dine_in', orderSourceId: 'walk_in' }),
    transaction('statusVoided', { timestamp: at(2025, 3, 4, 8), total: 8, status: 'voided', orderType: 'take_away' }),
    transaction('monday', { timestamp: at(2025, 3, 3, 0, 0), total: 16, orderType: 'take_away', orderSourceId: 'walk_in' }),
    transaction('lastMonth', { timestamp: at(2025, 2, 28, 23, 59), total: 32 }),
  ];
  const sources = getActiveReportSources({ locale: 'en', orderSources: [] });

  it.each([
    // [period, from, to, show voided, order type, source, kept ids, revenue]
    ['all', '', '', false, 'all', 'all', ['tomorrow', 'today', 'monday', 'lastMonth'], 51],
    ['all', '', '', true, 'all', 'all', ['tomorrow', 'today', 'voided', 'statusVoided', 'monday', 'lastMonth'], 63],
    ['today', '', '', false, 'all', 'all', ['tomorrow', 'today'], 3],
    ['week', '', '', true, 'all', 'all', ['tomorrow', 'today', 'voided', 'statusVoided', 'monday'], 31],
    ['month', '', '', false, 'dine_in', 'all', ['today'], 2],
    ['month', '', '', true, 'dine_in', 'walk_in', ['today', 'voided'], 6],
    ['range', '2025-02-28', '2025-03-03', false, 'all', 'all', ['monday', 'lastMonth'], 48],
    ['range', '2025-02-28', '', false, 'all', 'website', ['tomorrow'], 1],
    ['all', '', '', false, 'all', 'walk_in', ['today', 'monday'], 18],
  ])('%s %s–%s voided:%s %s %s', (period, from, to, showVoided, orderType, sourceId, ids, revenue) => {
    const kept = filterReportTransactions(sales, { period, from, to, showVoided, orderType, source: sourceId }, sources, now);
    expect(kept.map((t) => t.id)).toEqual(ids);
    const s = stats(kept);
    expect(s.totalRevenue).toBe(revenue);
    expect(s.totalTransactions).toBe(ids.length);
  });
});
