import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ADMIN_PERMISSIONS, STAFF_PERMISSIONS } from '../../../storage/defaults';
import { createInitialState } from '../../state/initialState';
import { posReducer } from '../../state/reducer';
import type { POSState } from '../../state/stateTypes';
import type { BaseProduct, CartLine, Customer, ProductSku, User } from '../../../storage/types';
import { recordingSaleStore, saleHarness } from '../../../test/saleHarness';
import { baseProduct, cartLine, deepFreeze, sku, tier } from '../../../test/stateFixtures';
import { BACKDATE_LIMIT_MS, canBackdate, dayAtTimeOfNow, effectiveSaleDate } from './backdating';
import { createCartActions } from './cartActions';
import { CART_FEEDBACK_EVENT, type CartFeedbackDetail } from './cartFeedback';
import { applyNumpadKey } from './numpad';
import { getEffectiveOrderType } from './orderType';

const product = (overrides: Partial<BaseProduct> = {}): BaseProduct =>
  baseProduct('P1', { name: 'Kopi Susu', category: 'drinks', image_url_1: 'img-1', ...overrides });

const tiers = [tier('T1', 'S1', 2, 9000), tier('T2', 'S1', 4, 8000)];

function stateWith(patch: Partial<POSState> = {}): POSState {
  return { ...createInitialState(), priceTiers: tiers, ...patch };
}

const run = (state: POSState, ...actions: Parameters<typeof posReducer>[1][]) => actions.reduce(posReducer, state);

