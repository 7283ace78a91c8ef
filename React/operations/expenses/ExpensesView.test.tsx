import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { CashMovement, Expense } from '../../storage/types';
import { usePOS } from '../../core/provider/usePOS';
import { mountCheckout, setUpProviderTests } from '../../test/checkoutHarness';
import { quietStorageLogs } from '../../test/recordModules';
import type { CapitalStore } from './capitalStore';
import { ExpenseEntryModal } from './ExpenseEntryModal';
import { ExpensesPanel } from './ExpensesView';

vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

const NOW = new Date(2024, 4, 15, 12, 0).getTime();
setUpProviderTests(NOW);

function memoryCapital(seed: CashMovement[] = []) {
  const movements = [...seed];
  const store: CapitalStore = {
    getCashMovements: async () => [...movements],
    saveCashMovement: async (movement) => {
      const at = movements.findIndex((m) => m.id === movement.id);
      if (at >= 0) movements[at] = movement;
      else movements.push(movement);
    },
    deleteCashMovement: async (id) => {
      movements.splice(movements.findIndex((m) => m.id === id), 1);
    },
  };
  return { store, movements };
}

const expense = (id: string, fields: Partial<Expense> = {}): Expense => ({ id, timestamp: NOW - 1_000, amount: 1000, note: id, processedBy: 'Ani', ...fields });
const capital = (id: string, fields: Partial<CashMovement> = {}): CashMovement => ({ id, shiftId: '', type: 'paid_in', amount: 5000, note: id, timestamp: NOW - 1_000, processedBy: 'Budi', ...fields });

/** The quick entry as the application shell shows it: while the state's flag is set. */
function QuickEntryFromFlag() {
  const { state, setShowExpenseModal } = usePOS();
  return <ExpenseEntryModal isOpen={state.showExpenseModal} onClose={() => setShowExpenseModal(false)} />;
}

async function mountView(expenses: Expense[], movements: CashMovement[] = []) {
  const capitalStore = memoryCapital(movements);
  const ui = (
    <>
      <ExpensesPanel capitalStore={capitalStore.store} />
      <QuickEntryFromFlag />
    </>
  );
  const mount = await mountCheckout(ui, {
    cartUnits: 0,
    settings: { currency: 'IDR', currencySymbol: 'Rp' },
    seed: (store) => (store.expenses = expenses),
  });
  await mount.settle();
  return { ...mount, capital: capitalStore };
}

const rowNotes = () => screen.queryAllByTestId('expense-row').map((row) => row.querySelector('p')?.textContent);
const dialog = (name: string) => screen.getByRole('dialog', { name });
const fieldIn = (name: string, label: string) => within(dialog(name)).getByLabelText(label);
const saveIn = async (mount: { settle: () => Promise<void> }, name: string) => {
  fireEvent.click(within(dialog(name)).getByRole('button', { name: 'Simpan' }));
  await mount.settle();
};

