// Payment completion against a real SQLite engine behind the fake bridge, and against IndexedDB.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { toDateKey } from '../../format';
import { createInitialState } from '../../state/initialState';
import { posReducer } from '../../state/reducer';
import type { POSState } from '../../state/stateTypes';
import type { Customer, Draft, OnlineOrder, PaymentMethod, ProductSku, ShopSettings, Transaction, User } from '../../../storage/types';
import { freshRecords, quietStorageLogs, type Backend, type RecordModules } from '../../../test/recordModules';
import { recordingServices, saleHarness, type SaleHarness } from '../../../test/saleHarness';
import { cartLine, paymentMethod, sku } from '../../../test/stateFixtures';
import type { PaymentActions } from './processPayment';

const NOW = new Date(2026, 11, 15, 10, 0, 0).getTime();
const YESTERDAY = NOW - 86_400_000;
const TODAY = toDateKey(NOW);

const method = (id: string, type: PaymentMethod['type'], allowChange: boolean): PaymentMethod => paymentMethod(id, { type, allowChange });

const METHODS = [method('cash', 'cash', true), method('card', 'non_cash', false), method('petty', 'cash', false), method('voucher', 'non_cash', true)];

const BASE_SETTINGS: ShopSettings = {
  deviceId: 'DEV-1',
  locale: 'id',
  currency: 'IDR',
  taxRate: 0,
  serviceChargeRate: 0,
  serviceChargeType: 'percentage',
  memberDiscountRate: 0,
  paymentMethods: METHODS,
  printerConfig: { enabled: true, interface: 'network', paperWidth: '58mm', address: '10.0.0.9', autoPrint: false },
  deliveryEnabled: false,
  hasCompletedFirstRun: true,
};

type FaultyOperation = 'saveSettings' | 'saveOnlineOrder';

interface Shop {
  records: RecordModules;
  /** Store operations that throw until removed from the set (the store's own fallbacks never fail). */
  faults: Set<FaultyOperation>;
  harness: SaleHarness;
  pay: PaymentActions;
  services: ReturnType<typeof recordingServices>;
  stock(): Record<string, number>;
  stored(): Promise<Transaction[]>;
  /** The shell calls since the shop opened: one line per call, a batch with its statements. */
  writes(): string[];
}

interface ShopSeed {
  settings?: ShopSettings;
  skus?: ProductSku[];
  customers?: Customer[];
  drafts?: Draft[];
  onlineOrders?: OnlineOrder[];
  state?: Partial<POSState>;
  drawer?: { success: boolean; error?: string };
  backend?: Backend;
}

/** What one statement of the shell's SQL does, in a word and its table. */
function statementLabel(sql: string): string {
  const verb = /^\s*(\w+)/.exec(sql)?.[1].toUpperCase();
  const table = /(?:INTO|FROM|UPDATE)\s+(\w+)/i.exec(sql)?.[1];
  const word = verb === 'INSERT' ? 'write' : verb === 'SELECT' ? 'read' : verb?.toLowerCase();
  return `${word} ${table}`;
}

