import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getDefaultOrderSources } from '../../storage/defaults';
import type { ShopSettings } from '../../storage/types';
import { cartLine, deepFreeze, logEntry, onlineOrder, sku, source, tier, transaction, user } from '../../test/stateFixtures';
import type { POSAction } from './actions';
import { createInitialState } from './initialState';
import { posReducer } from './reducer';
import type { POSState } from './stateTypes';

const NOW = new Date('2026-03-01T10:00:00Z').getTime();

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
});
afterEach(() => vi.useRealTimers());

/** A state built from the initial one, frozen so any mutation by the reducer throws. */
function stateWith(overrides: Partial<POSState> = {}, settings: Partial<ShopSettings> = {}): POSState {
  const initial = createInitialState();
  return deepFreeze({ ...initial, ...overrides, shopSettings: { ...initial.shopSettings, ...settings } });
}

const run = (state: POSState, ...actions: POSAction[]): POSState => actions.reduce(posReducer, state);

describe('posReducer basics', () => {
  it('returns the very same state for an unknown action type', () => {
    const state = stateWith();
    expect(posReducer(state, { type: 'NO_SUCH_ACTION' } as unknown as POSAction)).toBe(state);
  });

  it('starts from the documented initial values', () => {
    const state = createInitialState();
    expect(state).toMatchObject({
      activeView: 'sales',
      tenderedAmount: '0',
      paymentMethod: 'cash',
      manualDiscountType: 'nominal',
      activeCategoryId: 'all',
      orderSourceId: 'walk_in',
      cartSource: 'local',
      isInitialized: false,
      cloud: { connected: false, email: null, subscriberId: null, status: 'local_only', lastSyncAt: null },
    });
    expect(state.transactionDate).toBeUndefined();
    expect(state.shopSettings).toMatchObject({
      name: 'Morvel POS',
      locale: 'id',
      currency: 'IDR',
      taxRate: 11,
      memberDiscountRate: 5,
      localAutoBackupTimes: ['18:00'],
      kitchenPrintConfig: { enabled: false, autoPrint: true, printerInterface: 'bluetooth', paperWidth: '58mm' },
    });
    expect(state.shopSettings.orderSources?.map((s) => s.id)).toEqual(getDefaultOrderSources('id').map((s) => s.id));
    // Fresh lists each time: two states never share a list.
    expect(createInitialState().cart).not.toBe(state.cart);
  });
});

describe('session actions', () => {
  it.each<[string, POSAction[], Partial<POSState>, string | null]>([
    ['LOGIN', [{ type: 'LOGIN', payload: user('U-1') }], { isAuthenticated: true, activeView: 'sales' }, 'U-1'],
    [
      'LOGIN then LOGOUT',
      [{ type: 'LOGIN', payload: user('U-1') }, { type: 'SET_VIEW', payload: 'settings' }, { type: 'LOGOUT' }],
      { isAuthenticated: false, currentUser: null, activeView: 'sales' },
      null,
    ],
  ])('%s keeps the session and the settings copy of the user in step, and starts over on sales', (_name, actions, expected, userId) => {
    const next = run(stateWith({ activeView: 'settings' }, { currentUserId: 'U-stale' }), ...actions);
    expect(next).toMatchObject(expected);
    expect(next.shopSettings.currentUserId).toBe(userId);
    if (userId) expect(next.currentUser?.id).toBe(userId);
  });

  it('sets the view and the initialized flag', () => {
    const next = run(stateWith(), { type: 'SET_VIEW', payload: 'reports' }, { type: 'SET_INITIALIZED', payload: true });
    expect(next.activeView).toBe('reports');
    expect(next.isInitialized).toBe(true);
  });
});

