// The table board in the real provider: the areas and their tiles with each open bill's items,
// running total and elapsed time, the current-bill card, and what a tap on a free table, an
// occupied table or the no-table entry does to the cart and the stored bills.
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import type { DiningConfig, DiningTable, Draft, ShopSettings } from '../../storage/types';
import { mountCheckout, type CheckoutMount, setUpProviderTests } from '../../test/checkoutHarness';
import { cartLine } from '../../test/stateFixtures';
import { TableBoardDialog } from './TableBoardDialog';

const NOW = new Date('2026-03-10T12:00:00Z').getTime();
const MINUTE = 60_000;

setUpProviderTests(NOW);

const table = (id: string, name: string, areaId: string, col: number, row: number, capacity = 4): DiningTable => ({
  id,
  name,
  capacity,
  isActive: true,
  areaId,
  col,
  row,
  colSpan: 1,
  rowSpan: 1,
});

const DINING: DiningConfig = {
  defaultOrderType: 'dine_in',
  autoQueueNumber: false,
  areas: [
    { id: 'in', name: 'Indoor', isActive: true, gridColumns: 4 },
    { id: 'out', name: 'Teras', isActive: true, gridColumns: 3 },
  ],
  tables: [table('t2', '2', 'in', 2, 1), table('t1', '1', 'in', 1, 1, 2), table('t10', '10', 'in', 3, 1), table('t6', '6', 'out', 1, 1)],
};

const bill = (id: string, tableNumber: string | null, patch: Partial<Draft> = {}): Draft => ({
  id,
  timestamp: NOW - 10 * MINUTE,
  items: [],
  name: `Bill ${id}`,
  manualDiscount: 0,
  manualDiscountType: 'nominal',
  source: 'local',
  orderType: 'dine_in',
  tableNumber,
  ...patch,
});

interface Board extends CheckoutMount {
  closed: () => number;
  billsOpened: () => number;
}

/**
 * The board over the given bills and cart, opened once the shop is loaded (as the panel's table
 * button does); it stays mounted until it closes.
 */
async function mountBoard(options: { drafts?: Draft[]; cartUnits?: number; settings?: Partial<ShopSettings>; locale?: string } = {}): Promise<Board> {
  let closed = 0;
  let billsOpened = 0;
  let show: (open: boolean) => void = () => undefined;
  function Host() {
    const [open, setOpen] = useState(false);
    show = setOpen;
    return open ? (
      <TableBoardDialog
        onClose={() => {
          closed += 1;
          setOpen(false);
        }}
        onOpenBills={() => {
          billsOpened += 1;
        }}
      />
    ) : null;
  }
  const settings: Partial<ShopSettings> = { diningEnabled: true, diningConfig: DINING, locale: options.locale ?? 'id', ...options.settings };
  const mount = await mountCheckout(<Host />, { settings, cartUnits: options.cartUnits ?? 0 });
  if (options.drafts) act(() => mount.pos().dispatch({ type: 'SET_DRAFTS', payload: options.drafts as Draft[] }));
  await mount.settle();
  act(() => show(true));
  await mount.settle();
  return { ...mount, closed: () => closed, billsOpened: () => billsOpened };
}

const tile = (name: string) => document.querySelector(`[data-testid="board-table"][data-table-name="${name}"]`) as HTMLElement;
const tileNames = () => screen.queryAllByTestId('board-table').map((element) => element.getAttribute('data-table-name'));
const card = () => within(screen.getByTestId('board-current-bill'));
const button = (name: string | RegExp) => screen.getByRole('button', { name });
const click = async (mount: CheckoutMount, element: HTMLElement) => {
  fireEvent.click(element);
  await mount.settle();
};
const storedBill = (mount: CheckoutMount, id: string) => mount.pos().state.drafts.find((candidate) => candidate.id === id);