async function openShop(seed: ShopSeed = {}): Promise<Shop> {
  const records = await freshRecords(seed.backend ?? 'sqlite');
  const [{ defaultSaleStore }, { createPaymentActions }] = await Promise.all([import('../saleContext'), import('./processPayment')]);
  const settings = { ...BASE_SETTINGS, ...seed.settings };
  await records.settings.saveSettings(settings);
  const skus = seed.skus ?? [];
  await records.skus.saveProductSKUsBatch(skus);
  for (const customer of seed.customers ?? []) await records.customers.saveCustomer(customer);
  for (const draft of seed.drafts ?? []) await records.drafts.saveDraft(draft);
  for (const order of seed.onlineOrders ?? []) await records.operations.saveOnlineOrder(order);

  let state = createInitialState();
  for (const action of [
    { type: 'SET_SHOP_SETTINGS', payload: settings },
    { type: 'SET_SKUS', payload: skus },
    { type: 'SET_CUSTOMERS', payload: seed.customers ?? [] },
    { type: 'SET_DRAFTS', payload: await records.drafts.getDrafts() },
    { type: 'SET_ONLINE_ORDERS', payload: seed.onlineOrders ?? [] },
  ] as const) {
    state = posReducer(state, action);
  }
  const faults = new Set<FaultyOperation>();
  const failing = <A extends unknown[]>(name: FaultyOperation, operation: (...args: A) => Promise<void>) =>
    async (...args: A) => {
      if (faults.has(name)) throw new Error(`${name}: disk I/O error`);
      return operation(...args);
    };
  const store = {
    ...defaultSaleStore,
    saveSettings: failing('saveSettings', defaultSaleStore.saveSettings),
    saveOnlineOrder: failing('saveOnlineOrder', defaultSaleStore.saveOnlineOrder),
  };
  const harness = saleHarness(store, { ...state, ...seed.state });
  const services = recordingServices(seed.drawer);
  const pay = createPaymentActions({ ...harness.context, services: services.services, now: () => NOW });
  const fake = records.fake;
  const callsBefore = fake?.calls.length ?? 0;
  return {
    records,
    faults,
    harness,
    pay,
    services,
    stock: () => Object.fromEntries(fake!.rows('SELECT id, stock FROM product_skus ORDER BY id').map((row) => [row.id, row.stock])),
    stored: () => records.transactions.getTransactions(),
    writes: () =>
      fake!.calls.slice(callsBefore).map((call) =>
        call.method === 'sqliteBatchExec'
          ? `batch: ${(JSON.parse(call.text) as { sql: string }[]).map((statement) => statementLabel(statement.sql)).join(', ')}`
          : statementLabel(call.text),
      ),
  };
}

let logs: ReturnType<typeof quietStorageLogs>;
beforeEach(() => {
  logs = quietStorageLogs();
});

const coffee = sku('S-KOPI', 'P-KOPI', { price: 23750, stock: 10 });
const tea = sku('S-TEH', 'P-TEH', { price: 10000, stock: 5 });
const coffeeLine = (quantity: number) => cartLine('S-KOPI', { productName: 'Kopi', price: 23750, activePrice: 23750, quantity });
const teaLine = (quantity: number) => cartLine('S-TEH', { productName: 'Teh', price: 10000, activePrice: 10000, quantity });

const cashier: User = { id: 'U-1', name: 'Sari', role: 'staff' };
const owner: User = { id: 'U-0', name: 'Owner', role: 'admin' };

