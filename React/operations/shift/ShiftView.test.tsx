import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { formatCurrency } from '../../core/format';
import { computeShiftSummary, type ShiftSummary } from '../../core/shift/shiftSummary';
import { DEFAULT_PAYMENT_METHODS } from '../../storage/defaults';
import { nextTask } from '../../storage/readInSlices';
import type { CashMovement, Shift, Transaction, User } from '../../storage/types';
import { mountCheckout, setUpProviderTests } from '../../test/checkoutHarness';
import { BACKENDS, freshRecords, quietStorageLogs } from '../../test/recordModules';
import { formatShiftDuration, startingCashQuickAmounts } from './shiftFormat';
import type { ShiftStore } from './shiftStore';
import { ShiftPanel } from './ShiftView';

vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

const NOW = new Date(2024, 4, 15, 18, 0).getTime();
const HOUR = 3_600_000;

describe('formatShiftDuration and the quick amounts', () => {
  it.each([
    [2 * HOUR + 5 * 60_000 + 59_000, 'id', '2 jam 5 menit'],
    [2 * HOUR + 5 * 60_000, 'en', '2h 5m'],
    [59_999, 'en', '0h 0m'],
  ])('%i ms in %s is %s', (ms, locale, text) => {
    expect(formatShiftDuration(ms, locale)).toBe(text);
  });

  it.each([
    ['IDR', [50_000, 100_000, 200_000, 500_000]],
    ['JPY', [1_000, 2_000, 5_000, 10_000]],
    ['KRW', [10_000, 20_000, 50_000, 100_000]],
    ['USD', [10, 20, 50, 100]],
  ])('%s offers %j', (currency, amounts) => {
    expect(startingCashQuickAmounts(currency)).toEqual(amounts);
  });
});

describe('cash movements of a shift', () => {
  it.each(BACKENDS)('leave capital cash out (%s)', async (backend) => {
    quietStorageLogs();
    const r = await freshRecords(backend);
    const move = (id: string, shiftId: string): CashMovement => ({ id, shiftId, type: 'paid_in', amount: 100, note: '', timestamp: 1, processedBy: 'Ani' });
    await r.operations.saveCashMovement(move('CM-capital', ''));
    await r.operations.saveCashMovement(move('CM-shift', 'SH-1'));
    expect((await r.operations.getCashMovementsForShift('SH-1')).map((m) => m.id)).toEqual(['CM-shift']);
  });
});

function memoryShiftStore(seed: { shifts?: Shift[]; movements?: CashMovement[]; transactions?: Transaction[] } = {}) {
  const data = { shifts: [...(seed.shifts ?? [])], movements: [...(seed.movements ?? [])], transactions: [...(seed.transactions ?? [])] };
  const store: ShiftStore = {
    getActiveShift: async () => data.shifts.find((s) => s.status === 'open') ?? null,
    getShifts: async () => [...data.shifts].sort((a, b) => b.openedAt - a.openedAt),
    saveShift: async (shift) => {
      data.shifts = [...data.shifts.filter((s) => s.id !== shift.id), shift];
    },
    getCashMovementsForShift: async (id) => data.movements.filter((m) => m.shiftId === id),
    saveCashMovement: async (movement) => void data.movements.push(movement),
    getTransactions: async () => [...data.transactions],
  };
  return { store, data };
}

const cashier: User = { id: 'U-1', name: 'Sari', role: 'staff' };
const sale = (id: string, timestamp: number, total: number, paymentMethod = 'cash', extra: Partial<Transaction> = {}) =>
  ({ id, timestamp, total, discount: 0, paymentMethod, isVoided: false, voidedAt: null, ...extra }) as Transaction;

async function mountShift(seed: Parameters<typeof memoryShiftStore>[0], user: User | null = cashier) {
  const memory = memoryShiftStore(seed);
  const mount = await mountCheckout(<ShiftPanel store={memory.store} />, { cartUnits: 0, settings: { currency: 'IDR', currencySymbol: 'Rp' } });
  if (user) act(() => mount.pos().dispatch({ type: 'LOGIN', payload: user }));
  await mount.settle();
  return { ...mount, memory };
}