describe('record lists', () => {
  it('keeps at most the newest 500 activity entries', () => {
    const full = stateWith({ activityLogs: Array.from({ length: 500 }, (_, i) => logEntry(500 - i)) });
    const next = posReducer(full, { type: 'ADD_ACTIVITY_LOG', payload: logEntry(501) });
    expect(next.activityLogs).toHaveLength(500);
    expect(next.activityLogs[0].id).toBe('L-501');
    expect(next.activityLogs.at(-1)?.id).toBe('L-2');
    expect(full.activityLogs).toHaveLength(500);
  });

  it('adds many activity entries as one entry after another would, keeping the newest 500', () => {
    const full = stateWith({ activityLogs: Array.from({ length: 498 }, (_, i) => logEntry(498 - i)) });
    const added = [499, 500, 501, 502].map(logEntry);
    const together = posReducer(full, { type: 'ADD_ACTIVITY_LOGS', payload: added });
    const oneByOne = run(full, ...added.map((entry): POSAction => ({ type: 'ADD_ACTIVITY_LOG', payload: entry })));
    expect(together.activityLogs).toEqual(oneByOne.activityLogs);
    expect(together.activityLogs.map((entry) => entry.id).slice(0, 5)).toEqual(['L-502', 'L-501', 'L-500', 'L-499', 'L-498']);
    expect(together.activityLogs).toHaveLength(500);
  });

  it.each<[string, Partial<POSState>, POSAction, (s: POSState) => unknown, unknown]>([
    ['ADD_TRANSACTION puts first', { transactions: [transaction('T1')] }, { type: 'ADD_TRANSACTION', payload: transaction('T2') }, (s) => s.transactions.map((t) => t.id), ['T2', 'T1']],
    ['ADD_USER appends', { users: [user('A')] }, { type: 'ADD_USER', payload: user('B') }, (s) => s.users.map((u) => u.id), ['A', 'B']],
    [
      'ADD_DRAFT replaces a draft of the same id and puts it first',
      { drafts: [{ id: 'D1', name: 'a' }, { id: 'D2', name: 'b' }] as POSState['drafts'] },
      { type: 'ADD_DRAFT', payload: { id: 'D2', name: 'b2' } as POSState['drafts'][number] },
      (s) => s.drafts.map((d) => `${d.id}:${d.name}`),
      ['D2:b2', 'D1:a'],
    ],
    [
      'UPDATE_SKUS replaces in place and appends unknown ids in payload order',
      { skus: [sku('S1', 'P'), sku('S2', 'P')] },
      { type: 'UPDATE_SKUS', payload: [sku('S9', 'P'), sku('S2', 'P', { price: 1 }), sku('S8', 'P')] },
      (s) => s.skus.map((k) => `${k.id}:${k.price}`),
      ['S1:10000', 'S2:1', 'S9:10000', 'S8:10000'],
    ],
    [
      'DELETE_BASE_PRODUCT removes the product, its SKUs and their tiers',
      {
        baseProducts: [{ id: 'P1' }, { id: 'P2' }] as POSState['baseProducts'],
        skus: [sku('S1', 'P1'), sku('S2', 'P2'), sku('S3', 'P1')],
        priceTiers: [tier('t1', 'S1', 2, 9), tier('t2', 'S2', 2, 9), tier('t3', 'S3', 3, 8)],
      },
      { type: 'DELETE_BASE_PRODUCT', payload: 'P1' },
      (s) => [s.baseProducts.map((p) => p.id), s.skus.map((k) => k.id), s.priceTiers.map((t) => t.id)],
      [['P2'], ['S2'], ['t2']],
    ],
    [
      'DELETE_SKU removes the SKU and its tiers',
      { skus: [sku('S1', 'P1'), sku('S2', 'P1')], priceTiers: [tier('t1', 'S1', 2, 9), tier('t2', 'S2', 2, 9)] },
      { type: 'DELETE_SKU', payload: 'S1' },
      (s) => [s.skus.map((k) => k.id), s.priceTiers.map((t) => t.id)],
      [['S2'], ['t2']],
    ],
    [
      'UPDATE_USER_PIN stores the hash and drops an older plain PIN',
      { users: [user('U1', { pin: '1234', pinHash: 'old' })] },
      { type: 'UPDATE_USER_PIN', payload: { id: 'U1', pin: 'f'.repeat(64) } },
      (s) => [s.users[0].pinHash, 'pin' in s.users[0]],
      ['f'.repeat(64), false],
    ],
    [
      'UPDATE_USER overlays and stamps updatedAt',
      { users: [user('U1', { updatedAt: 1 })] },
      { type: 'UPDATE_USER', payload: { id: 'U1', updates: { name: 'Sari' } } },
      (s) => [s.users[0].name, s.users[0].updatedAt],
      ['Sari', NOW],
    ],
    [
      'VOID_TRANSACTION marks the sale with "Admin" when no name is given',
      { transactions: [transaction('T1')] },
      { type: 'VOID_TRANSACTION', payload: { transactionId: 'T1', reason: 'wrong item' } },
      (s) => {
        const t = s.transactions[0];
        return [t.isVoided, t.voidReason, t.voidedAt, t.voidedBy];
      },
      [true, 'wrong item', NOW, 'Admin'],
    ],
    [
      'PATCH_TRANSACTION overlays the list, the selected and the last transaction',
      { transactions: [transaction('T1')], selectedTransaction: transaction('T1'), lastTransaction: transaction('T2') },
      { type: 'PATCH_TRANSACTION', payload: { transactionId: 'T1', patch: { note: 'n' } } },
      (s) => [s.transactions[0].note, s.selectedTransaction?.note, s.lastTransaction?.note],
      ['n', 'n', ''],
    ],
  ])('%s', (_name, overrides, action, pick, expected) => {
    expect(pick(posReducer(stateWith(overrides), action))).toEqual(expected);
  });

  it('re-prices the cart by the new tiers on SET_PRICE_TIERS', () => {
    const state = stateWith({
      cart: [
        cartLine('S1', { price: 10000, quantity: 3, activePrice: 10000 }),
        cartLine('ADJ-1', { isAdjustment: true, price: -500, activePrice: undefined as unknown as number, quantity: 4, discount: 7 }),
      ],
    });
    const next = posReducer(state, { type: 'SET_PRICE_TIERS', payload: [tier('a', 'S1', 5, 8000), tier('b', 'S1', 3, 9000)] });
    expect(next.priceTiers).toHaveLength(2);
    expect(next.cart[0].activePrice).toBe(9000);
    expect(next.cart[1]).toMatchObject({ quantity: 1, activePrice: -500, discount: 7 });
  });
});