describe('completing a cash sale', () => {
  it('stores tender and change, lowers stock before the sale is written, logs, kicks the drawer and starts a new cart', async () => {
    const shop = await openShop({ skus: [coffee], state: { currentUser: cashier } });
    shop.harness.set({ cart: [coffeeLine(2)], paymentMethod: 'cash', tenderedAmount: '50000', showPaymentModal: true });
    await shop.pay.processPayment();
    // One call to the shell: the stock and the sale in one batch, nothing read back.
    expect(shop.writes()).toEqual(['batch: update product_skus, write transactions']);

    const [sale] = await shop.stored();
    expect(sale).toMatchObject({
      orderNumber: `ORD-${NOW}`,
      timestamp: NOW,
      createdAt: NOW,
      total: 47500,
      tenderedAmount: 50000,
      change: 2500,
      paymentMethod: 'cash',
      processedBy: 'Sari',
      status: 'completed',
      isVoided: false,
      source: 'local',
      pointsEarned: 0,
      pointsRedeemed: 0,
    });
    expect(sale.id).toMatch(/^T-\d+-/);
    expect(sale.items).toEqual([coffeeLine(2)]);
    expect(sale.payments).toBeUndefined();
    expect(shop.stock()).toEqual({ 'S-KOPI': 8 });

    const state = shop.harness.state;
    expect(state.skus.find((s) => s.id === 'S-KOPI')).toMatchObject({ stock: 8, updatedAt: NOW });
    expect(state.transactions[0].id).toBe(sale.id);
    expect(state.lastTransaction?.id).toBe(sale.id);
    expect(state).toMatchObject({ cart: [], tenderedAmount: '0', splitPayments: [], showPaymentModal: false, showSuccess: true, isProcessing: false, paymentMethod: 'cash' });
    expect(shop.harness.activity).toHaveLength(1);
    expect(shop.harness.activity[0].action).toBe('Transaction Completed');
    expect(String(shop.harness.activity[0].details).replace(/\u00a0/g, ' ')).toBe(`Order ORD-${NOW} - Rp 47.500`);
    expect(shop.services.calls.map((c) => c.name)).toEqual(['stockSnapshot', 'drawer']);
    expect(shop.services.calls[1].args[0]).toEqual({ interface: 'network', address: '10.0.0.9', desktopPrinterName: undefined });
    expect(logs.log).toHaveBeenCalledWith('[POS] Cash drawer opened');
  });

  it('hands the sale to the shell at once, before anything else of the page runs', async () => {
    const shop = await openShop({ skus: [coffee] });
    shop.harness.set({ cart: [coffeeLine(1)], paymentMethod: 'card' });
    const paying = shop.pay.processPayment();
    expect(shop.writes()).toEqual(['batch: update product_skus, write transactions']);
    await paying;
    expect(await shop.stored()).toHaveLength(1);
  });

  it('records an empty tender as 0 with no change', async () => {
    const shop = await openShop({ skus: [coffee] });
    shop.harness.set({ cart: [coffeeLine(2)], paymentMethod: 'cash', tenderedAmount: '' });
    await shop.pay.processPayment();
    expect((await shop.stored())[0]).toMatchObject({ total: 47500, tenderedAmount: 0, change: 0 });
  });

  it.each<[string, string, boolean]>([
    ['a non-cash method without change', 'card', false],
    ['a cash method that allows no change', 'petty', true],
  ])('%s stores the total as tender with no change; drawer: %s', async (_label, methodId, drawer) => {
    const shop = await openShop({ skus: [coffee] });
    shop.harness.set({ cart: [coffeeLine(2)], paymentMethod: methodId, tenderedAmount: '90000' });
    await shop.pay.processPayment();
    expect((await shop.stored())[0]).toMatchObject({ paymentMethod: methodId, total: 47500, tenderedAmount: 47500, change: 0 });
    expect(shop.services.calls.some((c) => c.name === 'drawer')).toBe(drawer);
  });

  it('takes the typed tender for a non-cash method that allows change, and none for an unknown method', async () => {
    const shop = await openShop({ skus: [coffee] });
    shop.harness.set({ cart: [coffeeLine(2)], paymentMethod: 'voucher', tenderedAmount: '50000' });
    await shop.pay.processPayment();
    shop.harness.set({ cart: [coffeeLine(1)], paymentMethod: 'gone', tenderedAmount: '50000' });
    await shop.pay.processPayment();
    const sales = await shop.stored();
    const voucher = sales.find((sale) => sale.paymentMethod === 'voucher');
    const unknown = sales.find((sale) => sale.paymentMethod === 'gone');
    expect(voucher).toMatchObject({ tenderedAmount: 50000, change: 2500 });
    expect(unknown).toMatchObject({ paymentMethod: 'gone', tenderedAmount: 23750, change: 0 });
  });

  it('reports a drawer that is not there without failing the sale', async () => {
    const shop = await openShop({ skus: [coffee], drawer: { success: false, error: 'no printer' } });
    shop.harness.set({ cart: [coffeeLine(1)], paymentMethod: 'cash', tenderedAmount: '30000' });
    await shop.pay.processPayment();
    expect(await shop.stored()).toHaveLength(1);
    expect(logs.warn).toHaveBeenCalledWith('[POS] Cash drawer not available:', 'no printer');
  });
});

describe('a split payment', () => {
  it('sums the parts as the tender, stores them and opens the drawer for the cash part', async () => {
    const shop = await openShop({ skus: [tea] });
    const parts = [
      { methodId: 'cash', amount: 30000 },
      { methodId: 'card', amount: 20000, reference: 'APPR-77' },
    ];
    shop.harness.set({ cart: [teaLine(4), cartLine('ADJ-1', { productId: 'adjustment', isAdjustment: true, price: 8000, activePrice: 8000 })], paymentMethod: 'split' });
    shop.pay.finalizeOrder({ splitPayments: parts });
    await expect.poll(() => shop.harness.state.showSuccess).toBe(true);
    const [sale] = await shop.stored();
    expect(sale).toMatchObject({ paymentMethod: 'split', total: 48000, adjustmentTotal: 8000, tenderedAmount: 50000, change: 2000, payments: parts });
    expect(shop.stock()).toEqual({ 'S-TEH': 1 });
    expect(shop.services.calls.filter((c) => c.name === 'drawer')).toHaveLength(1);
  });

  it('keeps the drawer shut when no part gives change', async () => {
    const shop = await openShop({ skus: [tea] });
    shop.harness.set({ cart: [teaLine(1)], paymentMethod: 'split' });
    await shop.pay.processPayment({ splitPayments: [{ methodId: 'card', amount: 10000 }] });
    expect((await shop.stored())[0]).toMatchObject({ tenderedAmount: 10000, change: 0 });
    expect(shop.services.calls.some((c) => c.name === 'drawer')).toBe(false);
  });
});

