// Open bills against a real SQLite engine behind the fake bridge.
import { beforeEach, describe, expect, it } from 'vitest';
import { createInitialState } from '../../state/initialState';
import { posReducer } from '../../state/reducer';
import type { POSState } from '../../state/stateTypes';
import type { Customer, Draft, ShopSettings } from '../../../storage/types';
import { freshRecords, quietStorageLogs, type RecordModules } from '../../../test/recordModules';
import { recordingServices, saleHarness, type SaleHarness } from '../../../test/saleHarness';
import { cartLine, sku } from '../../../test/stateFixtures';
import type { OpenBillActions } from './openBillActions';
import { buildOpenBillName, fallbackOpenBillName, LIVE_BILL_ID, openBillTime } from './openBillName';
import { filterEntries, groupEntries, openBillEntries } from './openBillList';

const NOW = new Date(2026, 11, 15, 9, 5, 0).getTime();

const DINING: ShopSettings = {
  deviceId: 'DEV-1',
  locale: 'id',
  diningEnabled: true,
  deliveryEnabled: true,
  diningConfig: { defaultOrderType: 'take_away', autoQueueNumber: false, areas: [], tables: [] },
  taxRate: 0,
  hasCompletedFirstRun: true,
};

const ani: Customer = { id: 'CU-1', name: 'Ani', isMember: true, points: 50 };

interface Till {
  records: RecordModules;
  harness: SaleHarness;
  bills: OpenBillActions;
  stored(): Promise<Draft[]>;
  failDraftWrites(on: boolean): void;
}

async function openTill(settings: ShopSettings = DINING, patch: Partial<POSState> = {}): Promise<Till> {
  const records = await freshRecords('sqlite');
  const [{ defaultSaleStore }, { createOpenBillActions }] = await Promise.all([import('../saleContext'), import('./openBillActions')]);
  await records.settings.saveSettings(settings);
  await records.customers.saveCustomer(ani);
  let failing = false;
  const store = {
    ...defaultSaleStore,
    saveDraft: async (draft: Draft) => {
      if (failing) throw new Error('disk I/O error');
      return defaultSaleStore.saveDraft(draft);
    },
  };
  let state = posReducer(createInitialState(), { type: 'SET_SHOP_SETTINGS', payload: settings });
  state = posReducer(state, { type: 'SET_CUSTOMERS', payload: [ani] });
  state = posReducer(state, { type: 'SET_SKUS', payload: [sku('S1', 'P1', { cost: 3500 })] });
  const harness = saleHarness(store, { ...state, ...patch });
  return {
    records,
    harness,
    bills: createOpenBillActions({ ...harness.context, now: () => NOW }),
    stored: () => records.drafts.getDrafts(),
    failDraftWrites: (on) => {
      failing = on;
    },
  };
}

const dispatchAll = (till: Till, ...actions: Parameters<SaleHarness['context']['dispatch']>[0][]) => actions.forEach(till.harness.context.dispatch);

let logs: ReturnType<typeof quietStorageLogs>;
beforeEach(() => {
  logs = quietStorageLogs();
});

describe('open bill names', () => {
  const state = createInitialState();
  it.each<[string, string | undefined, Pick<Draft, 'name'> | null, Partial<POSState>, string]>([
    ['the given name, trimmed', '  Pak Budi ', { name: 'Old' }, { tableNumber: '7' }, 'Pak Budi'],
    ['the loaded bill\'s name', ' ', { name: ' Meja VIP ' }, { tableNumber: '7' }, 'Meja VIP'],
    ['the table', undefined, null, { tableNumber: ' 7 ', selectedCustomer: ani }, '7'],
    ['the customer', undefined, { name: '' }, { selectedCustomer: ani }, 'Ani'],
    ['the order type', undefined, null, { orderType: 'take_away' }, 'Open Bill Take Away'],
    ['the order type in English', undefined, null, { orderType: 'delivery', shopSettings: { locale: 'en' } }, 'Delivery Open Bill'],
  ])('uses %s', (_label, given, loaded, patch, name) => {
    expect(buildOpenBillName(given, loaded, { ...state, ...patch }, NOW)).toBe(name);
  });

  it.each([
    ['dine_in', 'id', 'Open Bill Dine-in'],
    ['dine_in', 'en', 'Dine-in Open Bill'],
    ['take_away', 'en', 'Take Away Open Bill'],
    ['delivery', 'id', 'Open Bill Delivery'],
  ])('names a %s bill in %s "%s"', (type, locale, name) => {
    expect(fallbackOpenBillName(type, locale)).toBe(name);
  });

  it('names a bill without a type by the time of day, and the live one as the active bill', () => {
    expect(fallbackOpenBillName(null, 'id', { now: NOW })).toBe(`Open Bill ${openBillTime('id', NOW)}`);
    expect(openBillTime('id', NOW)).toMatch(/^09[.:]05$/);
    expect(openBillTime('en', NOW)).toMatch(/^09:05\s?AM$/);
    expect(fallbackOpenBillName(undefined, 'en', { live: true })).toBe('Active Open Bill');
    expect(fallbackOpenBillName(null, 'id', { live: true })).toBe('Open Bill Aktif');
  });
});