describe('cart reducer', () => {
  const s1 = sku('S1', 'P1', { price: 10000, cost: 4000, stock: 7, variantLabel: 'Large' });

  it('adds a new product line, then raises the quantity and re-prices it by tier', () => {
    const once = run(stateWith(), { type: 'ADD_TO_CART', payload: { sku: s1, product: product() } });
    expect(once.cart).toEqual<CartLine[]>([
      {
        skuId: 'S1',
        productId: 'P1',
        productName: 'Kopi Susu',
        variantLabel: 'Large',
        price: 10000,
        cost: 4000,
        stock: 7,
        image_url_1: 'img-1',
        quantity: 1,
        note: '',
        activePrice: 10000,
        discount: 0,
        discountType: 'nominal',
      },
    ]);
    const twice = run(deepFreeze(once), { type: 'ADD_TO_CART', payload: { sku: s1, product: product() } });
    expect(twice.cart).toHaveLength(1);
    expect(twice.cart[0]).toMatchObject({ quantity: 2, activePrice: 9000, price: 10000 });
  });

  it('prices a repeated add from the SKU\'s current price and keeps the stored one', () => {
    const state = stateWith({ priceTiers: [], cart: [cartLine('S1', { price: 10000, activePrice: 10000 })] });
    const next = run(state, { type: 'ADD_TO_CART', payload: { sku: { ...s1, price: 12000 }, product: product() } });
    expect(next.cart[0]).toMatchObject({ quantity: 2, price: 10000, activePrice: 12000 });
  });

  it.each<[string, string, unknown]>([
    ['a blank label', '   ', 5000],
    ['an amount of 0', 'Ongkir', 0],
    ['an amount that is not finite', 'Ongkir', Number.POSITIVE_INFINITY],
    ['a missing amount', 'Ongkir', undefined],
    ['an amount that is not a number', 'Ongkir', 'abc'],
  ])('ignores an adjustment with %s', (_label, label, amount) => {
    const state = stateWith();
    expect(run(state, { type: 'ADD_ADJUSTMENT', payload: { label, amount: amount as number } })).toBe(state);
  });

  it('appends an adjustment line and keeps it at quantity 1 with no discount whatever the update', () => {
    const added = run(stateWith(), { type: 'ADD_ADJUSTMENT', payload: { label: '  Platform fee ', amount: -2500, adjustmentType: 'platform_adjustment' } });
    const line = added.cart[0];
    expect(line).toMatchObject({
      productId: 'adjustment',
      productName: 'Platform fee',
      adjustmentLabel: 'Platform fee',
      price: -2500,
      activePrice: -2500,
      quantity: 1,
      isAdjustment: true,
      adjustmentType: 'platform_adjustment',
    });
    expect(line.skuId).toMatch(/^ADJ-\d+-/);
    const updated = run(added, { type: 'UPDATE_CART_ITEM', payload: { skuId: line.skuId, updates: { quantity: 5, discount: 300, discountType: 'percentage' } } });
    expect(updated.cart[0]).toMatchObject({ quantity: 1, discount: 0, discountType: 'nominal', activePrice: -2500 });
    const repriced = run(updated, { type: 'UPDATE_CART_ITEM', payload: { skuId: line.skuId, updates: { price: 4000 } } });
    expect(repriced.cart[0]).toMatchObject({ price: 4000, activePrice: 4000 });
  });

  it('re-prices a product line by tier only when its quantity changes', () => {
    const state = stateWith({ cart: [cartLine('S1', { price: 10000, activePrice: 10000 })] });
    expect(run(state, { type: 'UPDATE_CART_ITEM', payload: { skuId: 'S1', updates: { quantity: 4 } } }).cart[0].activePrice).toBe(8000);
    expect(run(state, { type: 'UPDATE_CART_ITEM', payload: { skuId: 'S1', updates: { note: 'less ice' } } }).cart[0]).toMatchObject({
      note: 'less ice',
      activePrice: 10000,
    });
  });

  it('removes lines, applies and removes item discounts', () => {
    const state = stateWith({ cart: [cartLine('S1'), cartLine('S2')] });
    expect(run(state, { type: 'REMOVE_FROM_CART', payload: 'S1' }).cart.map((l) => l.skuId)).toEqual(['S2']);
    const discounted = run(state, { type: 'APPLY_ITEM_DISCOUNT', payload: { skuId: 'S2', discount: 15, discountType: 'percentage' } });
    expect(discounted.cart[1]).toMatchObject({ discount: 15, discountType: 'percentage' });
    expect(run(discounted, { type: 'REMOVE_ITEM_DISCOUNT', payload: 'S2' }).cart[1]).toMatchObject({ discount: 0, discountType: 'nominal' });
  });

  it('resets the points to redeem when the customer changes or goes, not for an updated copy of the same one', () => {
    const ani: Customer = { id: 'CU-1', name: 'Ani', isMember: true, points: 200 };
    const withPoints = run(stateWith(), { type: 'SET_SELECTED_CUSTOMER', payload: ani }, { type: 'SET_POINTS_TO_REDEEM', payload: 150 });
    expect(run(withPoints, { type: 'SET_SELECTED_CUSTOMER', payload: { ...ani, points: 210 } }).pointsToRedeem).toBe(150);
    expect(run(withPoints, { type: 'SET_SELECTED_CUSTOMER', payload: { id: 'CU-2', name: 'Budi', isMember: true, points: 5 } }).pointsToRedeem).toBe(0);
    expect(run(withPoints, { type: 'SET_SELECTED_CUSTOMER', payload: null }).pointsToRedeem).toBe(0);
  });

  it('forgets a back-dated sale date at logout', () => {
    const state = stateWith({ transactionDate: Date.now() - 86_400_000 });
    expect(run(state, { type: 'LOGOUT' }).transactionDate).toBeUndefined();
  });
});