describe('online orders', () => {
  it('returns the same state for an empty batch', () => {
    const state = stateWith({ onlineOrders: [onlineOrder('1', 5)] });
    expect(posReducer(state, { type: 'ADD_ONLINE_ORDERS', payload: [] })).toBe(state);
  });

  it('merges a numeric reference with its stored text form and sorts newest first, stably', () => {
    const state = stateWith({ onlineOrders: [onlineOrder('7', 300, { status: 'pending', note: 'keep' }), onlineOrder('8', 100)] });
    const next = posReducer(state, {
      type: 'ADD_ONLINE_ORDERS',
      payload: [onlineOrder(7, 300, { status: 'processed' }), onlineOrder('9', 100), onlineOrder('10', 500)],
    });
    expect(next.onlineOrders.map((o) => o.order_ref)).toEqual(['10', '7', '8', '9']);
    expect(next.onlineOrders[1]).toMatchObject({ order_ref: '7', status: 'processed', note: 'keep' });
  });

  it('upserts one order: a new one first, a known one in place, then sorted', () => {
    const state = stateWith({ onlineOrders: [onlineOrder('1', 200), onlineOrder('2', 100)] });
    const added = posReducer(state, { type: 'UPSERT_ONLINE_ORDER', payload: onlineOrder(3, 150) });
    expect(added.onlineOrders.map((o) => o.order_ref)).toEqual(['1', '3', '2']);
    const updated = posReducer(added, { type: 'UPSERT_ONLINE_ORDER', payload: onlineOrder('2', 100, { status: 'cancelled' }) });
    expect(updated.onlineOrders.find((o) => o.order_ref === '2')?.status).toBe('cancelled');
    expect(updated.onlineOrders).toHaveLength(3);
  });
});