describe('parking and restoring', () => {
  it('ignores an empty cart', async () => {
    const till = await openTill();
    await till.bills.saveToDraft('x');
    expect(await till.stored()).toEqual([]);
    expect(till.harness.dispatched).toEqual([]);
  });

  it('parks a dine-in cart under its table, clears the cart and says so', async () => {
    const till = await openTill();
    dispatchAll(till, { type: 'SET_ORDER_TYPE', payload: 'dine_in' }, { type: 'SET_TABLE_NUMBER', payload: '7' }, { type: 'SET_CART', payload: [cartLine('S1')] });
    await till.bills.saveToDraft();
    const [bill] = await till.stored();
    expect(bill).toMatchObject({ name: '7', orderType: 'dine_in', tableNumber: '7', timestamp: NOW, source: 'local' });
    expect(bill.id).toMatch(/^D-/);
    expect(till.harness.state).toMatchObject({ cart: [], tableNumber: null, activeDraftId: null });
    expect(till.harness.state.drafts.map((d) => d.id)).toEqual([bill.id]);
    expect(till.harness.toasts).toEqual([{ message: 'Open bill disimpan', type: 'success' }]);
  });

  it('round-trips a bill through the store: lines, adjustment, customer, discount, order fields and delivery data', async () => {
    const till = await openTill();
    const lines = [
      cartLine('S1', { quantity: 2, note: 'no sugar', discount: 10, discountType: 'percentage', sendToKitchen: false }),
      cartLine('ADJ-1', { productId: 'adjustment', productName: 'Ongkir', price: 4000, activePrice: 4000, isAdjustment: true, adjustmentType: 'manual_adjustment', adjustmentLabel: 'Ongkir' }),
    ];
    dispatchAll(
      till,
      { type: 'SET_ORDER_TYPE', payload: 'delivery' },
      { type: 'SET_ORDER_SOURCE', payload: 'gofood' },
      { type: 'SET_QUEUE_NUMBER', payload: 12 },
      { type: 'SET_CART', payload: lines },
      { type: 'SET_SELECTED_CUSTOMER', payload: ani },
      { type: 'SET_MANUAL_DISCOUNT', payload: { discount: 5, type: 'percentage' } },
      { type: 'SET_ONLINE_ORDER_CONTEXT', payload: { deliveryMode: 'courier', deliveryFee: 9000, customerAddress: 'Jl. Mawar 1', customerLat: 0, customerLng: 106.8 } },
    );
    const before = till.harness.state;
    await till.bills.saveToDraft('Ani delivery');
    expect(till.harness.state.cart).toEqual([]);

    const [stored] = await till.stored();
    expect(stored).toMatchObject({ deliveryFee: 9000, onlineDeliveryMode: 'courier', onlineCustomerLat: 0, customerId: 'CU-1', queueNumber: 12 });
    dispatchAll(till, { type: 'SET_PAYMENT_METHOD', payload: 'card' }, { type: 'SET_TENDERED_AMOUNT', payload: '777' });
    await till.bills.restoreDraft(stored);

    const after = till.harness.state;
    // The store gives every line its kitchen flag; a line without one goes to the kitchen.
    expect(after.cart).toEqual(before.cart.map((line) => ({ sendToKitchen: true, ...line })));
    expect(after.cart[1]).toMatchObject({ isAdjustment: true, quantity: 1 });
    expect(after).toMatchObject({
      activeDraftId: stored.id,
      orderType: 'delivery',
      orderSourceId: 'gofood',
      queueNumber: 12,
      manualDiscount: 5,
      manualDiscountType: 'percentage',
      pointsToRedeem: 0,
      tenderedAmount: '0',
      splitPayments: [],
      cartSource: 'local',
      onlineOrderRef: null,
      selectedCustomer: ani,
    });
    expect(after.onlineOrderContext).toEqual({
      deliveryMode: 'courier',
      deliveryFee: 9000,
      customerAddress: 'Jl. Mawar 1',
      customerLat: 0,
      customerLng: 106.8,
      locationLabel: null,
      customerNote: null,
      identifierType: null,
      identifierValue: null,
    });
  });

  it('parks a loaded bill again under its id and name, on top, as an update (English)', async () => {
    const till = await openTill({ ...DINING, locale: 'en' });
    const older: Draft = { id: 'D-OLD', timestamp: 1, items: [cartLine('S1')], name: 'Window seat', manualDiscount: 0, manualDiscountType: 'nominal', source: 'local' };
    const other: Draft = { ...older, id: 'D-OTHER', timestamp: 2, name: 'Other' };
    await till.records.drafts.saveDraft(older);
    await till.records.drafts.saveDraft(other);
    dispatchAll(till, { type: 'SET_DRAFTS', payload: await till.stored() });
    await till.bills.restoreDraft(older);
    dispatchAll(till, { type: 'UPDATE_CART_ITEM', payload: { skuId: 'S1', updates: { quantity: 3 } } });
    await till.bills.saveToDraft();
    const stored = await till.stored();
    expect(stored.map((d) => [d.id, d.name, d.items[0].quantity])).toEqual([['D-OLD', 'Window seat', 3], ['D-OTHER', 'Other', 1]]);
    expect(till.harness.state.drafts.map((d) => d.id)).toEqual(['D-OLD', 'D-OTHER']);
    expect(till.harness.toasts).toEqual([{ message: 'Open bill updated', type: 'success' }]);
  });

  it('saves the loaded bill first when another is restored, and restores without a customer who is gone', async () => {
    const till = await openTill();
    const a: Draft = { id: 'D-A', timestamp: 1, items: [cartLine('S1')], name: 'A', manualDiscount: 0, manualDiscountType: 'nominal', source: 'local' };
    const b: Draft = { ...a, id: 'D-B', name: 'B', customerId: 'CU-GONE', items: [{ skuId: 'S1', name: 'Legacy name', quantity: 4 } as never] };
    for (const bill of [a, b]) await till.records.drafts.saveDraft(bill);
    dispatchAll(till, { type: 'SET_DRAFTS', payload: await till.stored() });
    await till.bills.restoreDraft(a);
    dispatchAll(till, { type: 'ADD_ADJUSTMENT', payload: { label: 'Tip', amount: 2000 } });
    await till.bills.restoreDraft(b);

    const savedA = (await till.stored()).find((d) => d.id === 'D-A')!;
    expect(savedA.items.map((l) => l.productName)).toEqual(['Product S1', 'Tip']);
    expect(savedA.name).toBe('A');
    expect(till.harness.state.activeDraftId).toBe('D-B');
    expect(till.harness.state.selectedCustomer).toBeNull();
    // A line of an older version: its name and a cost from the SKU the state holds.
    expect(till.harness.state.cart[0]).toMatchObject({ productName: 'Legacy name', quantity: 4, cost: 3500 });
    expect(till.harness.toasts).toEqual([]);
  });

  it('restoring the loaded bill again saves nothing', async () => {
    const till = await openTill();
    const a: Draft = { id: 'D-A', timestamp: 1, items: [cartLine('S1')], name: 'A', manualDiscount: 0, manualDiscountType: 'nominal', source: 'local' };
    await till.records.drafts.saveDraft(a);
    await till.bills.restoreDraft(a);
    const writes = till.records.fake!.calls.length;
    await till.bills.restoreDraft(a);
    expect(till.records.fake!.calls.slice(writes).some((c) => c.text.startsWith('INSERT'))).toBe(false);
  });

  it('drops the type and table of a dine-in bill restored while dining is off', async () => {
    const till = await openTill({ ...DINING, diningEnabled: false });
    const bill: Draft = { id: 'D-T', timestamp: 1, items: [cartLine('S1')], name: '5', orderType: 'dine_in', tableNumber: '5', manualDiscount: 0, manualDiscountType: 'nominal', source: 'local' };
    await till.bills.restoreDraft(bill);
    expect(till.harness.state).toMatchObject({ orderType: null, tableNumber: null, activeDraftId: 'D-T' });
  });
});