describe('cart actions', () => {
  let feedback: CartFeedbackDetail[];
  const listen = (event: Event) => feedback.push((event as CustomEvent<CartFeedbackDetail>).detail);
  beforeEach(() => {
    feedback = [];
    window.addEventListener(CART_FEEDBACK_EVENT, listen);
  });
  afterEach(() => window.removeEventListener(CART_FEEDBACK_EVENT, listen));

  const harness = (patch: Partial<POSState> = {}) => {
    const h = saleHarness(recordingSaleStore(), stateWith(patch));
    return { h, cart: createCartActions(h.context) };
  };

  it('adds and raises the feedback with the variant label and the quantity after the add', () => {
    const { h, cart } = harness();
    const large: ProductSku = sku('S1', 'P1', { variantLabel: 'Large' });
    for (let i = 0; i < 3; i += 1) cart.addToCart(large, product());
    cart.addToCart(sku('S2', 'P1'), product({ name: 'Teh' }));
    expect(h.state.cart.map((l) => [l.skuId, l.quantity])).toEqual([['S1', 3], ['S2', 1]]);
    expect(feedback).toEqual([
      { message: 'Kopi Susu (Large)', quantity: 1 },
      { message: 'Kopi Susu (Large)', quantity: 2 },
      { message: 'Kopi Susu (Large)', quantity: 3 },
      { message: 'Teh', quantity: 1 },
    ]);
  });

  it.each([
    ['id', 'Kopi Susu nonaktif'],
    ['en', 'Kopi Susu is inactive'],
  ])('refuses an inactive product with a warning (%s)', (locale, message) => {
    const { h, cart } = harness({ shopSettings: { ...createInitialState().shopSettings, locale } });
    cart.addToCart(sku('S1', 'P1'), product({ isActive: false }));
    expect(h.state.cart).toEqual([]);
    expect(h.toasts).toEqual([{ message, type: 'warning' }]);
    expect(feedback).toEqual([]);
  });

  it('ignores a blank or zero adjustment without a message and adds a valid one', () => {
    const { h, cart } = harness();
    cart.addAdjustment('  ', 500);
    cart.addAdjustment('Tip', 0);
    cart.addAdjustment('Tip', '1500');
    expect(h.state.cart).toHaveLength(1);
    expect(h.state.cart[0]).toMatchObject({ productName: 'Tip', activePrice: 1500, adjustmentType: 'manual_adjustment' });
    expect(h.toasts).toEqual([]);
  });

  it('clamps an item discount and logs it with the line, the price and the discount', async () => {
    const { h, cart } = harness({ cart: [cartLine('S1', { productName: 'Kopi', variantLabel: 'Large', activePrice: 20000 }), cartLine('S2', { productName: 'Teh', activePrice: 8000 })] });
    await cart.applyItemDiscountAction('S1', 150, 'percentage');
    await cart.applyItemDiscountAction('S2', 9000, 'nominal');
    await cart.applyItemDiscountAction('missing', 10, 'nominal');
    expect(h.state.cart.map((l) => [l.discount, l.discountType])).toEqual([[100, 'percentage'], [8000, 'nominal']]);
    const nbsp = (text: string) => text.replace(/\u00a0/g, ' ');
    expect(h.activity.map((a) => [a.action, nbsp(String(a.details))])).toEqual([
      ['Item Discount Applied', 'Kopi (Large) | Price: Rp 20.000 | Discount: 100% (percentage)'],
      ['Item Discount Applied', 'Teh | Price: Rp 8.000 | Discount: Rp 8.000 (nominal)'],
    ]);
    await cart.removeItemDiscount('S1');
    await cart.removeItemDiscount('missing');
    expect(h.state.cart[0]).toMatchObject({ discount: 0, discountType: 'nominal' });
    expect(h.activity[2]).toEqual({ action: 'Item Discount Removed', details: 'Kopi (Large) | Discount removed' });
    expect(h.activity).toHaveLength(3);
  });

  it('clears the sale and its chosen date but keeps the method, the discount type and the tender', () => {
    const { h, cart } = harness({
      cart: [cartLine('S1')],
      paymentMethod: 'card',
      manualDiscountType: 'percentage',
      tenderedAmount: '5000',
      transactionDate: Date.now() - 3_600_000,
    });
    cart.clearCart();
    expect(h.state).toMatchObject({ cart: [], paymentMethod: 'card', manualDiscountType: 'percentage', tenderedAmount: '5000', transactionDate: undefined });
  });

  it('drives the tender pad', () => {
    const { h, cart } = harness();
    for (const key of ['0', '5', '0', '0', '←', '0']) cart.handleNumpad(key);
    expect(h.state.tenderedAmount).toBe('500');
    cart.handleNumpad('C');
    expect(h.state.tenderedAmount).toBe('0');
  });

  it.each([
    ['0', '5', '5'],
    ['5', '←', '0'],
    ['120', '←', '12'],
    ['120', 'C', '0'],
    ['0', '0', '0'],
    ['12', '000', '12000'],
  ])('the pad turns %s with key %s into %s', (current, key, next) => {
    expect(applyNumpadKey(current, key)).toBe(next);
  });
});