describe('ShiftView', () => {
  setUpProviderTests(NOW);

  it('opens a shift for the logged-in user with a quick amount', async () => {
    const mount = await mountShift({});
    expect(screen.getByText('Tidak ada shift aktif')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Buka Shift' }));
    const dialog = screen.getByRole('dialog', { name: 'Buka Shift' });
    expect(within(dialog).getByTestId('quick-amounts')).toHaveTextContent('Rp 50.000Rp 100.000Rp 200.000Rp 500.000');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Rp 200.000' }));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Buka Shift' }));
    await mount.settle();
    expect(mount.memory.data.shifts).toEqual([
      { id: expect.stringMatching(/^SH-/), cashierId: 'U-1', cashierName: 'Sari', status: 'open', openedAt: NOW, startingCash: 200_000 },
    ]);
    expect(screen.getByTestId('open-shift')).toHaveTextContent('Shift Aktif · Sari');
  });

  it('opens nothing without a logged-in user', async () => {
    const mount = await mountShift({}, null);
    fireEvent.click(screen.getByRole('button', { name: 'Buka Shift' }));
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Buka Shift' })).getByRole('button', { name: 'Buka Shift' }));
    await mount.settle();
    expect(mount.memory.data.shifts).toEqual([]);
  });

  it('counts the sales of the window, records paid in and out, and closes balanced by another user', async () => {
    const open: Shift = { id: 'SH-1', cashierId: 'U-1', cashierName: 'Sari', status: 'open', openedAt: NOW - 2 * HOUR, startingCash: 100_000 };
    const mount = await mountShift(
      {
        shifts: [open],
        transactions: [
          sale('T-1', NOW - HOUR, 50_000),
          sale('T-2', NOW - HOUR, 30_000, 'card'),
          sale('T-3', NOW - 3 * HOUR, 99_000),
          sale('T-4', NOW - HOUR, 20_000, 'cash', { isVoided: true, voidedAt: NOW - 30 * 60_000 }),
        ],
      },
      { id: 'U-2', name: 'Dodi', role: 'staff' },
    );
    expect(screen.getByTestId('open-shift-strip')).toHaveTextContent('Penjualan KotorRp 80.000Transaksi2Kas SeharusnyaRp 150.000');

    fireEvent.click(screen.getByRole('button', { name: 'Kas Masuk' }));
    const paidIn = screen.getByRole('dialog', { name: 'Kas Masuk' });
    const save = within(paidIn).getByRole('button', { name: 'Simpan' });
    expect(save).toBeDisabled();
    fireEvent.change(within(paidIn).getByLabelText(/^Jumlah/), { target: { value: '0' } });
    expect(save).toBeDisabled();
    fireEvent.change(within(paidIn).getByLabelText(/^Jumlah/), { target: { value: '25000' } });
    fireEvent.change(within(paidIn).getByLabelText('Catatan'), { target: { value: 'Uang kecil' } });
    fireEvent.click(save);
    await mount.settle();
    fireEvent.click(screen.getByRole('button', { name: 'Kas Keluar' }));
    fireEvent.change(within(screen.getByRole('dialog', { name: 'Kas Keluar' })).getByLabelText(/^Jumlah/), { target: { value: '5000' } });
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Kas Keluar' })).getByRole('button', { name: 'Simpan' }));
    await mount.settle();
    expect(mount.memory.data.movements).toMatchObject([
      { shiftId: 'SH-1', type: 'paid_in', amount: 25_000, note: 'Uang kecil', timestamp: NOW, processedBy: 'Dodi' },
      { shiftId: 'SH-1', type: 'paid_out', amount: 5_000, note: '' },
    ]);
    expect(screen.getByTestId('shift-movements')).toHaveTextContent('Uang kecil');
    expect(screen.getByTestId('shift-movements')).toHaveTextContent('Kas Keluar');
    expect(screen.getByTestId('open-shift-strip')).toHaveTextContent('Kas SeharusnyaRp 170.000');

    fireEvent.click(screen.getByRole('button', { name: 'Tutup Shift' }));
    const close = screen.getByRole('dialog', { name: 'Tutup Shift' });
    expect(within(close).getByRole('button', { name: 'Tutup Shift' })).toBeDisabled();
    fireEvent.change(within(close).getByLabelText(/Kas Aktual/), { target: { value: '170000' } });
    expect(within(close).getByTestId('close-difference')).toHaveTextContent('Selisih: Rp 0 (Seimbang)');
    fireEvent.change(within(close).getByLabelText(/Kas Aktual/), { target: { value: '168000' } });
    expect(within(close).getByTestId('close-difference')).toHaveTextContent('Selisih: Rp -2.000 (Kurang)');
    fireEvent.change(within(close).getByLabelText(/Kas Aktual/), { target: { value: '170000' } });
    fireEvent.click(within(close).getByRole('button', { name: 'Tutup Shift' }));
    await mount.settle();
    expect(mount.memory.data.shifts).toEqual([
      {
        ...open,
        status: 'closed',
        closedAt: NOW,
        startingCash: 100_000,
        cashPayments: 50_000,
        cashRefunds: 0,
        paidIn: 25_000,
        paidOut: 5_000,
        expectedCash: 170_000,
        grossSales: 80_000,
        totalRefunds: 0,
        totalDiscounts: 0,
        netSales: 80_000,
        transactionCount: 2,
        cashTransactionCount: 1,
        actualCash: 170_000,
        difference: 0,
      },
    ]);
    expect(screen.getByText('Tidak ada shift aktif')).toBeInTheDocument();
    const card = screen.getByTestId('shift-card');
    expect(card).toHaveTextContent('Sari');
    expect(within(card).getByTestId('card-difference')).toHaveTextContent('Seimbang');
    fireEvent.click(within(card).getByRole('button'));
    await mount.settle();
    expect(within(card).getByTestId('shift-card-details')).toHaveTextContent('Durasi: 2 jam 0 menit');
    expect(within(card).getByTestId('shift-card-details')).toHaveTextContent('Uang kecil');
  });

  it.each([
    ['closing the shift', 'Tutup Shift', (memory: ReturnType<typeof memoryShiftStore>) => (memory.store.saveShift = async () => Promise.reject(new Error('sqliteExec failed: row is read-only')))],
    ['recording a paid-in', 'Kas Masuk', (memory: ReturnType<typeof memoryShiftStore>) => (memory.store.saveCashMovement = async () => Promise.reject(new Error('sqliteExec failed: row is read-only')))],
  ])('a refused write when %s shows the failure and keeps the dialog and the open shift', async (_name, button, refuse) => {
    quietStorageLogs();
    const open: Shift = { id: 'SH-1', cashierId: 'U-1', cashierName: 'Sari', status: 'open', openedAt: NOW - HOUR, startingCash: 100_000 };
    const mount = await mountShift({ shifts: [open] });
    refuse(mount.memory);
    fireEvent.click(screen.getByRole('button', { name: button }));
    const dialog = screen.getByRole('dialog', { name: button });
    const amount = within(dialog).getByLabelText(button === 'Tutup Shift' ? /Kas Aktual/ : /^Jumlah/);
    fireEvent.change(amount, { target: { value: '100000' } });
    fireEvent.click(within(dialog).getByRole('button', { name: button === 'Tutup Shift' ? 'Tutup Shift' : 'Simpan' }));
    await mount.settle();
    expect(screen.getByRole('alert')).toHaveTextContent('Gagal: sqliteExec failed: row is read-only');
    expect(screen.getByRole('dialog', { name: button })).toBeInTheDocument();
    expect(mount.memory.data.shifts).toEqual([open]);
    expect(mount.memory.data.movements).toEqual([]);
  });

  it('shows the history newest first with each difference', async () => {
    const closed = (id: string, openedAt: number, expectedCash: number, actualCash: number): Shift => ({
      id, cashierId: 'U-1', cashierName: id, status: 'closed', openedAt, closedAt: openedAt + HOUR, startingCash: 0, expectedCash, actualCash,
    });
    await mountShift({ shifts: [closed('Pagi', NOW - 10 * HOUR, 1000, 1500), closed('Siang', NOW - 5 * HOUR, 1000, 400)] });
    expect(screen.getByText('Riwayat Shift (2)')).toBeInTheDocument();
    const cards = screen.getAllByTestId('shift-card');
    expect(cards.map((card) => within(card).getByTestId('card-difference').textContent)).toEqual(['Rp -600', '+Rp 500']);
    expect(cards[0]).toHaveTextContent('Siang');
  });

  it('recomputes the expected cash of a shift stored without it from the sales of its window', async () => {
    const older: Shift = { id: 'SH-old', cashierId: 'U-1', cashierName: 'Lama', status: 'closed', openedAt: NOW - 3 * HOUR, closedAt: NOW - HOUR, startingCash: 1_000, actualCash: 1_200 };
    const sales = [sale('T-in', NOW - 2 * HOUR, 500), sale('T-card', NOW - 2 * HOUR, 700, 'card'), sale('T-after', NOW - HOUR / 2, 900)];
    const mount = await mountShift({ shifts: [older], transactions: sales });
    const card = screen.getByTestId('shift-card');
    expect(within(card).getByTestId('card-difference')).toHaveTextContent('Rp -300');
    fireEvent.click(within(card).getByRole('button'));
    await mount.settle();
    // The cash sale of the window is in the drawer; the card sale and the later cash sale are not.
    const details = within(card).getByTestId('shift-card-details');
    expect(details).toHaveTextContent(/Pembayaran Tunai\+Rp 500Refund/);
    expect(details).toHaveTextContent(/Kas SeharusnyaRp 1\.500Penjualan KotorRp 1\.200/);
    expect(details).toHaveTextContent(/Semua Transaksi2Transaksi Tunai1/);
  });
});