describe('deleting, renaming and starting bills', () => {
  it('deletes the loaded bill and keeps its lines, unsaved, without table or type', async () => {
    const till = await openTill();
    const bill: Draft = { id: 'D-T', timestamp: 1, items: [cartLine('S1')], name: '5', orderType: 'dine_in', tableNumber: '5', queueNumber: 3, manualDiscount: 0, manualDiscountType: 'nominal', source: 'local' };
    await till.records.drafts.saveDraft(bill);
    dispatchAll(till, { type: 'SET_DRAFTS', payload: await till.stored() });
    await till.bills.restoreDraft(bill);
    dispatchAll(till, { type: 'SET_SELECTED_CUSTOMER', payload: ani });
    await till.bills.deleteDraft('D-T');
    expect(await till.stored()).toEqual([]);
    expect(till.harness.state).toMatchObject({ activeDraftId: null, orderType: null, tableNumber: null, queueNumber: null, orderSourceId: 'walk_in', selectedCustomer: ani });
    expect(till.harness.state.cart).toHaveLength(1);
    expect(till.harness.state.drafts).toEqual([]);
  });

  it('renames through updateDraft, stored unchanged otherwise', async () => {
    const till = await openTill();
    const bill: Draft = { id: 'D-R', timestamp: 1, items: [cartLine('S1')], name: 'Old', manualDiscount: 0, manualDiscountType: 'nominal', source: 'local' };
    await till.bills.updateDraft({ ...bill, name: 'New', timestamp: 9 });
    expect((await till.stored())[0]).toMatchObject({ id: 'D-R', name: 'New', timestamp: 9 });
    expect(till.harness.state.drafts[0].name).toBe('New');
  });

  it('starts an empty table bill from an empty cart and stores only that one', async () => {
    const till = await openTill();
    await till.bills.startOpenBill({ orderType: 'dine_in', tableNumber: ' 9 ', queueNumber: 4 });
    const stored = await till.stored();
    expect(stored).toHaveLength(1);
    expect(stored[0]).toMatchObject({ name: '9', orderType: 'dine_in', tableNumber: '9', queueNumber: 4, orderSourceId: 'walk_in', items: [] });
    expect(till.harness.state).toMatchObject({ activeDraftId: stored[0].id, orderType: 'dine_in', tableNumber: '9', queueNumber: 4 });
  });

  it('counts a chosen order type as something to park, not the dining default alone', async () => {
    const till = await openTill();
    expect(till.harness.state.orderType).toBe('take_away');
    await till.bills.startOpenBill({ orderType: 'dine_in', tableNumber: '2' });
    dispatchAll(till, { type: 'SET_ORDER_TYPE', payload: 'delivery' });
    await till.bills.startOpenBill({ orderType: 'dine_in', tableNumber: '3' });
    const stored = await till.stored();
    expect(stored.map((d) => [d.name, d.orderType]).sort()).toEqual([['2', 'delivery'], ['3', 'dine_in']]);
  });

  it('parks what the cart holds before starting a new bill', async () => {
    const till = await openTill();
    dispatchAll(till, { type: 'SET_CART', payload: [cartLine('S1')] }, { type: 'SET_SELECTED_CUSTOMER', payload: ani });
    await till.bills.startOpenBill({ orderType: 'take_away' });
    const stored = await till.stored();
    expect(stored.map((d) => d.name).sort()).toEqual(['Ani', 'Open Bill Take Away']);
    expect(stored.find((d) => d.name === 'Ani')!.items).toHaveLength(1);
    expect(till.harness.state.cart).toEqual([]);
  });

  it.each<[string, (till: Till) => Promise<void>]>([
    ['parking the cart', (till) => till.bills.saveToDraft()],
    ['restoring another bill over the cart', (till) => till.bills.restoreDraft({ id: 'D-other', timestamp: NOW - 1, items: [cartLine('S1')], name: 'Other', manualDiscount: 0, manualDiscountType: 'nominal', source: 'local' })],
    ['starting a new bill over the cart', (till) => till.bills.startOpenBill({ orderType: 'dine_in', tableNumber: '4' })],
  ])('forgets a chosen sale date on %s', async (_label, act) => {
    const till = await openTill();
    const chosen = NOW - 86_400_000;
    dispatchAll(till, { type: 'SET_CART', payload: [cartLine('S1')] }, { type: 'SET_TRANSACTION_DATE', payload: chosen });
    await act(till);
    expect(till.harness.state.transactionDate).toBeUndefined();
  });

  it('keeps a chosen sale date for a bill started from an empty cart', async () => {
    const till = await openTill();
    const chosen = NOW - 86_400_000;
    dispatchAll(till, { type: 'SET_TRANSACTION_DATE', payload: chosen });
    await till.bills.startOpenBill({ orderType: 'dine_in', tableNumber: '4' });
    expect(till.harness.state.transactionDate).toBe(chosen);
  });

  it('rejects when the store cannot write, and leaves the cart as it was', async () => {
    const till = await openTill();
    dispatchAll(till, { type: 'SET_CART', payload: [cartLine('S1')] });
    till.failDraftWrites(true);
    await expect(till.bills.saveToDraft('x')).rejects.toThrow('disk I/O error');
    expect(till.harness.state.cart).toHaveLength(1);
    expect(till.harness.state.drafts).toEqual([]);
    expect(till.harness.toasts).toEqual([]);
  });
});