describe('back-dating', () => {
  const admin: User = { id: 'U-1', name: 'Owner', role: 'admin' };
  const clerk: User = { id: 'U-2', name: 'Clerk', role: 'staff', permissions: { ...STAFF_PERMISSIONS } };
  const trusted: User = { id: 'U-3', name: 'Lead', role: 'staff', permissions: JSON.stringify({ ...STAFF_PERMISSIONS, allowBackdatedTransaction: true }) };

  it.each<[string, User | null, boolean]>([
    ['an admin', admin, true],
    ['staff with the right', { ...clerk, permissions: { ...ADMIN_PERMISSIONS } }, true],
    ['staff with the right in stored text', trusted, true],
    ['staff without it', clerk, false],
    ['staff with unreadable permissions', { ...clerk, permissions: '{broken' }, false],
    ['nobody', null, false],
  ])('%s may back-date: %s', (_label, user, allowed) => {
    expect(canBackdate(user)).toBe(allowed);
    expect(effectiveSaleDate(1_000, user)).toBe(allowed ? 1_000 : undefined);
  });

  it('keeps the time of day on yesterday, refuses 8 days back with the message and a user without the right', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2026, 11, 15, 14, 30, 5));
    try {
      const h = saleHarness(recordingSaleStore(), stateWith({ currentUser: admin }));
      const cart = createCartActions(h.context);
      expect(cart.setTransactionDate(new Date(2026, 11, 14))).toBe(true);
      expect(new Date(h.state.transactionDate!)).toEqual(new Date(2026, 11, 14, 14, 30, 5));
      expect(cart.setTransactionDate(new Date(2026, 11, 7))).toBe(false);
      expect(h.toasts).toEqual([{ message: 'Maksimal 7 hari ke belakang', type: 'error' }]);
      expect(new Date(h.state.transactionDate!).getDate()).toBe(14);
      expect(cart.setTransactionDate(new Date(2026, 11, 8))).toBe(true);
      expect(Date.now() - h.state.transactionDate!).toBeLessThanOrEqual(BACKDATE_LIMIT_MS);
      expect(cart.setTransactionDate(undefined)).toBe(true);
      expect(h.state.transactionDate).toBeUndefined();

      h.set({ currentUser: clerk });
      expect(cart.setTransactionDate(new Date(2026, 11, 14))).toBe(false);
      expect(h.state.transactionDate).toBeUndefined();
    } finally {
      vi.useRealTimers();
    }
  });

  it.each(['America/New_York', 'Asia/Jakarta', 'Pacific/Honolulu', 'UTC'])(
    'reads the date field\'s day text as that local day in %s',
    (zone) => {
      const before = process.env.TZ;
      process.env.TZ = zone;
      vi.useFakeTimers();
      vi.setSystemTime(new Date(2026, 11, 15, 9, 45, 0));
      try {
        const h = saleHarness(recordingSaleStore(), stateWith({ currentUser: admin }));
        expect(createCartActions(h.context).setTransactionDate('2026-12-14')).toBe(true);
        expect(new Date(h.state.transactionDate!)).toEqual(new Date(2026, 11, 14, 9, 45, 0));
        expect(dayAtTimeOfNow('2026-12-08', Date.now())).toBe(new Date(2026, 11, 8, 9, 45, 0).getTime());
      } finally {
        vi.useRealTimers();
        if (before === undefined) delete process.env.TZ;
        else process.env.TZ = before;
      }
    },
  );
});

describe('effective order type', () => {
  const settings = createInitialState().shopSettings;
  it.each<[string, Partial<POSState>, string | null]>([
    ['the chosen type', { orderType: 'delivery' }, 'delivery'],
    ['the dining default', { shopSettings: { ...settings, diningEnabled: true, diningConfig: { defaultOrderType: 'dine_in', autoQueueNumber: false, areas: [], tables: [] } } }, 'dine_in'],
    ['take away when dining has no default', { shopSettings: { ...settings, diningEnabled: true, diningConfig: undefined } }, 'take_away'],
    ['take away when delivery is available for a local cart', { shopSettings: { ...settings, diningEnabled: false, deliveryEnabled: true } }, 'take_away'],
    ['none for an online cart without dining', { cartSource: 'online', shopSettings: { ...settings, diningEnabled: false, deliveryEnabled: true } }, null],
    ['none without dining or delivery', { shopSettings: { ...settings, diningEnabled: false, deliveryEnabled: false } }, null],
  ])('%s', (_label, patch, type) => {
    expect(getEffectiveOrderType({ ...createInitialState(), ...patch })).toBe(type);
  });
});