describe('the daily queue number', () => {
  const dining = (counter: Partial<ShopSettings>): ShopSettings => ({
    diningEnabled: true,
    diningConfig: { defaultOrderType: 'take_away', autoQueueNumber: true, areas: [], tables: [] },
    deliveryEnabled: true,
    ...counter,
  });

  it('starts at 1 on a new day, counts on after, skips delivery orders and stores the counter', async () => {
    const shop = await openShop({ skus: [tea], settings: dining({ queueCounter: 41, queueCounterDate: toDateKey(YESTERDAY) }) });
    const sell = async (orderType: POSState['orderType']) => {
      shop.harness.set({ cart: [teaLine(1)], paymentMethod: 'card' });
      if (orderType) shop.harness.context.dispatch({ type: 'SET_ORDER_TYPE', payload: orderType });
      await shop.pay.processPayment();
    };
    await sell(null);
    await sell('dine_in');
    await sell('delivery');
    await sell('take_away');
    const sales = (await shop.stored()).sort((a, b) => a.id.localeCompare(b.id));
    expect(sales.map((s) => [s.orderType, s.queueNumber])).toEqual(
      expect.arrayContaining([
        ['take_away', 1],
        ['dine_in', 2],
        ['delivery', undefined],
        ['take_away', 3],
      ]),
    );
    expect(await shop.records.settings.getSettings()).toMatchObject({ queueCounter: 3, queueCounterDate: TODAY });
    expect(shop.harness.state.shopSettings).toMatchObject({ queueCounter: 3, queueCounterDate: TODAY });
  });

  it('continues today\'s count, and a failing counter save never fails the sale', async () => {
    const shop = await openShop({ skus: [tea], settings: dining({ queueCounter: 7, queueCounterDate: TODAY }) });
    shop.faults.add('saveSettings');
    shop.harness.set({ cart: [teaLine(1)], paymentMethod: 'card' });
    await shop.pay.processPayment();
    shop.faults.clear();
    expect((await shop.stored())[0].queueNumber).toBe(8);
    expect(logs.warn).toHaveBeenCalledWith('[POS] Failed to persist queue counter patch:', expect.anything());
    expect(shop.harness.state.showSuccess).toBe(true);
  });
});

describe('stock', () => {
  it('never goes below 0, leaves unlimited SKUs and adjustment lines alone, and skips SKUs it does not know', async () => {
    const last = sku('S-LAST', 'P-LAST', { stock: 1 });
    const endless = sku('S-INF', 'P-INF', { stock: 4, isUnlimited: true });
    const shop = await openShop({ skus: [last, endless] });
    shop.harness.set({
      cart: [cartLine('S-LAST', { quantity: 3 }), cartLine('S-INF', { quantity: 9 }), cartLine('S-GONE', { quantity: 1 }), cartLine('ADJ-9', { isAdjustment: true, price: 500, activePrice: 500 })],
      paymentMethod: 'card',
    });
    await shop.pay.processPayment();
    expect(shop.stock()).toEqual({ 'S-INF': 4, 'S-LAST': 0 });
    expect(shop.harness.state.skus.map((s) => [s.id, s.stock])).toEqual([['S-LAST', 0], ['S-INF', 4]]);
  });

  it('lowers a SKU sold on two lines once by their sum and keeps every other record as it was', async () => {
    const tea = sku('S-TEH', 'P-TEH', { stock: 10 });
    const others = [sku('S-A', 'P-A', { stock: 3 }), sku('S-B', 'P-B', { stock: 7 })];
    const shop = await openShop({ skus: [others[0], tea, others[1]] });
    shop.harness.set({ cart: [teaLine(2), cartLine('S-TEH', { note: 'less sugar', quantity: 3 })], paymentMethod: 'card' });
    await shop.pay.processPayment();
    expect(shop.writes()).toEqual(['batch: update product_skus, write transactions']);
    expect(shop.stock()).toEqual({ 'S-A': 3, 'S-B': 7, 'S-TEH': 5 });
    const [first, sold, last] = shop.harness.state.skus;
    expect([first, last]).toEqual(others);
    expect(sold).toMatchObject({ id: 'S-TEH', stock: 5, updatedAt: NOW });
  });

  it('sale after sale finds the SKUs of the list in the state, also when the list was replaced in between', async () => {
    const tea = sku('S-TEH', 'P-TEH', { stock: 10 });
    const coffee = sku('S-KOPI', 'P-KOPI', { stock: 10 });
    const shop = await openShop({ skus: [tea, coffee] });
    const sell = async (cart: ReturnType<typeof cartLine>[]) => {
      shop.harness.set({ cart, paymentMethod: 'card' });
      await shop.pay.processPayment();
      await new Promise((resolve) => setTimeout(resolve, 0));
    };
    await sell([teaLine(1)]);
    await sell([teaLine(2), coffeeLine(1)]);
    expect(shop.harness.state.skus.map((s) => [s.id, s.stock])).toEqual([['S-TEH', 7], ['S-KOPI', 9]]);
    // A list from elsewhere (a refresh, the catalogue screen) in another order.
    shop.harness.set({ skus: [...shop.harness.state.skus].reverse() });
    await sell([coffeeLine(4)]);
    expect(shop.harness.state.skus.map((s) => [s.id, s.stock])).toEqual([['S-KOPI', 5], ['S-TEH', 7]]);
    expect(shop.stock()).toEqual({ 'S-KOPI': 5, 'S-TEH': 7 });
  });
});