describe('a parked bill becomes one sale', () => {
  it('parks, restores, pays: one transaction, stock lowered, the bill closed', async () => {
    const till = await openTill({ ...DINING, paymentMethods: undefined });
    await till.records.skus.saveProductSKUsBatch([sku('S1', 'P1', { stock: 6 })]);
    dispatchAll(till, { type: 'SET_SKUS', payload: [sku('S1', 'P1', { stock: 6 })] }, { type: 'SET_CART', payload: [cartLine('S1', { quantity: 2 })] });
    await till.bills.saveToDraft('Later');
    const [bill] = await till.stored();
    await till.bills.restoreDraft(bill);

    const { createPaymentActions } = await import('../payment/processPayment');
    const pay = createPaymentActions({ ...till.harness.context, services: recordingServices().services, now: () => NOW });
    dispatchAll(till, { type: 'SET_PAYMENT_METHOD', payload: 'cash' });
    await pay.processPayment({ tenderedAmount: '50000' });

    const sales = await till.records.transactions.getTransactions();
    expect(sales).toHaveLength(1);
    expect(sales[0]).toMatchObject({ total: 20000, change: 30000, orderType: 'take_away' });
    expect(await till.stored()).toEqual([]);
    expect(till.records.fake!.rows('SELECT stock FROM product_skus')).toEqual([{ stock: 4 }]);
    expect(logs.error).not.toHaveBeenCalled();
  });
});