describe('ExpensesView', () => {
  it('sums both tabs, shows a negative balance and keeps shift movements out of the capital', async () => {
    await mountView(
      [expense('E-1', { amount: 30000 }), expense('E-2', { amount: 20000 })],
      [capital('CM-1', { amount: 10000 }), capital('CM-shift', { shiftId: 'SH-1', amount: 99000 })],
    );
    expect(screen.getByText('2 pengeluaran • 1 modal uang')).toBeInTheDocument();
    expect(screen.getByTestId('card-expenses')).toHaveTextContent('Rp 50.000');
    expect(screen.getByTestId('card-capital')).toHaveTextContent('Rp 10.000');
    expect(screen.getByTestId('card-balance')).toHaveTextContent('Rp -40.000');
    fireEvent.click(screen.getByTestId('card-capital'));
    expect(rowNotes()).toEqual(['CM-1']);
    expect(screen.getByTestId('tab-total')).toHaveTextContent('Total Modal Uang Umum: Rp 10.000 · 1 catatan terfilter');
  });

  it('filters by period and user and pages 25 at a time', async () => {
    const many = Array.from({ length: 30 }, (_, i) => expense(`E${i}`, { timestamp: NOW - i * 60_000, processedBy: i < 27 ? 'Ani' : 'Budi' }));
    await mountView([...many, expense('old', { timestamp: new Date(2023, 0, 1).getTime() })]);
    expect(screen.getByTestId('expense-page')).toHaveTextContent('Halaman 1 / 2');
    fireEvent.click(screen.getByRole('button', { name: 'Lanjut' }));
    expect(rowNotes()).toEqual(['E25', 'E26', 'E27', 'E28', 'E29', 'old']);
    fireEvent.change(screen.getByLabelText('User'), { target: { value: 'Budi' } });
    expect(screen.queryByTestId('expense-page')).toBeNull();
    expect(rowNotes()).toEqual(['E27', 'E28', 'E29']);
    fireEvent.click(screen.getByRole('button', { name: 'Reset' }));
    fireEvent.click(screen.getByRole('button', { name: 'Tahunan' }));
    expect(screen.getByTestId('tab-total')).toHaveTextContent('30 catatan terfilter');
  });

  it('adds capital cash as a paid-in movement without a shift', async () => {
    const mount = await mountView([]);
    fireEvent.click(screen.getByRole('button', { name: 'Tambah Modal Uang' }));
    fireEvent.change(fieldIn('Tambah Modal Uang', 'Nominal Modal'), { target: { value: '250000' } });
    fireEvent.change(fieldIn('Tambah Modal Uang', 'Catatan'), { target: { value: '  Modal awal  ' } });
    await saveIn(mount, 'Tambah Modal Uang');
    expect(mount.capital.movements).toEqual([
      { id: expect.stringMatching(/^CM-/), shiftId: '', type: 'paid_in', amount: 250000, note: 'Modal awal', timestamp: NOW, processedBy: 'Admin' },
    ]);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByText('0 pengeluaran • 1 modal uang')).toBeInTheDocument();
  });

  it('edits an expense without a category as "Operasional"', async () => {
    const mount = await mountView([expense('E-1', { amount: 5000, note: 'Es batu' })]);
    expect(screen.getByTestId('expense-row')).not.toHaveTextContent('Operasional');
    fireEvent.click(screen.getByRole('button', { name: 'Ubah' }));
    expect(fieldIn('Edit Pengeluaran', 'Kategori')).toHaveValue('Operasional');
    fireEvent.change(fieldIn('Edit Pengeluaran', 'Jumlah'), { target: { value: '7500' } });
    await saveIn(mount, 'Edit Pengeluaran');
    expect(mount.store.expenses).toEqual([{ ...expense('E-1', { note: 'Es batu' }), amount: 7500, category: 'Operasional' }]);
    expect(screen.getByTestId('expense-row')).toHaveTextContent('Operasional');
  });

  // What each entry does with an amount of 0, of -5,000 and with none: the capital dialogs and the
  // expense edit dialog store any amount and ignore a Save without one; only the quick entry
  // refuses an amount that is not above 0, with its message.
  type Entry = 'add capital' | 'edit capital' | 'edit expense' | 'quick entry';
  type Row = [string, number | string, string];
  const ENTRIES: Record<Entry, { title: string; open: () => void; stored: (amount: number) => { expenses: Row[]; capital: Row[] } }> = {
    'add capital': {
      title: 'Tambah Modal Uang',
      open: () => fireEvent.click(screen.getByRole('button', { name: 'Tambah Modal Uang' })),
      stored: (amount) => ({ expenses: [['E-1', 5000, 'Es batu']], capital: [['CM-1', 8000, 'CM-1'], [expect.stringMatching(/^CM-/) as never, amount, 'Catatan baru']] }),
    },
    'edit capital': {
      title: 'Edit Modal Uang',
      open: () => {
        fireEvent.click(screen.getByRole('tab', { name: 'Modal Uang' }));
        fireEvent.click(screen.getAllByRole('button', { name: 'Ubah' })[0]);
      },
      stored: (amount) => ({ expenses: [['E-1', 5000, 'Es batu']], capital: [['CM-1', amount, 'Catatan baru']] }),
    },
    'edit expense': {
      title: 'Edit Pengeluaran',
      open: () => fireEvent.click(screen.getAllByRole('button', { name: 'Ubah' })[0]),
      stored: (amount) => ({ expenses: [['E-1', amount, 'Catatan baru']], capital: [['CM-1', 8000, 'CM-1']] }),
    },
    'quick entry': {
      title: 'Catat Pengeluaran',
      open: () => fireEvent.click(screen.getByRole('button', { name: 'Tambah Pengeluaran' })),
      stored: () => {
        throw new Error('the quick entry stores no amount of 0 or below');
      },
    },
  };
  const UNCHANGED = { expenses: [['E-1', 5000, 'Es batu']], capital: [['CM-1', 8000, 'CM-1']] };

  it.each<[Entry, string, 'stored' | 'ignored' | 'Jumlah tidak valid']>([
    ['add capital', '0', 'stored'],
    ['add capital', '-5000', 'stored'],
    ['add capital', '', 'ignored'],
    ['edit capital', '0', 'stored'],
    ['edit capital', '-5000', 'stored'],
    ['edit capital', '', 'ignored'],
    ['edit expense', '0', 'stored'],
    ['edit expense', '-5000', 'stored'],
    ['edit expense', '', 'ignored'],
    ['quick entry', '0', 'Jumlah tidak valid'],
    ['quick entry', '-5000', 'Jumlah tidak valid'],
    ['quick entry', '', 'Jumlah tidak valid'],
  ])('%s with the amount "%s": %s', async (entry, amount, outcome) => {
    const mount = await mountView([expense('E-1', { amount: 5000, note: 'Es batu' })], [capital('CM-1', { amount: 8000 })]);
    const { title, open, stored } = ENTRIES[entry];
    open();
    fireEvent.change(within(dialog(title)).getByRole('spinbutton'), { target: { value: amount } });
    fireEvent.change(within(dialog(title)).getByRole('textbox'), { target: { value: 'Catatan baru' } });
    await saveIn(mount, title);
    const held = {
      expenses: mount.store.expenses.map((e) => [e.id, e.amount, e.note]),
      capital: mount.capital.movements.map((m) => [m.id, m.amount, m.note]),
    };
    if (outcome === 'stored') {
      expect(held).toEqual(stored(Number(amount)));
      expect(screen.queryByRole('dialog', { name: title })).toBeNull();
    } else {
      expect(held).toEqual(UNCHANGED);
      const alert = within(dialog(title)).queryByRole('alert');
      if (outcome === 'ignored') expect(alert).toBeNull();
      else expect(alert).toHaveTextContent(outcome);
    }
  });

  it.each([
    ['an expense change', 'expenses'],
    ['a capital deletion', 'capital'],
  ] as const)('%s the store refuses shows the failure once and keeps the record', async (_name, tab) => {
    quietStorageLogs();
    const refused = () => Promise.reject(new Error('sqliteExec failed: row is read-only'));
    const mount = await mountView([expense('E-1', { amount: 5000, note: 'Es batu' })], [capital('CM-1')]);
    if (tab === 'expenses') {
      mount.store.saveExpense = refused;
      fireEvent.click(screen.getByRole('button', { name: 'Ubah' }));
      fireEvent.change(fieldIn('Edit Pengeluaran', 'Jumlah'), { target: { value: '7500' } });
      await saveIn(mount, 'Edit Pengeluaran');
      expect(mount.store.expenses.map((e) => e.amount)).toEqual([5000]);
    } else {
      mount.capital.store.deleteCashMovement = refused;
      fireEvent.click(screen.getByRole('tab', { name: 'Modal Uang' }));
      fireEvent.click(screen.getAllByRole('button', { name: 'Hapus' })[0]);
      fireEvent.click(within(dialog('Edit Modal Uang')).getByRole('button', { name: 'Hapus' }));
      fireEvent.click(within(screen.getByRole('dialog', { name: 'Hapus?' })).getByRole('button', { name: 'Hapus' }));
      await mount.settle();
      expect(mount.capital.movements.map((m) => m.id)).toEqual(['CM-1']);
    }
    expect(screen.getAllByText('Gagal: sqliteExec failed: row is read-only')).toHaveLength(1);
    expect(rowNotes()).toEqual([tab === 'expenses' ? 'Es batu' : 'CM-1']);
  });

  it('deletes a capital record after the confirmation', async () => {
    const mount = await mountView([], [capital('CM-1'), capital('CM-2')]);
    fireEvent.click(screen.getByRole('tab', { name: 'Modal Uang' }));
    fireEvent.click(screen.getAllByRole('button', { name: 'Hapus' })[0]);
    fireEvent.click(within(dialog('Edit Modal Uang')).getByRole('button', { name: 'Hapus' }));
    expect(screen.getByRole('dialog', { name: 'Hapus?' })).toHaveTextContent('Hapus catatan modal uang ini?');
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Hapus?' })).getByRole('button', { name: 'Hapus' }));
    await mount.settle();
    expect(mount.capital.movements.map((m) => m.id)).toEqual(['CM-2']);
    expect(rowNotes()).toEqual(['CM-2']);
  });

  it('opens the quick entry through the state flag and exports the tab by period', async () => {
    const shared: string[] = [];
    (window as unknown as { AndroidBridge: object }).AndroidBridge = { shareFile: (name: string) => shared.push(name) };
    try {
      const mount = await mountView([expense('E-1')]);
      fireEvent.click(screen.getByRole('button', { name: 'Tambah Pengeluaran' }));
      expect(mount.pos().state.showExpenseModal).toBe(true);
      fireEvent.click(screen.getByRole('button', { name: 'Bulan Ini' }));
      fireEvent.click(screen.getByRole('button', { name: 'Export' }));
      fireEvent.click(screen.getByRole('tab', { name: 'Modal Uang' }));
      fireEvent.click(screen.getByRole('button', { name: 'Export' }));
      expect(shared).toEqual(['expenses-month.csv', 'capital-month.csv']);
    } finally {
      delete (window as unknown as { AndroidBridge?: object }).AndroidBridge;
    }
  });
});