describe('ShiftView with a year of sales', () => {
  setUpProviderTests(NOW);

  const DAY = 24 * HOUR;
  const open: Shift = { id: 'SH-month', cashierId: 'U-1', cashierName: 'Sari', status: 'open', openedAt: NOW - 30 * DAY, startingCash: 200_000 };
  // More sales than one slice counts: cash and card, and sales voided during the last day, some of
  // them sold before the shift opened.
  const year = Array.from({ length: 12_345 }, (_, i) =>
    sale(`T-${i}`, NOW - 1_000 - i * 42 * 60_000, 1_000 + (i % 7) * 250, i % 3 === 0 ? 'card' : 'cash', i % 50 === 0 ? { isVoided: true, voidedAt: NOW - (i % 24) * HOUR - 1 } : {}),
  );
  const money = (amount: number) => formatCurrency(amount, { currency: 'IDR', currencySymbol: 'Rp', locale: 'id' });
  const stripOf = (summary: ShiftSummary) => `Penjualan Kotor${money(summary.grossSales)}Transaksi${summary.transactionCount}Kas Seharusnya${money(summary.expectedCash)}`;

  /** The memory store, its sales read held until the test lets it answer. */
  function heldStore() {
    const memory = memoryShiftStore({ shifts: [open], transactions: year });
    const held = { reads: 0, answer: () => undefined as void };
    const read = memory.store.getTransactions;
    memory.store.getTransactions = () => {
      held.reads += 1;
      return new Promise((resolve) => (held.answer = () => resolve(read())));
    };
    return { ...memory, held };
  }

  /** Lets the reads answer and the counting slices take their turns until `done` holds. */
  async function until(done: () => boolean) {
    for (let turn = 0; turn < 100 && !done(); turn += 1) {
      await act(async () => {
        await nextTask();
        await vi.advanceTimersByTimeAsync(0);
      });
    }
    expect(done()).toBe(true);
  }

  it('shows the spinner until every sale is counted, keeps the figures while they are counted again, and adds a movement without a read', async () => {
    const memory = heldStore();
    const mount = await mountCheckout(<ShiftPanel store={memory.store} />, { cartUnits: 0, settings: { currency: 'IDR', currencySymbol: 'Rp' } });
    act(() => mount.pos().dispatch({ type: 'LOGIN', payload: cashier }));
    await mount.settle();
    expect(screen.getByRole('progressbar')).toBeInTheDocument();
    expect(screen.queryByTestId('open-shift')).toBeNull();

    memory.held.answer();
    const first = computeShiftSummary(open, year, [], DEFAULT_PAYMENT_METHODS, NOW);
    expect(first.transactionCount).toBeGreaterThan(900);
    expect(first.cashRefunds).toBeGreaterThan(0);
    await until(() => screen.queryByTestId('open-shift-strip') !== null);
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect(screen.getByTestId('open-shift-strip')).toHaveTextContent(stripOf(first));

    // A sale made elsewhere shows after the refresh; until then the last figures stay.
    memory.data.transactions.unshift(sale('T-new', NOW - 500, 7_500));
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    await mount.settle();
    expect(screen.getByTestId('open-shift-strip')).toHaveTextContent(stripOf(first));
    memory.held.answer();
    const second = computeShiftSummary(open, memory.data.transactions, [], DEFAULT_PAYMENT_METHODS, NOW);
    expect(second.grossSales).toBe(first.grossSales + 7_500);
    await until(() => screen.getByTestId('open-shift-strip').textContent === stripOf(second));

    fireEvent.click(screen.getByRole('button', { name: 'Kas Masuk' }));
    const paidIn = screen.getByRole('dialog', { name: 'Kas Masuk' });
    fireEvent.change(within(paidIn).getByLabelText(/^Jumlah/), { target: { value: '25000' } });
    fireEvent.click(within(paidIn).getByRole('button', { name: 'Simpan' }));
    await mount.settle();
    expect(screen.getByTestId('open-shift-strip')).toHaveTextContent(stripOf({ ...second, expectedCash: second.expectedCash + 25_000 }));
    expect(memory.held.reads).toBe(2);
  });

  it('logs a failed read and shows what it has', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const memory = memoryShiftStore({ shifts: [open] });
    memory.store.getTransactions = async () => Promise.reject(new Error('sqliteQuery failed'));
    const mount = await mountCheckout(<ShiftPanel store={memory.store} />, { cartUnits: 0, settings: { currency: 'IDR', currencySymbol: 'Rp' } });
    await mount.settle();
    expect(error).toHaveBeenCalledWith('Failed to load shift data:', expect.objectContaining({ message: 'sqliteQuery failed' }));
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect(screen.getByText('Tidak ada shift aktif')).toBeInTheDocument();
  });
});
