// The history screen inside the real provider (reducer, sale-change actions, toasts) over
// in-memory stores.
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { POSContextValue } from '../../core/provider/posContextValue';
import { POSProvider } from '../../core/provider/POSProvider';
import { usePOS } from '../../core/provider/usePOS';
import type { TransactionStore } from '../../core/records/transactionActions';
import { ToastProvider } from '../../core/toast/ToastProvider';
import type { SaleVoid } from '../../storage/records/transactionVoid';
import type { ProductSku, ShopSettings, Transaction, User } from '../../storage/types';
import { memorySaleStore, setUpProviderTests } from '../../test/checkoutHarness';
import { memoryCoreStore } from '../../test/memoryCoreStore';
import { recordingProviderServices } from '../../test/providerServices';
import { recordingServices } from '../../test/saleHarness';
import { cartLine, sku, transaction } from '../../test/stateFixtures';
import { queueDelivery } from '../../core/couriers/queueDelivery';
import { TransactionHistory } from './TransactionHistory';

vi.mock('../../core/couriers/queueDelivery', () => ({ queueDelivery: vi.fn() }));

// Wednesday 5 March 2025, noon.
const NOW = new Date(2025, 2, 5, 12).getTime();
setUpProviderTests(NOW);

const admin: User = { id: 'U-A', name: 'Sari', role: 'admin' };
const staffWithout: User = { id: 'U-S', name: 'Budi', role: 'staff', permissions: { showRefundButton: false, showDeleteButton: false } as User['permissions'] };

interface World {
  sales: Transaction[];
  skus?: ProductSku[];
  users?: User[];
  loggedIn?: string;
}

async function mount(world: World) {
  let value: POSContextValue | null = null;
  function Probe() {
    value = usePOS();
    return null;
  }
  const settings = { deviceId: 'DEV-1', hasCompletedFirstRun: true, locale: 'en', currentUserId: world.loggedIn ?? null } as ShopSettings;
  const store = memoryCoreStore({ settings, users: world.users ?? [admin] });
  store.getTransactions = async () => world.sales;
  store.getProductSKUs = async () => world.skus ?? [];
  const stored = new Map(world.sales.map((sale) => [sale.id, sale]));
  const voids: SaleVoid[] = [];
  const transactionStore: TransactionStore = {
    applySaleVoid: async (request) => {
      if (stored.get(request.voided.id)?.isVoided === true) return { status: 'already', stored: stored.get(request.voided.id) ?? null };
      voids.push(request);
      stored.set(request.voided.id, request.voided);
      return { status: 'voided' };
    },
    saveTransaction: async (sale) => void stored.set(sale.id, sale),
  };
  render(
    <ToastProvider>
      <POSProvider store={store} transactionStore={transactionStore} services={recordingProviderServices()} saleStore={memorySaleStore().store} saleServices={recordingServices().services}>
        <Probe />
        <TransactionHistory />
      </POSProvider>
    </ToastProvider>,
  );
  const settle = async () => {
    await act(async () => {
      await vi.advanceTimersByTimeAsync(0);
    });
  };
  const pos = () => value as unknown as POSContextValue;
  for (let i = 0; i < 30 && !pos()?.state.isInitialized; i += 1) await settle();
  return { pos, stored, voids, settle };
}

const at = (d: number, h = 10): number => new Date(2025, 2, d, h).getTime();
const cards = () => screen.queryAllByTestId('history-card');
const cardOf = (text: string) => cards().find((card) => card.textContent?.includes(text)) as HTMLElement;