describe('what a sale closes and updates', () => {
  it('deletes the open bill it came from, in the store and in the list', async () => {
    const bill: Draft = { id: 'D-1', timestamp: 5, items: [teaLine(1)], name: 'Meja 4', manualDiscount: 0, manualDiscountType: 'nominal', source: 'local' };
    const other: Draft = { ...bill, id: 'D-2', name: 'Other' };
    const shop = await openShop({ skus: [tea], drafts: [bill, other] });
    shop.harness.set({ cart: [teaLine(1)], paymentMethod: 'card', activeDraftId: 'D-1' });
    await shop.pay.processPayment();
    expect(shop.writes()).toEqual(['batch: update product_skus, write transactions, delete drafts']);
    expect((await shop.records.drafts.getDrafts()).map((d) => d.id)).toEqual(['D-2']);
    expect(shop.harness.state.drafts.map((d) => d.id)).toEqual(['D-2']);
    expect(shop.harness.state.activeDraftId).toBeNull();
  });

  it.each<[string, boolean, number, number]>([
    ['with loyalty on, a member redeeming 100 of 120 and earning 3 ends with 23', true, 100, 23],
    ['never more points than held: 500 typed, 120 redeemed', true, 500, 3],
    ['with loyalty off the balance stays', false, 100, 120],
  ])('%s', async (_label, loyaltyEnabled, typed, balance) => {
    const ani: Customer = { id: 'CU-1', name: 'Ani', phone: '0812', email: 'ani@example.com', isMember: true, points: 120 };
    const shop = await openShop({
      skus: [tea],
      customers: [ani],
      settings: { loyaltyEnabled, loyaltySettings: { spendingRequirement: 10000, pointsEarned: 1, redeemValue: 1 } },
    });
    shop.harness.context.dispatch({ type: 'SET_SELECTED_CUSTOMER', payload: ani });
    shop.harness.context.dispatch({ type: 'SET_POINTS_TO_REDEEM', payload: typed });
    shop.harness.set({ cart: [teaLine(4)], paymentMethod: 'card' });
    await shop.pay.processPayment();
    const [sale] = await shop.stored();
    const redeemed = loyaltyEnabled ? Math.min(typed, 120) : 0;
    expect(sale).toMatchObject({ customerId: 'CU-1', customerName: 'Ani', customerPhone: '0812', customerEmail: 'ani@example.com', pointsRedeemed: redeemed });
    expect(sale.total).toBe(40000 - (loyaltyEnabled ? redeemed : 0));
    expect((await shop.records.customers.getCustomers())[0].points).toBe(balance);
    expect(shop.harness.state.customers[0].points).toBe(balance);
    expect(shop.harness.state.selectedCustomer).toBeNull();
  });

  it('takes a local delivery address and coordinates into the customer record', async () => {
    const ani: Customer = { id: 'CU-1', name: 'Ani', address: 'old', isMember: false, points: 0 };
    const shop = await openShop({ skus: [tea], customers: [ani], settings: { deliveryEnabled: true } });
    shop.harness.set({
      cart: [teaLine(1)],
      paymentMethod: 'card',
      selectedCustomer: ani,
      orderType: 'delivery',
      onlineOrderContext: { customerAddress: 'Jl. Melati 3', customerLat: 0, customerLng: 106.8, deliveryFee: 5000 },
    });
    await shop.pay.processPayment();
    expect((await shop.records.customers.getCustomers())[0]).toMatchObject({ address: 'Jl. Melati 3', latitude: 0, longitude: 106.8 });
    expect((await shop.stored())[0]).toMatchObject({ orderType: 'delivery', deliveryFee: 5000, total: 15000, onlineCustomerAddress: 'Jl. Melati 3', onlineCustomerLat: 0 });
  });

  it('marks an online order processed, locally and to the merchant service', async () => {
    const order: OnlineOrder = { order_ref: 'WEB-9', items: [], status: 'pending', created_at_ms: 1 };
    const shop = await openShop({ skus: [tea], onlineOrders: [order], settings: { subscriberId: 'SUB-1' } });
    shop.harness.set({ cart: [teaLine(1)], paymentMethod: 'card', cartSource: 'online', onlineOrderRef: 'WEB-9' });
    await shop.pay.processPayment();
    expect((await shop.stored())[0]).toMatchObject({ source: 'online', onlineOrderRef: 'WEB-9' });
    const stored = await shop.records.operations.getOnlineOrders();
    expect(stored[0]).toMatchObject({ order_ref: 'WEB-9', localStatusOverride: 'processed', localStatusUpdatedAt: new Date(NOW).toISOString() });
    expect(shop.harness.state.onlineOrders[0].localStatusOverride).toBe('processed');
    expect(shop.services.calls.find((c) => c.name === 'orderStatus')?.args).toEqual(['WEB-9', 'processed']);
  });
});