describe('cart lines restored and cleared', () => {
  it('re-prices restored lines: product lines by tier, adjustment lines fixed at quantity 1 without discount', () => {
    const state = stateWith({ priceTiers: [tier('a', 'S1', 2, 9000)] });
    const next = posReducer(state, {
      type: 'SET_CART',
      payload: [
        cartLine('S1', { quantity: 2, activePrice: 10000, discount: 5, discountType: 'percentage' }),
        cartLine('ADJ-1', { is_adjustment: true, quantity: 3, price: 2500, activePrice: 2000, discount: 9 }),
      ],
    });
    expect(next.cart[0]).toMatchObject({ activePrice: 9000, discount: 5, discountType: 'percentage' });
    expect(next.cart[1]).toMatchObject({ quantity: 1, activePrice: 2000, discount: 0, discountType: 'nominal' });
  });

  it('clears the sale but keeps the tender, payment method, discount type and sale date', () => {
    const state = stateWith(
      {
        cart: [cartLine('S1')],
        selectedCustomer: { id: 'CU-1', name: 'Ani', isMember: true, points: 3 },
        manualDiscount: 10,
        manualDiscountType: 'percentage',
        pointsToRedeem: 2,
        activeDraftId: 'D-1',
        cartSource: 'online',
        onlineOrderRef: 'R1',
        onlineOrderContext: { deliveryMode: 'pickup' },
        orderType: 'dine_in',
        orderSourceId: 'gofood',
        tableNumber: '4',
        queueNumber: 12,
        paymentMethod: 'card',
        tenderedAmount: '50000',
        transactionDate: NOW - 86_400_000,
      },
      { orderSources: [source('gofood', 0), source('walk_in', 1)] },
    );
    expect(posReducer(state, { type: 'CLEAR_CART' })).toMatchObject({
      cart: [],
      selectedCustomer: null,
      manualDiscount: 0,
      manualDiscountType: 'percentage',
      pointsToRedeem: 0,
      activeDraftId: null,
      cartSource: 'local',
      onlineOrderRef: null,
      onlineOrderContext: null,
      orderType: null,
      orderSourceId: 'walk_in',
      tableNumber: null,
      queueNumber: null,
      paymentMethod: 'card',
      tenderedAmount: '50000',
      transactionDate: NOW - 86_400_000,
    });
  });
});

describe('cloud actions', () => {
  it('connects with the given subscriber, keeps it on later connects and disconnects back to local', () => {
    const connected = posReducer(stateWith(), { type: 'CLOUD_CONNECT', payload: { email: 'a@b.c', subscriberId: 'S-1' } });
    expect(connected.cloud).toEqual({ connected: true, email: 'a@b.c', subscriberId: 'S-1', status: 'connected', lastSyncAt: NOW });
    expect(connected.shopSettings).toMatchObject({ isCloudActive: true, cloudEmail: 'a@b.c', subscriberId: 'S-1' });
    const again = posReducer(connected, { type: 'CLOUD_CONNECT', payload: { email: 'x@y.z' } });
    expect(again.cloud.subscriberId).toBe('S-1');
    const syncing = run(again, { type: 'CLOUD_SYNC_START' });
    expect(syncing.cloud.status).toBe('syncing');
    expect(run(syncing, { type: 'CLOUD_SYNC_FAILED' }).cloud.status).toBe('failed');
    const gone = run(again, { type: 'SET_BACKUPS', payload: [{ id: 'd' } as never] }, { type: 'BACKUP_LOADING', payload: true }, { type: 'CLOUD_DISCONNECT' });
    expect(gone.cloud.status).toBe('local_only');
    expect(gone).toMatchObject({ cloudBackups: [], backupLoading: false, shopSettings: { isCloudActive: false, cloudEmail: null, subscriberId: 'S-1' } });
  });
});