describe('the dialog\'s list', () => {
  const bill = (id: string, timestamp: number, patch: Partial<Draft> = {}): Draft => ({
    id,
    timestamp,
    items: [cartLine('S1')],
    name: id,
    manualDiscount: 0,
    manualDiscountType: 'nominal',
    source: 'local',
    ...patch,
  });
  const drafts = [
    bill('take-1', 50, { orderType: 'take_away' }),
    bill('t5-old', 10, { orderType: 'dine_in', tableNumber: '5' }),
    bill('plain', 40),
    bill('del', 30, { orderType: 'delivery' }),
    bill('t5-new', 60, { orderType: 'dine_in', tableNumber: '5' }),
  ];

  it('lists no live entry for an empty cart, and groups by first appearance, newest first inside', () => {
    const state = { ...createInitialState(), drafts };
    const entries = openBillEntries(state, NOW);
    expect(entries.some((e) => e.live)).toBe(false);
    expect(groupEntries(entries, 'en').map((g) => [g.title, g.entries.map((e) => e.bill.id)])).toEqual([
      ['Take Away', ['take-1']],
      ['Table 5', ['t5-new', 't5-old']],
      ['Other Open Bills', ['plain']],
      ['Delivery', ['del']],
    ]);
    expect(filterEntries(entries, 'dine_in').map((e) => e.bill.id)).toEqual(['t5-old', 't5-new']);
    expect(filterEntries(entries, 'active')).toEqual([]);
  });

  it('puts the bill being edited first, in place of its stored copy', () => {
    const state: POSState = { ...createInitialState(), drafts, activeDraftId: 't5-old', cart: [cartLine('S1'), cartLine('S2')], orderType: 'dine_in', tableNumber: '5' };
    const entries = openBillEntries(state, NOW);
    expect(entries[0]).toMatchObject({ live: true, bill: { id: 't5-old', name: 't5-old', timestamp: 10, tableNumber: '5' } });
    expect(entries[0].bill.items).toHaveLength(2);
    expect(entries.filter((e) => e.bill.id === 't5-old')).toHaveLength(1);
    expect(filterEntries(entries, 'active').map((e) => e.bill.id)).toEqual(['t5-old']);
  });

  it.each<[string, Partial<POSState>, string]>([
    ['a table', { tableNumber: '8', orderType: 'dine_in' }, 'Meja 8'],
    ['an order type', { orderType: 'take_away' }, 'Open Bill Take Away'],
    ['only lines', { cart: [cartLine('S1')] }, 'Open Bill Aktif'],
  ])('names an unsaved cart with %s', (_label, patch, name) => {
    const [entry] = openBillEntries({ ...createInitialState(), ...patch }, NOW);
    expect(entry).toMatchObject({ live: true, bill: { id: LIVE_BILL_ID, name, timestamp: NOW } });
  });
});