describe('TransactionHistory', () => {
  it('pages ten sales at a time, newest first, with the range text and the pager buttons', async () => {
    const sales = Array.from({ length: 25 }, (_, i) => transaction(`T-${i + 1}`, { orderNumber: `ORD-${String(i + 1).padStart(2, '0')}`, timestamp: NOW - i * 1000, total: 1000 }));
    await mount({ sales });
    expect(screen.getByText('25 Total Transactions')).toBeTruthy();
    expect(cards()).toHaveLength(10);
    expect(within(cards()[0]).getByText('ORD-01')).toBeTruthy();
    const next = screen.getByRole('button', { name: 'Next' });
    fireEvent.click(next);
    fireEvent.click(next);
    expect(screen.getByTestId('history-pager').textContent).toContain('21–25 / 25');
    expect(cards()).toHaveLength(5);
    expect((screen.getByRole('button', { name: 'Next' }) as HTMLButtonElement).disabled).toBe(true);
    // A filter change returns to page 1.
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: '0' } });
    expect(screen.getByText('11 Total Transactions')).toBeTruthy();
    expect(screen.getByTestId('history-pager').textContent).toContain('1–10 / 11');
  });

  it('shows "7 Days" as the calendar week from Monday and an empty list with its text', async () => {
    await mount({ sales: [transaction('T-mon', { orderNumber: 'ORD-MON', timestamp: at(3, 0) }), transaction('T-sun', { orderNumber: 'ORD-SUN', timestamp: at(2, 23) })] });
    fireEvent.click(screen.getByRole('button', { name: '7 Days' }));
    expect(cards().map((card) => within(card).getAllByRole('button')[0].textContent)).toEqual(['ORD-MON']);
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'nothing like it' } });
    expect(screen.getByText('No transaction history')).toBeTruthy();
  });

  it('voids a sale once through the dialog: reason required, kept as typed, stock back in the state', async () => {
    const sale = transaction('T-1', { orderNumber: 'ORD-1', timestamp: at(5), total: 20000, items: [cartLine('a', { quantity: 2 })] });
    const world = await mount({ sales: [sale], skus: [sku('a', 'P-a', { stock: 5 })], loggedIn: admin.id });
    fireEvent.click(within(cardOf('ORD-1')).getByRole('button', { name: 'Void Transaction' }));
    const dialog = screen.getByRole('dialog', { name: 'Void Transaction' });
    expect(within(dialog).getByText('Stock will be restored')).toBeTruthy();
    const confirm = within(dialog).getByRole('button', { name: 'Void' }) as HTMLButtonElement;
    const reason = within(dialog).getByPlaceholderText('Void Reason');
    fireEvent.change(reason, { target: { value: '   ' } });
    expect(confirm.disabled).toBe(true);
    fireEvent.change(reason, { target: { value: ' customer left ' } });
    expect(confirm.disabled).toBe(false);
    fireEvent.click(confirm);
    fireEvent.click(confirm);
    await world.settle();

    expect(world.voids).toHaveLength(1);
    expect(world.voids[0].voided).toMatchObject({ isVoided: true, voidReason: ' customer left ', voidedBy: 'Sari' });
    expect(world.pos().state.skus[0].stock).toBe(7);
    expect(screen.queryByRole('dialog')).toBeNull();
    const card = cardOf('ORD-1');
    expect(within(card).getByText('VOID')).toBeTruthy();
    expect(within(card).queryByRole('button', { name: 'Void Transaction' })).toBeNull();
    expect(within(card).queryByRole('button', { name: 'Add Note' })).toBeNull();
    expect(screen.getByText('Transaction voided and stock restored')).toBeTruthy();
  });

  it('hides the void button from staff without the refund or delete right', async () => {
    await mount({ sales: [transaction('T-1', { orderNumber: 'ORD-1', timestamp: at(5) })], users: [admin, staffWithout], loggedIn: staffWithout.id });
    expect(within(cardOf('ORD-1')).queryByRole('button', { name: 'Void Transaction' })).toBeNull();
    expect(within(cardOf('ORD-1')).getByRole('button', { name: 'Add Note' })).toBeTruthy();
  });

  it('lists a sale voided only by its status under "Voided" without the badge, still voidable', async () => {
    await mount({ sales: [transaction('T-1', { orderNumber: 'ORD-1', timestamp: at(5), status: 'voided' }), transaction('T-2', { orderNumber: 'ORD-2', timestamp: at(4) })] });
    fireEvent.change(screen.getByRole('combobox', { name: 'status' }), { target: { value: 'voided' } });
    expect(cards()).toHaveLength(1);
    expect(within(cardOf('ORD-1')).queryByText('VOID')).toBeNull();
    expect(within(cardOf('ORD-1')).getByRole('button', { name: 'Void Transaction' })).toBeTruthy();
  });

  it('saves an internal note, an empty one clearing it', async () => {
    const world = await mount({ sales: [transaction('T-1', { orderNumber: 'ORD-1', timestamp: at(5), note: 'old' })] });
    fireEvent.click(within(cardOf('ORD-1')).getByRole('button', { name: 'Add Note' }));
    const box = screen.getByRole('textbox', { name: 'Internal Note' });
    expect((box as HTMLTextAreaElement).value).toBe('old');
    fireEvent.change(box, { target: { value: '' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save Note' }));
    await world.settle();
    expect(world.stored.get('T-1')?.note).toBe('');
    expect(world.pos().state.transactions[0].note).toBe('');
    expect(world.pos().state.activityLogs[0]).toMatchObject({ action: 'Transaction Note Updated', details: 'Note updated for ORD-1' });
  });

  it('expands one card at a time with its lines, adjustment and totals, and opens the invoice', async () => {
    const sale = transaction('T-1', {
      orderNumber: 'ORD-1', timestamp: at(5), total: 17500, tax: 1000, discount: 500, customerName: 'Budi', queueNumber: 7, tableNumber: 'A1',
      items: [cartLine('a', { productName: 'Kopi', quantity: 2, price: 10000, activePrice: 9000 }), cartLine('adj', { productName: 'Ongkir', isAdjustment: true, quantity: 1, price: -2000, activePrice: -2000 })],
    });
    const world = await mount({ sales: [sale, transaction('T-2', { orderNumber: 'ORD-2', timestamp: at(4) })] });
    const card = cardOf('ORD-1');
    expect(card.textContent).toContain('Queue #007 • Table Number: A1');
    expect(card.textContent).toContain('1 item');
    fireEvent.click(within(card).getByRole('button', { name: 'Details' }));
    const details = within(card).getByTestId('history-details');
    expect(details.textContent).toContain('Budi');
    expect(within(details).getAllByTestId('history-line')).toHaveLength(2);
    expect(details.textContent).toMatch(/Subtotal.*18[.,]000/);
    fireEvent.click(within(cardOf('ORD-2')).getByRole('button', { name: 'Details' }));
    expect(screen.getAllByTestId('history-details')).toHaveLength(1);
    fireEvent.click(within(cardOf('ORD-1')).getByRole('button', { name: 'ORD-1' }));
    expect(world.pos().state.selectedTransaction?.id).toBe('T-1');
    expect(world.pos().state.activeView).toBe('invoice');
  });

  it('stores a courier dispatch of an online sale with the fee the service returned, and opens its map', async () => {
    vi.mocked(queueDelivery).mockResolvedValue({ ok: true, deliveryFee: 12_000 });
    const open = vi.spyOn(window, 'open').mockImplementation(() => null);
    const online = transaction('T-9', { orderNumber: 'ORD-9', timestamp: at(5), source: 'online', onlineOrderRef: 'WEB-9', onlineDeliveryMode: 'morvel_go', onlineCustomerLat: -6.2, onlineCustomerLng: 106.8 });
    const world = await mount({ sales: [online], loggedIn: admin.id });
    const card = cardOf('ORD-9');
    expect(within(card).getByText('ONLINE')).toBeTruthy();
    fireEvent.click(within(card).getByRole('button', { name: 'Map' }));
    expect(open.mock.calls[0][0]).toContain(encodeURIComponent('-6.2,106.8'));
    fireEvent.click(within(card).getByRole('button', { name: 'Send Courier' }));
    fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Broadcast to Morvel Delivery' }));
    await world.settle();
    await world.settle();
    expect(world.stored.get('T-9')).toMatchObject({ deliveryFee: 12_000, deliveryDispatchMethod: 'app', deliveryDispatchBy: 'Sari' });
    expect(world.pos().state.transactions[0]).toMatchObject({ deliveryFee: 12_000, deliveryDispatchMethod: 'app' });
  });

  it('renders one page of a very large history', async () => {
    const sales = Array.from({ length: 20000 }, (_, i) => transaction(`T-${i}`, { timestamp: NOW - i * 60000, total: 100 }));
    await mount({ sales });
    expect(cards()).toHaveLength(10);
    expect(screen.getByText('20000 Total Transactions')).toBeTruthy();
  });
});