describe('the stored order type and sale date', () => {
  it.each<[string, ShopSettings, string]>([
    ['the dining default', { diningEnabled: true, diningConfig: { defaultOrderType: 'dine_in', autoQueueNumber: false, areas: [], tables: [] } }, 'dine_in'],
    ['take away where delivery is offered without dining', { diningEnabled: false, deliveryEnabled: true }, 'take_away'],
  ])('stores the type the screen shows when none was picked since the last sale: %s', async (_label, settings, shown) => {
    const shop = await openShop({ skus: [tea], settings });
    shop.harness.context.dispatch({ type: 'CLEAR_CART' });
    shop.harness.set({ cart: [teaLine(1)], paymentMethod: 'card' });
    expect(shop.harness.state.orderType).toBeNull();
    await shop.pay.processPayment();
    expect((await shop.stored())[0]).toMatchObject({ orderType: shown, orderSourceId: 'walk_in', orderSourceName: 'Walk-in' });
  });

  it.each<[string, User, number]>([
    ['an admin\'s back-dated sale carries the chosen date', owner, YESTERDAY],
    ['a user without the right gets the moment of completion', cashier, NOW],
  ])('%s, and the date never reaches the next sale', async (_label, user, timestamp) => {
    const shop = await openShop({ skus: [tea], state: { currentUser: user } });
    shop.harness.set({ cart: [teaLine(1)], paymentMethod: 'card', transactionDate: YESTERDAY });
    await shop.pay.processPayment();
    expect(shop.harness.state.transactionDate).toBeUndefined();
    shop.harness.set({ cart: [teaLine(1)] });
    await shop.pay.processPayment();
    const [next, first] = (await shop.stored()).sort((a, b) => (a.timestamp === b.timestamp ? 0 : a.timestamp < b.timestamp ? 1 : -1));
    expect(first.timestamp).toBe(timestamp);
    expect(first.createdAt).toBe(NOW);
    expect(next.timestamp).toBe(NOW);
  });
});

describe('one sale is stored once', () => {
  it('stores one sale and lowers stock once for two quick presses', async () => {
    const shop = await openShop({ skus: [tea] });
    shop.harness.set({ cart: [teaLine(2)], paymentMethod: 'cash', tenderedAmount: '20000' });
    const first = shop.pay.processPayment();
    const second = shop.pay.processPayment();
    shop.pay.finalizeOrder(20000);
    await Promise.all([first, second]);
    await expect.poll(() => shop.harness.state.isProcessing).toBe(false);
    expect(await shop.stored()).toHaveLength(1);
    expect(shop.stock()).toEqual({ 'S-TEH': 3 });
    expect(shop.harness.dispatched.filter((a) => a.type === 'ADD_TRANSACTION')).toHaveLength(1);
  });

  it('does nothing for an empty cart', async () => {
    const shop = await openShop({ skus: [tea] });
    await shop.pay.processPayment();
    expect(await shop.stored()).toEqual([]);
    expect(shop.harness.dispatched).toEqual([]);
  });
});

