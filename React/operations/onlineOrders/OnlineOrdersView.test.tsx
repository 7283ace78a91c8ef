import { act, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { OnlineOrder } from '../../storage/types';
import { mountCheckout, setUpProviderTests } from '../../test/checkoutHarness';
import { transaction } from '../../test/stateFixtures';
import { OnlineOrdersView } from './OnlineOrdersView';

vi.mock('../../cloud/backupCheckers', () => ({ runCloudBackupCheck: vi.fn(async () => undefined), runLocalBackupCheck: vi.fn(async () => undefined) }));
vi.mock('../../cloud/pendingSignIn', () => ({ checkPendingSignIn: vi.fn(async () => undefined) }));
vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

const NOW = new Date(2024, 4, 15, 12, 0).getTime();
setUpProviderTests(NOW);

const order = (ref: string, minutesAgo: number, extra: Partial<OnlineOrder> = {}): OnlineOrder => ({
  order_ref: ref,
  status: 'pending',
  identifier_type: 'phone',
  identifier_value: '0812',
  customer_name: `Pelanggan ${ref}`,
  created_at_ms: NOW - minutesAgo * 60_000,
  items: [{ productId: 'P1', qty: 1 }],
  ...extra,
});

const fetchMock = vi.fn(async (_url: string, _init: RequestInit) => new Response('{}'));

beforeEach(() => {
  fetchMock.mockClear();
  vi.stubGlobal('fetch', fetchMock);
});
afterEach(() => vi.unstubAllGlobals());

async function mountView(settings: Record<string, unknown> = { subscriberId: '42' }) {
  const mount = await mountCheckout(<OnlineOrdersView />, { cartUnits: 0, settings });
  act(() => {
    mount.pos().dispatch({
      type: 'SET_ONLINE_ORDERS',
      payload: [
        order('A-1', 1),
        order('B-2', 2, { localStatusOverride: 'opened' }),
        order('C-3', 3),
        order('D-4', 4, { status: 'cancelled' }),
      ],
    });
    mount.pos().dispatch({ type: 'ADD_TRANSACTION', payload: transaction('T-1', { onlineOrderRef: 'C-3' }) });
  });
  await mount.settle(1_000);
  return mount;
}

const refs = () => screen.queryAllByTestId('online-order-row').map((row) => row.textContent?.match(/#(\S+?)(Menunggu|Dibuka|Selesai|Dibatalkan)/)?.[1]);

describe('OnlineOrdersView', () => {
  it.each([
    ['Menunggu', ['A-1']],
    ['Dibuka', ['B-2']],
    ['Selesai', ['C-3']],
    ['Dibatalkan', ['D-4']],
    ['Semua', ['A-1', 'B-2', 'C-3', 'D-4']],
  ])('the %s tab lists %j (local status and sales counted)', async (tab, expected) => {
    await mountView();
    fireEvent.click(screen.getByRole('tab', { name: new RegExp(`^${tab}`) }));
    expect(refs()).toEqual(expected);
  });

  it('cancels a pending order after the confirmation, locally and on the service', async () => {
    const mount = await mountView();
    fireEvent.click(screen.getByTestId('online-order-row'));
    fireEvent.click(within(screen.getByRole('dialog', { name: '#A-1' })).getByRole('button', { name: 'Batal' }));
    const confirm = screen.getByRole('dialog', { name: 'Order Online' });
    expect(confirm).toHaveTextContent('Batalkan pesanan ini?');
    fireEvent.click(within(confirm).getByRole('button', { name: 'OK' }));
    await mount.settle(100);
    expect(mount.pos().state.onlineOrders.find((o) => o.order_ref === 'A-1')).toMatchObject({ localStatusOverride: 'cancelled', status: 'pending' });
    expect(screen.getByText('Pesanan dibatalkan')).toBeInTheDocument();
    const form = new URLSearchParams(String(fetchMock.mock.calls[0][1].body));
    expect(Object.fromEntries(form)).toEqual({ action: 'update_order_status', order_ref: 'A-1', status: 'cancelled' });
    expect(refs()).toEqual([]);
  });

  it('asks for a cloud account when the shop has none', async () => {
    await mountView({ subscriberId: '' });
    expect(screen.getByText('Cloud belum terhubung')).toBeInTheDocument();
    expect(screen.queryAllByTestId('online-order-row')).toHaveLength(0);
  });
});