describe('ExpenseEntryModal', () => {
  it.each([
    ['an empty amount', '', 'Bensin', 'Jumlah tidak valid'],
    ['an amount of 0', '0', 'Bensin', 'Jumlah tidak valid'],
    ['a blank note', '5000', '   ', 'Catatan diperlukan'],
  ])('refuses %s', async (_name, amount, note, message) => {
    const onClose = vi.fn();
    const mount = await mountCheckout(<ExpenseEntryModal isOpen onClose={onClose} />, { cartUnits: 0 });
    fireEvent.change(screen.getByLabelText('Jumlah'), { target: { value: amount } });
    fireEvent.change(screen.getByLabelText('Catatan'), { target: { value: note } });
    fireEvent.submit(screen.getByLabelText('Jumlah').closest('form')!);
    await mount.settle();
    expect(screen.getByRole('alert')).toHaveTextContent(message);
    expect(mount.store.expenses).toEqual([]);
    expect(onClose).not.toHaveBeenCalled();
  });

  it('records the expense without a category and closes with the fields cleared', async () => {
    const onClose = vi.fn();
    const mount = await mountCheckout(<ExpenseEntryModal isOpen onClose={onClose} />, { cartUnits: 0 });
    fireEvent.change(screen.getByLabelText('Jumlah'), { target: { value: '12500' } });
    fireEvent.change(screen.getByLabelText('Catatan'), { target: { value: 'Bensin ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Simpan' }));
    await mount.settle();
    expect(mount.store.expenses).toEqual([{ id: expect.stringMatching(/^E-/), timestamp: NOW, amount: 12500, note: 'Bensin ', processedBy: 'Admin' }]);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(screen.getByLabelText('Jumlah')).toHaveValue(null);
  });
});