type Step = 'the stock of line 1' | 'the stock of line 2' | 'the sale' | 'the open bill' | 'the customer';

/** A refusal of one step by the shell database: a trigger that aborts that statement. */
const SQLITE_FAULTS: Record<Step, string> = {
  'the stock of line 1': "BEFORE UPDATE ON product_skus WHEN NEW.id = 'S-TEH'",
  'the stock of line 2': "BEFORE UPDATE ON product_skus WHEN NEW.id = 'S-LAST'",
  'the sale': 'BEFORE INSERT ON transactions',
  'the open bill': 'BEFORE DELETE ON drafts',
  'the customer': 'BEFORE INSERT ON customers',
};

/** The same refusal by IndexedDB: the request on that store throws. */
const IDB_FAULTS: Record<Step, { store: string; method: 'put' | 'delete'; key?: string }> = {
  'the stock of line 1': { store: 'productSKUs', method: 'put', key: 'S-TEH' },
  'the stock of line 2': { store: 'productSKUs', method: 'put', key: 'S-LAST' },
  'the sale': { store: 'transactions', method: 'put' },
  'the open bill': { store: 'drafts', method: 'delete' },
  'the customer': { store: 'customers', method: 'put' },
};

function injectFault(shop: Shop, backend: Backend, step: Step): () => void {
  if (backend === 'sqlite') {
    const db = shop.records.fake!.db;
    db.run(`CREATE TRIGGER refuse ${SQLITE_FAULTS[step]} BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END`);
    return () => db.run('DROP TRIGGER refuse');
  }
  const fault = IDB_FAULTS[step];
  const prototype = globalThis.IDBObjectStore.prototype;
  const original = prototype[fault.method] as (this: IDBObjectStore, ...args: unknown[]) => IDBRequest;
  const spy = vi.spyOn(prototype, fault.method).mockImplementation(function (this: IDBObjectStore, ...args: unknown[]) {
    const key = fault.method === 'put' ? (args[0] as { id?: string }).id : args[0];
    if (this.name === fault.store && (fault.key === undefined || key === fault.key)) throw new DOMException('disk I/O error', 'UnknownError');
    return original.apply(this, args);
  } as never);
  return () => spy.mockRestore();
}

