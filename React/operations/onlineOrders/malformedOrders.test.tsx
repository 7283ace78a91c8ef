// Orders whose fields the service sent with the wrong type: the queue, the detail and "Open to
// Cart" read each field as the type they need and treat a wrong one as absent, so the screen
// stays drawn and usable.
import { act, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { OnlineOrder } from '../../storage/types';
import { mountCheckout, setUpProviderTests } from '../../test/checkoutHarness';
import { OnlineOrdersView } from './OnlineOrdersView';

vi.mock('../../cloud/backupCheckers', () => ({ runCloudBackupCheck: vi.fn(async () => undefined), runLocalBackupCheck: vi.fn(async () => undefined) }));
vi.mock('../../cloud/pendingSignIn', () => ({ checkPendingSignIn: vi.fn(async () => undefined) }));
vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

const NOW = new Date(2024, 4, 15, 12, 0).getTime();
setUpProviderTests(NOW);

const order = (extra: Record<string, unknown>): OnlineOrder => ({
  order_ref: 'BAD-1',
  status: 'pending',
  identifier_type: 'phone',
  identifier_value: '0812 3456 7890',
  customer_name: 'Sari Dewi',
  created_at_ms: NOW - 60_000,
  items: [{ productId: 'P1', qty: 2, name: 'Kopi' }],
  ...extra,
});

interface Case {
  name: string;
  order: OnlineOrder;
  /** What the row shows in its last column and its item count. */
  rowName: string;
  rowItems: number;
  /** The cart after "Buka ke Cart": [sku, quantity] lines, or none when nothing loads. */
  cart: Array<[string, number]>;
  /** Texts the detail shows. */
  detail: string[];
}

const CASES: Case[] = [
  { name: 'a customer name that is an object', order: order({ customer_name: { first: 'Sari' } }), rowName: 'Guest', rowItems: 1, cart: [['S1', 2]], detail: ['Guest'] },
  { name: 'an identifier that is an object', order: order({ identifier_value: { phone: '0812' } }), rowName: 'Sari', rowItems: 1, cart: [['S1', 2]], detail: ['Sari Dewi'] },
  { name: 'items that are an object', order: order({ items: { 0: { productId: 'P1', qty: 1 } } }), rowName: 'Sari', rowItems: 0, cart: [], detail: [] },
  { name: 'items holding null', order: order({ items: [null, { productId: 'P1', qty: 3 }, 'x'] }), rowName: 'Sari', rowItems: 1, cart: [['S1', 3]], detail: ['× 3'] },
  { name: 'an item name that is an object', order: order({ items: [{ productId: 'P1', qty: 1, name: { id: 'Kopi' }, productName: 'Kopi Susu' }] }), rowName: 'Sari', rowItems: 1, cart: [['S1', 1]], detail: ['Kopi Susu'] },
  {
    name: 'address, mode, note and quantity of the wrong types',
    order: order({ customer_address: ['Jl. Mawar'], delivery_mode: { mode: 'internal' }, note: { text: 'x' }, items: [{ productId: 'P1', qty: 'banyak', price: {} }] }),
    rowName: 'Sari',
    rowItems: 1,
    cart: [['S1', 1]],
    detail: ['× 1'],
  },
  { name: 'times of the wrong types', order: order({ created_at_ms: { ms: 1 }, created_at: ['2024'] }), rowName: 'Sari', rowItems: 1, cart: [['S1', 2]], detail: [] },
];

beforeEach(() => {
  vi.stubGlobal('fetch', vi.fn(async () => new Response('{}')));
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => vi.unstubAllGlobals());

async function mountWith(malformed: OnlineOrder) {
  const mount = await mountCheckout(<OnlineOrdersView />, { cartUnits: 0, settings: { subscriberId: '42' } });
  act(() => mount.pos().dispatch({ type: 'SET_ONLINE_ORDERS', payload: [malformed] }));
  await mount.settle(1_000);
  return mount;
}

describe('online orders of the wrong shape', () => {
  it.each(CASES.map((entry) => [entry.name, entry] as const))('%s: the queue, the detail and the cart stay usable', async (_name, entry) => {
    const mount = await mountWith(entry.order);
    const row = screen.getByTestId('online-order-row');
    expect(row).toHaveTextContent('#BAD-1');
    expect(row).toHaveTextContent(`${entry.rowItems} Produk`);
    expect(row.lastElementChild).toHaveTextContent(new RegExp(`^${entry.rowName}$`));
    expect(document.body.textContent).not.toContain('[object Object]');

    fireEvent.click(row);
    const detail = screen.getByRole('dialog', { name: '#BAD-1' });
    for (const text of entry.detail) expect(detail).toHaveTextContent(text);
    expect(detail.textContent).not.toContain('[object Object]');

    fireEvent.click(within(detail).getByRole('button', { name: 'Buka ke Cart' }));
    await mount.settle(100);
    const state = mount.pos().state;
    expect(state.cart.map((line) => [line.skuId, line.quantity])).toEqual(entry.cart);
    if (entry.cart.length === 0) expect(screen.getByText('Gagal memuat item pesanan')).toBeInTheDocument();
    else expect(state.onlineOrders[0].localStatusOverride).toBe('opened');
    // Stored as the service sent it: only the local status is added.
    const { localStatusOverride: _status, localStatusUpdatedAt: _at, updated_at: _updated, ...kept } = state.onlineOrders[0];
    const { updated_at: _sentUpdated, ...sent } = entry.order;
    expect(kept).toEqual(sent);
  });

  it('offers the customer form without the fields of the wrong type', async () => {
    const seen: unknown[] = [];
    const onForm = (event: Event) => seen.push((event as CustomEvent).detail);
    window.addEventListener('morvel-open-customer-form', onForm);
    try {
      const mount = await mountWith(order({ customer_name: { first: 'Sari' }, identifier_value: 81234567, customer_address: { street: 'x' }, customer_lat: '-6.2', customer_lng: true }));
      fireEvent.click(screen.getByTestId('online-order-row'));
      fireEvent.click(within(screen.getByRole('dialog', { name: '#BAD-1' })).getByRole('button', { name: 'Buka ke Cart' }));
      await mount.settle(100);
    } finally {
      window.removeEventListener('morvel-open-customer-form', onForm);
    }
    expect(seen).toEqual([{ name: '', phone: '81234567', email: '', address: '', latitude: -6.2, longitude: null }]);
  });
});