describe('what the board shows', () => {
  it('the header, the legend, the area chips and the first area with its tables in order', async () => {
    await mountBoard();
    const dialog = within(screen.getByRole('dialog', { name: 'Table Board' }));
    expect(dialog.getByText('LANTAI KASIR')).toBeInTheDocument();
    expect(dialog.getByText('Pantau bill meja aktif, pilih area, dan lanjutkan pesanan dine-in dari satu board.')).toBeInTheDocument();
    expect(dialog.getAllByText('Terisi').length).toBeGreaterThan(0);
    expect(dialog.getByRole('button', { name: 'Indoor' }).getAttribute('aria-pressed')).toBe('true');
    expect(dialog.getByRole('button', { name: 'Teras' }).getAttribute('aria-pressed')).toBe('false');
    expect(dialog.getByText('3 meja')).toBeInTheDocument();
    expect(tileNames()).toEqual(['1', '2', '10']);
    expect(within(tile('1')).getByText('2 kursi')).toBeInTheDocument();
    for (const name of ['1', '2', '10']) {
      expect(tile(name).getAttribute('data-status')).toBe('free');
      expect(within(tile(name)).getByText('Siap buka bill baru.')).toBeInTheDocument();
    }
    expect(button(/^Tanpa Meja/).getAttribute('aria-pressed')).toBe('true');
    expect(card().getByText('Belum pilih meja')).toBeInTheDocument();
    expect(card().getByText('Menunggu meja')).toBeInTheDocument();
    expect(card().queryByRole('button', { name: 'Lanjutkan bill ini' })).toBeNull();
  });

  it('an area chip shows that area', async () => {
    const mount = await mountBoard();
    await click(mount, button('Teras'));
    expect(tileNames()).toEqual(['6']);
    expect(screen.getByText('1 meja')).toBeInTheDocument();
  });

  it('opens on the area of the cart table', async () => {
    const mount = await mountBoard();
    act(() => mount.pos().setTableNumber('6'));
    await mount.settle();
    expect(tileNames()).toEqual(['6']);
    expect(button('Teras').getAttribute('aria-pressed')).toBe('true');
  });

  it('an occupied table shows its items, running total and elapsed time', async () => {
    // 2 × 10,000 + 5,000 delivery fee − 10 % of the lines = 23,000.
    const occupied = bill('B5', '2', {
      items: [cartLine('S9', { price: 10000, activePrice: 10000, quantity: 2 })],
      deliveryFee: 5000,
      manualDiscount: 10,
      manualDiscountType: 'percentage',
      timestamp: NOW - 125 * MINUTE,
    });
    await mountBoard({ drafts: [occupied, bill('B0', '10')] });
    expect(tile('2').getAttribute('data-status')).toBe('occupied');
    expect(within(tile('2')).getByText('Terisi')).toBeInTheDocument();
    expect(within(tile('2')).getByText(/^2 item • Rp\s?23\.000$/)).toBeInTheDocument();
    expect(within(tile('2')).getByText('Durasi • 2j 5m')).toBeInTheDocument();
    expect(within(tile('10')).getByText('Belum ada item di bill ini.')).toBeInTheDocument();
    expect(within(tile('10')).getByText('Durasi • 10 mnt')).toBeInTheDocument();
    expect(within(tile('1')).queryByText(/^Durasi/)).toBeNull();
  });

  const elapsed: [number, string, string][] = [
    [0.5, 'id', 'Baru buka'],
    [0.5, 'en', 'Just opened'],
    [30, 'id', '30 mnt'],
    [30, 'en', '30 min'],
    [120, 'id', '2 jam'],
    [120, 'en', '2 hr'],
    [125, 'id', '2j 5m'],
    [125, 'en', '2j 5m'],
  ];
  it.each(elapsed)('a bill opened %s minutes ago (%s) reads "%s"', async (minutes, locale, text) => {
    await mountBoard({ drafts: [bill('B1', '1', { timestamp: NOW - minutes * MINUTE })], locale });
    const word = locale === 'en' ? 'Elapsed' : 'Durasi';
    expect(within(tile('1')).getByText(`${word} • ${text}`)).toBeInTheDocument();
  });

  it('two bills on table "5 " and "5" give one entry, that of the older bill', async () => {
    const config: DiningConfig = { ...DINING, tables: [table('t5', '5', 'in', 1, 1)] };
    const newer = bill('NEW', '5 ', { timestamp: NOW - 5 * MINUTE, items: [cartLine('a')] });
    const older = bill('OLD', '5', { timestamp: NOW - 50 * MINUTE, items: [cartLine('b', { quantity: 3 })] });
    await mountBoard({ drafts: [newer, older], settings: { diningConfig: config } });
    expect(within(tile('5')).getByText(/^3 item • /)).toBeInTheDocument();
    expect(within(tile('5')).getByText('Durasi • 50 mnt')).toBeInTheDocument();
  });

  it('the current bill: its table tile is current and checked, the card shows table, area, items, queue and total', async () => {
    const mount = await mountBoard({ cartUnits: 2, drafts: [bill('B1', '2', { items: [cartLine('x')] })] });
    act(() => {
      mount.pos().setTableNumber('10');
      mount.pos().setQueueNumber(7);
    });
    await mount.settle();
    expect(tile('10').getAttribute('data-status')).toBe('current');
    expect(within(tile('10')).getByText('Sedang aktif')).toBeInTheDocument();
    expect(within(tile('10')).getByText(/^2 item • Rp\s?95\.000$/)).toBeInTheDocument();
    expect(tile('10').querySelector('svg')).not.toBeNull();
    expect(tile('2').querySelector('svg')).toBeNull();
    expect(button(/^Tanpa Meja/).getAttribute('aria-pressed')).toBe('false');
    expect(card().getByText('10')).toBeInTheDocument();
    expect(card().getByText('Indoor')).toBeInTheDocument();
    expect(card().getByText('Dine-in')).toBeInTheDocument();
    expect(card().getByText('#007')).toBeInTheDocument();
    expect(card().getByText(/^Rp\s?95\.000$/)).toBeInTheDocument();
    await click(mount, card().getByRole('button', { name: 'Lanjutkan bill ini' }));
    expect(mount.closed()).toBe(1);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('without tables it says so', async () => {
    await mountBoard({ settings: { diningConfig: { ...DINING, tables: [] } } });
    expect(screen.getByText('Belum ada meja')).toBeInTheDocument();
    expect(screen.getByText('Tambahkan meja untuk pengalaman dine-in yang lebih baik')).toBeInTheDocument();
  });

  it('speaks English in an English shop', async () => {
    await mountBoard({ locale: 'en', drafts: [bill('B1', '1', { items: [cartLine('x', { quantity: 2 })] })] });
    expect(screen.getByText('CASHIER FLOOR')).toBeInTheDocument();
    expect(screen.getByText('3 tables')).toBeInTheDocument();
    expect(within(tile('1')).getByText(/^2 items • /)).toBeInTheDocument();
    expect(within(tile('2')).getByText('Ready for a new bill.')).toBeInTheDocument();
    expect(card().getByText('No table selected')).toBeInTheDocument();
  });
});

describe('choosing a table', () => {
  it('an occupied table of another bill loads that bill, parking the cart as a bill first', async () => {
    const other = bill('B9', '2', { items: [cartLine('S1', { productName: 'Teh', quantity: 3 })] });
    const mount = await mountBoard({ cartUnits: 1, drafts: [other] });
    await click(mount, tile('2'));
    const { state } = mount.pos();
    expect(state.activeDraftId).toBe('B9');
    expect(state.cart.map((line) => [line.productName, line.quantity])).toEqual([['Teh', 3]]);
    expect(state.tableNumber).toBe('2');
    expect(state.drafts).toHaveLength(2);
    expect(state.drafts.find((candidate) => candidate.id !== 'B9')?.items.map((line) => line.productName)).toEqual(['Kopi']);
    expect(mount.closed()).toBe(1);
  });

  it('a free table while a bill is loaded moves that bill there; its name stays', async () => {
    const loaded = bill('B1', '1', { name: 'Pak Budi', items: [cartLine('S1')] });
    const mount = await mountBoard({ drafts: [loaded] });
    await act(async () => mount.pos().restoreDraft(loaded));
    await mount.settle();
    expect(tile('1').getAttribute('data-status')).toBe('current');
    await click(mount, tile('10'));
    expect(storedBill(mount, 'B1')).toMatchObject({ name: 'Pak Budi', tableNumber: '10', orderType: 'dine_in', timestamp: NOW });
    expect(mount.pos().state.tableNumber).toBe('10');
    expect(mount.pos().state.activeDraftId).toBe('B1');
    expect(mount.closed()).toBe(1);
  });

  it('a free table with an empty cart puts the dine-in order on it', async () => {
    const mount = await mountBoard();
    await click(mount, tile('2'));
    expect(mount.pos().state).toMatchObject({ orderType: 'dine_in', tableNumber: '2' });
    expect(mount.closed()).toBe(1);
  });

  it('the table of the loaded bill itself keeps the bill', async () => {
    const loaded = bill('B1', '1', { items: [cartLine('S1')] });
    const mount = await mountBoard({ drafts: [loaded] });
    await act(async () => mount.pos().restoreDraft(loaded));
    await click(mount, tile('1'));
    expect(mount.pos().state.activeDraftId).toBe('B1');
    expect(storedBill(mount, 'B1')?.tableNumber).toBe('1');
    expect(mount.pos().state.drafts).toHaveLength(1);
  });

  it('"Tanpa Meja" takes the order and the loaded bill off their table', async () => {
    const loaded = bill('B1', '2', { items: [cartLine('S1')] });
    const mount = await mountBoard({ drafts: [loaded] });
    await act(async () => mount.pos().restoreDraft(loaded));
    await mount.settle();
    await click(mount, button(/^Tanpa Meja/));
    expect(mount.pos().state.tableNumber).toBeNull();
    expect(storedBill(mount, 'B1')?.tableNumber ?? null).toBeNull();
    expect(storedBill(mount, 'B1')?.timestamp).toBe(NOW);
    expect(mount.closed()).toBe(1);
  });

  it('"Semua open bill" asks for the open bills list', async () => {
    const mount = await mountBoard();
    const links = screen.getAllByRole('button', { name: 'Semua open bill' });
    expect(links).toHaveLength(2);
    for (const link of links) await click(mount, link);
    expect(mount.billsOpened()).toBe(2);
  });

  it('closes by itself when the order is no longer dine-in, and by its backdrop and close button', async () => {
    const mount = await mountBoard();
    act(() => mount.pos().setOrderType('take_away'));
    await mount.settle();
    expect(mount.closed()).toBe(1);
    expect(screen.queryByRole('dialog')).toBeNull();

    const again = await mountBoardFresh();
    await click(again, screen.getByRole('dialog'));
    expect(again.closed()).toBe(0);
    await click(again, screen.getByRole('dialog').parentElement as HTMLElement);
    expect(again.closed()).toBe(1);

    const third = await mountBoardFresh();
    await click(third, within(screen.getByRole('dialog')).getByRole('button', { name: 'Tutup' }));
    expect(third.closed()).toBe(1);
    expect(third.pos().state.tableNumber).toBeNull();
  });
});

/** A second board after the first test mount is gone. */
async function mountBoardFresh(): Promise<Board> {
  cleanup();
  return mountBoard();
}