describe.each<Backend>(['sqlite', 'indexeddb'])('a failed completion on %s', (backend) => {
  afterEach(() => vi.restoreAllMocks());

  const last = sku('S-LAST', 'P-LAST', { stock: 1 });
  const ani: Customer = { id: 'CU-1', name: 'Ani', isMember: true, points: 10 };
  const bill: Draft = { id: 'D-1', timestamp: 5, items: [teaLine(2)], name: 'Meja 4', manualDiscount: 0, manualDiscountType: 'nominal', source: 'local' };
  const other: Draft = { ...bill, id: 'D-2', name: 'Meja 5' };

  async function stockOf(shop: Shop): Promise<Record<string, number>> {
    return Object.fromEntries((await shop.records.skus.getProductSKUs()).map((s) => [s.id, Number(s.stock)]));
  }

  it.each<Step>(['the stock of line 1', 'the stock of line 2', 'the sale', 'the open bill', 'the customer'])(
    'a refusal of %s stores nothing, keeps the cart and the bill, and a retry sells once',
    async (step) => {
      const shop = await openShop({
        backend,
        skus: [tea, last],
        customers: [ani],
        drafts: [bill, other],
        settings: { loyaltyEnabled: true, loyaltySettings: { spendingRequirement: 10000, pointsEarned: 1, redeemValue: 1 } },
      });
      if (backend === 'sqlite') await shop.records.idb.idbPut('drafts', bill); // an older copy the page also holds
      shop.harness.set({
        cart: [teaLine(2), cartLine('S-LAST', { quantity: 3 })],
        paymentMethod: 'card',
        showPaymentModal: true,
        activeDraftId: 'D-1',
        selectedCustomer: ani,
      });
      const undo = injectFault(shop, backend, step);
      await shop.pay.processPayment();
      undo();

      expect(await shop.stored()).toEqual([]);
      expect(await stockOf(shop)).toEqual({ 'S-TEH': 5, 'S-LAST': 1 });
      expect((await shop.records.drafts.getDrafts()).map((d) => d.id).sort()).toEqual(['D-1', 'D-2']);
      expect((await shop.records.customers.getCustomers())[0].points).toBe(10);
      const state = shop.harness.state;
      expect(state).toMatchObject({ isProcessing: false, showPaymentModal: true, showSuccess: false, activeDraftId: 'D-1', transactions: [], lastTransaction: null });
      expect(state.cart).toHaveLength(2);
      expect(state.drafts.map((d) => d.id).sort()).toEqual(['D-1', 'D-2']);
      expect(state.skus.map((s) => s.stock)).toEqual([5, 1]);
      expect(state.customers[0].points).toBe(10);
      expect(shop.harness.toasts).toEqual([{ message: 'Gagal: Bayar', type: 'error' }]);
      expect(logs.error).toHaveBeenCalledWith('Payment processing failed:', expect.anything());
      expect(shop.services.calls).toEqual([]);
      expect(shop.harness.activity).toEqual([]);

      await shop.pay.processPayment();
      const sales = await shop.stored();
      expect(sales).toHaveLength(1);
      expect(await stockOf(shop)).toEqual({ 'S-TEH': 3, 'S-LAST': 0 });
      expect((await shop.records.drafts.getDrafts()).map((d) => d.id)).toEqual(['D-2']);
      const points = (await shop.records.customers.getCustomers())[0].points;
      expect(points).toBe(10 + sales[0].pointsEarned);
      expect(sales[0].pointsEarned).toBeGreaterThan(0);
      expect(shop.harness.state).toMatchObject({ cart: [], showSuccess: true, activeDraftId: null });
      expect(shop.harness.state.drafts.map((d) => d.id)).toEqual(['D-2']);
    },
  );

  it('reports a failing step after the sale is stored, without failing the payment or inviting a second sale', async () => {
    const order: OnlineOrder = { order_ref: 'WEB-9', items: [], status: 'pending', created_at_ms: 1 };
    const shop = await openShop({ backend, skus: [tea], onlineOrders: [order], settings: { locale: 'en' } });
    shop.harness.set({ cart: [teaLine(1)], paymentMethod: 'card', cartSource: 'online', onlineOrderRef: 'WEB-9' });
    shop.faults.add('saveOnlineOrder');
    await shop.pay.processPayment();
    shop.faults.clear();

    expect(await shop.stored()).toHaveLength(1);
    expect(await stockOf(shop)).toEqual({ 'S-TEH': 4 });
    expect(shop.harness.state).toMatchObject({ cart: [], showSuccess: true, isProcessing: false });
    expect(shop.harness.toasts).toEqual([{ message: 'Sale saved, but some follow-up steps failed', type: 'warning' }]);
    expect(shop.harness.activity.map((a) => a.action)).toEqual(['Transaction Completed']);
    await shop.pay.processPayment();
    expect(await shop.stored()).toHaveLength(1);
  });
});

describe('records the shell database refused earlier', () => {
  it('lowers a SKU that lives only in IndexedDB and removes the paid bill from both databases', async () => {
    const shop = await openShop({ skus: [tea], drafts: [{ id: 'D-1', timestamp: 5, items: [], name: 'Meja 1', manualDiscount: 0, manualDiscountType: 'nominal', source: 'local' }] });
    const local = sku('S-LOCAL', 'P-LOCAL', { stock: 7 });
    await shop.records.idb.idbPut('productSKUs', local);
    await shop.records.idb.idbPut('drafts', { id: 'D-1', timestamp: 5, items: [], name: 'Meja 1' });
    shop.harness.set({ skus: [tea, local], cart: [teaLine(1), cartLine('S-LOCAL', { quantity: 2 })], paymentMethod: 'card', activeDraftId: 'D-1' });
    await shop.pay.processPayment();

    expect(await shop.stored()).toHaveLength(1);
    const stock = Object.fromEntries((await shop.records.skus.getProductSKUs()).map((s) => [s.id, s.stock]));
    expect(stock).toEqual({ 'S-TEH': 4, 'S-LOCAL': 5 });
    expect(await shop.records.drafts.getDrafts()).toEqual([]);
  });
});
