import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { POSAction } from '../../core/state/actions';
import { createInitialState } from '../../core/state/initialState';
import { posReducer } from '../../core/state/reducer';
import type { POSState } from '../../core/state/stateTypes';
import type { OnlineOrder } from '../../storage/types';
import { baseProduct, sku, tier } from '../../test/stateFixtures';
import { openOnlineOrderInCart } from './onlineOrderActions';
import type { OnlineOrderHost } from './onlineOrderHost';

function hostWith(partial: Partial<POSState>) {
  let state: POSState = { ...createInitialState(), isInitialized: true, activeView: 'onlineOrders', ...partial };
  const host: OnlineOrderHost = {
    getState: () => state,
    dispatch: (action: POSAction) => void (state = posReducer(state, action)),
    store: { saveOnlineOrder: vi.fn(async () => undefined), saveOnlineOrdersBatch: vi.fn(), getSettings: vi.fn(), saveSettings: vi.fn() },
  };
  return { host, state: () => state };
}

const order: OnlineOrder = {
  order_ref: 'WEB-9',
  status: 'pending',
  identifier_type: 'phone',
  identifier_value: '0812 1111 2222',
  customer_name: 'Sari',
  delivery_mode: 'internal',
  delivery_fee: '8000',
  customer_lat: -6.2,
  customer_lng: 'x' as unknown as number,
  note: 'Lokasi: Kantor\nTanpa es',
  items: [
    { productId: 'P1', variantLabel: 'Large', qty: 3, price: 1 },
    { productId: 'GONE', qty: 1, price: 5 },
  ],
};

const events: string[] = [];
const record = (event: Event) => events.push(event.type);

beforeEach(() => {
  events.length = 0;
  for (const name of ['morvel-open-customer-form', 'morvel-open-cart']) window.addEventListener(name, record);
  vi.stubGlobal('fetch', vi.fn(async () => new Response('{}')));
});
afterEach(() => {
  for (const name of ['morvel-open-customer-form', 'morvel-open-cart']) window.removeEventListener(name, record);
  vi.unstubAllGlobals();
});

describe('openOnlineOrderInCart', () => {
  it('puts each unit in the cart at the shop price, keeps the delivery context and marks the order opened', async () => {
    const { host, state } = hostWith({
      baseProducts: [baseProduct('P1', { name: 'Kopi' })],
      skus: [sku('P1_small', 'P1', { variantLabel: 'Small', price: 10_000 }), sku('P1_large', 'P1', { variantLabel: 'Large', price: 15_000 })],
      onlineOrders: [order],
    });
    const showToast = vi.fn();
    expect(await openOnlineOrderInCart(order, { host, locale: 'en', showToast })).toBe(true);
    const after = state();
    expect(after.cart.map((line) => [line.skuId, line.quantity, line.price])).toEqual([['P1_large', 3, 15_000]]);
    expect(after.onlineOrderContext).toMatchObject({ deliveryMode: 'internal', deliveryFee: 8000, customerLat: -6.2, customerLng: null, locationLabel: 'Kantor', customerNote: 'Tanpa es', identifierType: 'phone' });
    expect(after.onlineOrders[0].localStatusOverride).toBe('opened');
    expect(after.activeView).toBe('sales');
    expect(events).toEqual(['morvel-open-customer-form', 'morvel-open-cart']);
    expect(showToast).toHaveBeenCalledWith('Order items loaded to cart, proceed to checkout', 'success');
  });

  it('leaves the cart alone and says so when no item has a SKU here', async () => {
    const { host, state } = hostWith({ cart: [] });
    const showToast = vi.fn();
    expect(await openOnlineOrderInCart({ ...order, items: [{ productId: 'GONE', qty: 1 }] }, { host, locale: 'en', showToast })).toBe(false);
    expect(showToast).toHaveBeenCalledWith('Failed to load order items', 'error');
    expect(state().cartSource).not.toBe('online');
    expect(fetch).not.toHaveBeenCalled();
  });

  describe('the units of an item', () => {
    const product = baseProduct('P1', { name: 'Kopi' });
    const s1 = sku('S1', 'P1', { price: 10_000 });
    const priceTiers = [tier('T1', 'S1', 3, 9000), tier('T2', 'S1', 6, 8000)];
    const single = (qty: number): OnlineOrder => ({ ...order, items: [{ productId: 'P1', qty }, { productId: 'P1', qty: 2 }] });

    it.each([1, 2, 3, 5, 7])('%i unit(s) and 2 more of the same SKU: the cart one unit at a time gives', async (qty) => {
      const { host, state } = hostWith({ baseProducts: [product], skus: [s1], priceTiers });
      await openOnlineOrderInCart(single(qty), { host, locale: 'en', showToast: vi.fn() });
      let expected: POSState = { ...createInitialState(), priceTiers };
      for (let unit = 0; unit < qty + 2; unit += 1) expected = posReducer(expected, { type: 'ADD_TO_CART', payload: { sku: s1, product } });
      expect(state().cart).toEqual(expected.cart);
    });

    it('loads ten million units', async () => {
      const { host, state } = hostWith({ baseProducts: [product], skus: [s1], priceTiers });
      expect(await openOnlineOrderInCart({ ...order, items: [{ productId: 'P1', qty: 10_000_000 }] }, { host, locale: 'en', showToast: vi.fn() })).toBe(true);
      expect(state().cart.map((line) => [line.quantity, line.activePrice])).toEqual([[10_000_000, 8000]]);
    });
  });
});
