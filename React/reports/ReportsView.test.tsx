// The reports screen against the hand-worked sale set of __fixtures__/reportSales.ts: the figure cards by
// period and filter, the sections and their panels, the drill-downs and their way back, the
// expense dialogs and the daily summary print.
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mountReports, type ReportWorld } from './__fixtures__/reportHarness';
import { NOW, REPORT_WORLD } from './__fixtures__/reportSales';
import { ReportsView } from './ReportsView';
import { STAFF_PERMISSIONS } from '../storage/defaults';
import type { User, UserPermissions } from '../storage/types';

const exportReportSummary = vi.fn();
const exportReportItems = vi.fn();
vi.mock('./reportCsv', () => ({
  exportReportSummary: (...a: unknown[]) => exportReportSummary(...a),
  exportReportItems: (...a: unknown[]) => exportReportItems(...a),
}));
vi.mock('./attendance/AttendanceReport', () => ({ AttendanceReport: ({ period }: { period: string }) => <div data-testid="attendance-section">{period}</div> }));

let width = 1280;
function fakeMatchMedia(query: string): MediaQueryList {
  const min = /min-width:\s*(\d+)px/.exec(query);
  const max = /max-width:\s*(\d+)px/.exec(query);
  const matches = (!min || width >= Number(min[1])) && (!max || width <= Number(max[1]));
  return { matches, media: query, addEventListener: () => undefined, removeEventListener: () => undefined } as unknown as MediaQueryList;
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
  width = 1280;
  window.matchMedia = fakeMatchMedia as typeof window.matchMedia;
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const text = (element: HTMLElement) => (element.textContent ?? '').replace(/\s/g, ' ');
const card = (key: string) => text(screen.getByTestId(`card-${key}`));
const mount = (world: Partial<ReportWorld> = {}, props: Parameters<typeof ReportsView>[0] = {}) =>
  mountReports(<ReportsView {...props} />, { ...REPORT_WORLD, ...world, settings: { ...REPORT_WORLD.settings, ...world.settings } });
const chip = (name: string) => fireEvent.click(within(screen.getByRole('group', { name: 'Periode' })).getByRole('button', { name }));

describe('figure cards', () => {
  it('shows every figure of the period "all" with voided sales hidden', () => {
    mount();
    expect(
      ['revenue', 'expense', 'items', 'deliveries', 'cost', 'gross', 'margin', 'net', 'discount', 'adjusted', 'adjPositive', 'adjNegative', 'adjNet', 'member', 'qty'].map(card),
    ).toEqual([
      'Total PendapatanRp 92.500',
      'Total PengeluaranRp 80.000',
      'Item Terjual7',
      'Total Pengantaran1',
      'Total ModalRp 35.000',
      'Laba KotorRp 57.500',
      'Margin Laba62.2%',
      'Laba Bersih-Rp 22.500',
      'Total DiskonRp 10.500',
      'Invoice Dengan Adjustment1',
      'Adjustment PositifRp 3.000',
      'Adjustment NegatifRp 0',
      'Adjustment Bersih+Rp 3.000',
      'Diskon MemberRp 0',
      'Diskon Grosir/QtyRp 4.000',
    ]);
    const sources = within(screen.getByTestId('order-sources')).getAllByRole('listitem').map(text);
    expect(sources).toEqual(['storeWalk-in1 transaksiRp 49.500', 'utensils-crossedGoFood1 transaksiRp 25.000']);
    expect(text(screen.getByTestId('loyalty'))).toContain('+4 PTS');
    expect(['dine_in', 'take_away', 'delivery'].map((type) => text(screen.getByTestId(`order-type-${type}`)))).toEqual([
      'Dine-in1Rp 49.500',
      'Take Away1Rp 18.000',
      'Delivery1Rp 25.000',
    ]);
  });

  it.each([
    ['id', 'IDR', 'Rp.', 'Total PendapatanRp 92.500'],
    ['en', 'IDR', 'Rp', 'Total RevenueIDR 92,500'],
    ['en', 'USD', '$$', 'Total Revenue$92,500.00'],
  ])('formats money in %s %s without the custom symbol %s, as the invoice dialog does', (locale, currency, currencySymbol, revenue) => {
    mount({ settings: { ...REPORT_WORLD.settings, locale, currency, currencySymbol } });
    expect(card('revenue')).toBe(revenue);
  });

  it.each([
    ['Hari ini', 'Rp 49.500', 'Rp 30.000'],
    ['Minggu ini', 'Rp 74.500', 'Rp 30.000'],
    ['Bulan ini', 'Rp 92.500', 'Rp 30.000'],
    ['Tahunan', 'Rp 92.500', 'Rp 80.000'],
  ])('period %s: revenue %s, expenses %s', (name, revenue, expense) => {
    mount();
    chip(name);
    expect(card('revenue')).toBe(`Total Pendapatan${revenue}`);
    expect(card('expense')).toBe(`Total Pengeluaran${expense}`);
  });

  it('counts voided sales when shown and filters by order type and source', () => {
    mount();
    fireEvent.click(screen.getByRole('button', { name: 'Tampilkan voided' }));
    expect(card('revenue')).toBe('Total PendapatanRp 107.500');
    expect(screen.getByRole('button', { name: 'Sembunyikan voided' })).toBeInTheDocument();
    expect(text(screen.getByTestId('section-transactions'))).toContain('ORD-4 (VOIDED)');
    expect(text(screen.getByTestId('section-transactions'))).toContain('Reason: Salah input');
    fireEvent.change(screen.getByRole('combobox', { name: 'Tipe Order' }), { target: { value: 'delivery' } });
    expect(card('revenue')).toBe('Total PendapatanRp 25.000');
    fireEvent.change(screen.getByRole('combobox', { name: 'Tipe Order' }), { target: { value: 'all' } });
    fireEvent.change(screen.getByRole('combobox', { name: 'Sumber' }), { target: { value: 'walk_in' } });
    expect(card('revenue')).toBe('Total PendapatanRp 49.500');
  });

  it('keeps the typed range dates across other chips and shows 0.0% for an empty period', () => {
    mount();
    chip('Rentang');
    fireEvent.change(screen.getByLabelText('Dari'), { target: { value: '2026-12-02' } });
    fireEvent.change(screen.getByLabelText('Sampai'), { target: { value: '2026-12-10' } });
    expect(card('revenue')).toBe('Total PendapatanRp 0');
    expect(card('margin')).toBe('Margin Laba0.0%');
    expect(text(screen.getByTestId('order-type-dine_in'))).toBe('Dine-in0Rp 0');
    chip('Semua');
    chip('Rentang');
    expect(screen.getByLabelText('Dari')).toHaveValue('2026-12-02');
    expect(card('revenue')).toBe('Total PendapatanRp 0');
  });
});

describe('figures a staff user may not see', () => {
  const staff = (rights: Partial<UserPermissions>): User => ({ id: 'U-S', name: 'Budi', role: 'staff', permissions: { ...STAFF_PERMISSIONS, showInSidebarReports: true, ...rights } });
  const cardKeys = () => screen.getAllByTestId(/^card-/).map((element) => element.dataset.testid?.slice(5));
  const EVERY_CARD = ['revenue', 'expense', 'items', 'deliveries', 'cost', 'gross', 'margin', 'net', 'discount', 'adjusted', 'adjPositive', 'adjNegative', 'adjNet', 'member', 'qty'];

  it.each([
    ['no cost and no profit', {}, EVERY_CARD.filter((key) => !['cost', 'gross', 'margin', 'net'].includes(key)), '1Kopi Susu3Rp 56.000', 'Kopi Nusantara3Rp 56.000', ''],
    ['the cost only', { showCostPrice: true }, EVERY_CARD.filter((key) => !['gross', 'margin', 'net'].includes(key)), '1Kopi Susu3Rp 24.000Rp 56.000', 'Kopi Nusantara3Rp 24.000Rp 56.000', 'Modal'],
    ['the profit only', { showProfitMargin: true }, EVERY_CARD.filter((key) => key !== 'cost'), '1Kopi Susu3Rp 32.000Rp 56.000', 'Kopi Nusantara3Rp 32.000Rp 56.000', 'Laba'],
    ['both', { showCostPrice: true, showProfitMargin: true }, EVERY_CARD, '1Kopi Susu3Rp 24.000Rp 32.000Rp 56.000', 'Kopi Nusantara3Rp 24.000Rp 32.000Rp 56.000', 'ModalLaba'],
  ])('with %s: the cards, the product and the supplier rows', (_case, rights, cards, product, supplier, header) => {
    mount({ currentUser: staff(rights) });
    expect(cardKeys()).toEqual(cards);
    expect(text(within(screen.getByTestId('section-products')).getAllByRole('row')[1])).toBe(product);
    expect(text(within(screen.getByTestId('section-supplier')).getAllByRole('row')[1])).toBe(supplier);
    expect(text(within(screen.getByTestId('section-products')).getAllByRole('row')[0])).toBe(`#ProdukItem Terjual${header}Pendapatan`);
  });
});

describe('sections and panels', () => {
  it('lists products, suppliers, categories, cashiers and customers as worked out', () => {
    mount();
    const products = within(screen.getByTestId('section-products')).getAllByRole('row').slice(1).map(text);
    expect(products).toEqual([
      '1Kopi Susu3Rp 24.000Rp 32.000Rp 56.000',
      '2Teh Manis Dingin Segar3Rp 6.000Rp 6.000Rp 12.000',
      '3Roti Bakar1Rp 5.000Rp 8.500Rp 13.500',
    ]);
    const suppliers = within(screen.getByTestId('section-supplier')).getAllByRole('row').slice(1).map(text);
    expect(suppliers).toEqual(['Kopi Nusantara3Rp 24.000Rp 32.000Rp 56.000', 'Warung Uji4Rp 11.000Rp 14.500Rp 25.500']);
    expect(within(screen.getByTestId('section-categorySales')).getAllByRole('listitem').map(text)).toEqual([
      '#1 Minuman2 Produk • 6 Item TerjualRp 68.000',
      '#2 Makanan1 Produk • 1 Item TerjualRp 13.500',
    ]);
    expect(within(screen.getByTestId('section-cashierSales')).getAllByRole('listitem').map(text)).toEqual([
      '#1Ani2 Total TransaksiRp 74.50080.5% dari total',
      '#2Bayu1 Total TransaksiRp 18.00019.5% dari total',
    ]);
    expect(within(screen.getByTestId('section-customerSales')).getAllByRole('listitem').map(text)).toEqual(['#1Dewi2 Total Transaksi • 4 Item TerjualRp 67.50073.0% dari total→']);
    expect(text(screen.getByTestId('section-delivery'))).toContain('#W-1');
    expect(text(screen.getByTestId('section-expenses'))).toContain('-Rp 80.000');
  });

  it('shows the delivery panel with fee totals and its three filters', () => {
    mount();
    fireEvent.click(within(screen.getByTestId('section-delivery')).getByRole('button', { name: 'Detail' }));
    const panel = screen.getByTestId('delivery-panel');
    expect(['total', 'value', 'couriers'].map((key) => text(within(panel).getByTestId(`delivery-tile-${key}`)))).toEqual([
      'Total Order Kurir1',
      'Total Nilai PesananRp 10.000',
      'Kurir Aktif1',
    ]);
    const rows = () => within(panel).queryAllByRole('row').slice(1).map(text);
    expect(rows()).toHaveLength(1);
    expect(rows()[0]).toMatch(/^#W-1.*15 Des 2026/);
    expect(rows()[0]).toContain('SariJl. Melati 5Kurir TokoBudi KurirRp 10.000');
    // An address is not searched; the reference and the name are.
    fireEvent.change(within(panel).getByPlaceholderText('Cari Order / Kustomer / Lokasi...'), { target: { value: 'melati' } });
    expect(rows()).toEqual([]);
    fireEvent.change(within(panel).getByPlaceholderText('Cari Order / Kustomer / Lokasi...'), { target: { value: 'sar' } });
    expect(rows()).toHaveLength(1);
    fireEvent.change(within(panel).getByRole('combobox', { name: 'Metode kurir' }), { target: { value: 'morvel_go' } });
    expect(rows()).toEqual([]);
    fireEvent.click(within(panel).getByRole('button', { name: 'Reset Filters' }));
    expect(within(panel).getByRole('combobox', { name: 'Metode kurir' })).toHaveValue('all');
    fireEvent.change(within(panel).getByRole('combobox', { name: 'Kurir' }), { target: { value: 'Budi Kurir' } });
    expect(rows()).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: 'Kembali ke Ikhtisar' }));
    expect(screen.getByTestId('report-overview')).toBeInTheDocument();
  });
});

describe('drill-downs', () => {
  it('opens a sale from the product drill-down and comes back to it with its chip', () => {
    mount();
    fireEvent.click(within(screen.getByTestId('section-products')).getByRole('button', { name: 'Kopi Susu' }));
    const drill = () => screen.getByRole('dialog', { name: 'Kopi Susu' });
    const entries = () => within(drill()).queryAllByRole('listitem').map(text);
    expect(entries().map((entry) => entry.replace(/^.*?Order ID/, 'Order ID'))).toEqual([
      'Order ID: ORD-12 Item Terjual • cashRp 40.000Detail →',
      'Order ID: ORD-31 Item Terjual • cashRp 20.000Detail →',
    ]);
    fireEvent.click(within(drill()).getByRole('button', { name: 'Minggu Ini' }));
    expect(entries()).toHaveLength(1);
    fireEvent.click(within(drill()).getAllByRole('listitem')[0].querySelector('button')!);
    const invoice = screen.getByRole('dialog', { name: 'Invoice' });
    expect(text(invoice)).toContain('ORD-1');
    fireEvent.click(within(invoice).getByRole('button', { name: 'Kembali' }));
    expect(within(drill()).getByRole('button', { name: 'Minggu Ini' })).toHaveAttribute('aria-pressed', 'true');
    fireEvent.click(within(drill()).getAllByRole('listitem')[0].querySelector('button')!);
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Invoice' })).getByRole('button', { name: 'Tutup' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('goes from a category to its products and from a customer to a sale', () => {
    mount();
    fireEvent.click(within(screen.getByTestId('section-categorySales')).getByRole('button', { name: /Minuman/ }));
    const category = screen.getByRole('dialog', { name: 'Minuman' });
    expect(text(within(category).getByTestId('category-drill-figures'))).toBe('Produk2Item Terjual6Total PendapatanRp 68.000');
    expect(within(category).getAllByRole('listitem').map(text)).toEqual(['Kopi Susu3 Item TerjualRp 56.000→', 'Teh Manis Dingin Segar3 Item TerjualRp 12.000→']);
    fireEvent.click(within(category).getByRole('button', { name: /Teh Manis/ }));
    expect(screen.queryByRole('dialog', { name: 'Minuman' })).toBeNull();
    expect(within(screen.getByRole('dialog', { name: 'Teh Manis Dingin Segar' })).getAllByRole('listitem')).toHaveLength(1);
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Teh Manis Dingin Segar' })).getByRole('button', { name: 'Tutup' }));

    fireEvent.click(within(screen.getByTestId('section-customerSales')).getByRole('button', { name: /Dewi/ }));
    const customer = screen.getByRole('dialog', { name: 'Dewi' });
    expect(text(within(customer).getByTestId('customer-drill-figures'))).toBe('Total Transaksi2Item Terjual4Total PendapatanRp 67.500');
    fireEvent.click(within(customer).getAllByRole('listitem')[1].querySelector('button')!);
    expect(screen.queryByRole('dialog', { name: 'Dewi' })).toBeNull();
    const invoice = screen.getByRole('dialog', { name: 'Invoice' });
    expect(text(invoice)).toContain('ORD-3');
    fireEvent.click(within(invoice).getByRole('button', { name: 'Kembali' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('expense dialogs', () => {
  it('refuses a zero amount or a blank note, saves a valid edit and closes both on delete', async () => {
    const { probe } = mount();
    const section = () => screen.getByTestId('section-expenses');
    fireEvent.click(within(section()).getAllByRole('button', { name: 'Edit pengeluaran' })[0]);
    const edit = () => screen.getByRole('dialog', { name: 'Edit Pengeluaran' });
    expect(within(edit()).getByRole('spinbutton')).toHaveValue(30000);
    fireEvent.change(within(edit()).getByRole('spinbutton'), { target: { value: '0' } });
    await act(async () => fireEvent.click(within(edit()).getByRole('button', { name: 'Simpan' })));
    fireEvent.change(within(edit()).getByRole('spinbutton'), { target: { value: '45000' } });
    fireEvent.change(within(edit()).getByRole('textbox'), { target: { value: '   ' } });
    await act(async () => fireEvent.click(within(edit()).getByRole('button', { name: 'Simpan' })));
    expect(probe.updateExpense).not.toHaveBeenCalled();
    fireEvent.change(within(edit()).getByRole('textbox'), { target: { value: '  Gas elpiji ' } });
    fireEvent.change(within(edit()).getByRole('combobox'), { target: { value: 'Utilitas' } });
    await act(async () => fireEvent.click(within(edit()).getByRole('button', { name: 'Simpan' })));
    expect(probe.updateExpense).toHaveBeenCalledWith(expect.objectContaining({ id: 'E-1', amount: 45_000, note: 'Gas elpiji', category: 'Utilitas' }));
    expect(screen.queryByRole('dialog', { name: 'Edit Pengeluaran' })).toBeNull();
    expect(card('expense')).toBe('Total PengeluaranRp 95.000');

    fireEvent.click(within(section()).getAllByRole('button', { name: 'Edit pengeluaran' })[0]);
    fireEvent.click(within(section()).getAllByRole('button', { name: 'Hapus pengeluaran' })[0]);
    const confirm = screen.getByRole('alertdialog', { name: 'Hapus Pengeluaran?' });
    expect(text(confirm)).toContain('Gas elpiji-Rp 45.000');
    await act(async () => fireEvent.click(within(confirm).getByRole('button', { name: 'Hapus' })));
    expect(probe.deleteExpense).toHaveBeenCalledWith('E-1');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(card('expense')).toBe('Total PengeluaranRp 50.000');
  });
});

describe('daily summary print and layouts', () => {
  it('prints the period summary once, disabled until the answer, then toasts it', async () => {
    let answer: (value: { success: boolean; message: string }) => void = () => undefined;
    const printDailyReport = vi.fn(() => new Promise<{ success: boolean; message: string }>((resolve) => (answer = resolve)));
    const { probe } = mount({}, { loadDailyReport: async () => printDailyReport });
    chip('Hari ini');
    const print = screen.getByRole('button', { name: 'Cetak' });
    await act(async () => {
      fireEvent.click(print);
      fireEvent.click(print);
    });
    expect(printDailyReport).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('button', { name: 'Mencetak...' })).toBeDisabled();
    expect(printDailyReport).toHaveBeenCalledWith({
      dateLabel: `Hari Ini - ${new Date(NOW).toLocaleDateString('id-ID')}`,
      totalRevenue: 49_500,
      totalExpense: 30_000,
      totalCost: 21_000,
      grossProfit: 28_500,
      profitMargin: (28_500 / 49_500) * 100,
      totalTransactions: 1,
      totalItems: 3,
      totalDiscount: 1_500 + 4_000,
      paymentBreakdown: { cash: 49_500 },
      topProducts: [expect.objectContaining({ name: 'Kopi Susu', qty: 2 }), expect.objectContaining({ name: 'Roti Bakar', qty: 1 })],
    });
    await act(async () => answer({ success: false, message: 'Printer offline' }));
    expect(probe.toasts).toEqual([
      { message: 'Mencetak...', type: 'info' },
      { message: 'Gagal: Printer offline', type: 'error' },
    ]);
    expect(screen.getByRole('button', { name: 'Cetak' })).toBeEnabled();
  });

  it('narrow windows: a tab strip and the details in a dialog whose rows close it first', () => {
    width = 600;
    mount({ settings: { attendanceEnabled: true } });
    const tabs = within(screen.getByRole('tablist')).getAllByRole('tab').map((tab) => tab.textContent);
    expect(tabs).toEqual([
      'Ringkasan penjualan dan keuangan',
      'Absensi',
      'Produk Terlaris',
      'Ringkasan Supplier',
      'Pengantaran',
      'Transaksi Terbaru',
      'Total Pengeluaran',
      'Kategori Produk Terlaris',
      'Penjualan per Kasir',
      'Pembeli Terbanyak',
    ]);
    expect(screen.queryByTestId('attendance-section')).toBeNull();
    fireEvent.click(screen.getByRole('tab', { name: 'Absensi' }));
    expect(screen.getByTestId('attendance-section')).toHaveTextContent('all');
    fireEvent.click(within(screen.getByTestId('section-transactions')).getByRole('button', { name: 'Detail' }));
    const dialog = screen.getByRole('dialog', { name: 'Transaksi Terbaru' });
    expect(within(dialog).getAllByRole('listitem')).toHaveLength(3);
    expect(text(within(dialog).getAllByRole('listitem')[0])).toContain('Antrian #007');
    fireEvent.click(within(dialog).getByRole('button', { name: 'ORD-2' }));
    expect(screen.queryByRole('dialog', { name: 'Transaksi Terbaru' })).toBeNull();
    expect(text(screen.getByRole('dialog', { name: 'Invoice' }))).toContain('Kurir Toko');
  });

  it('exports the screen\'s selection with its period', () => {
    mount();
    chip('Minggu ini');
    fireEvent.click(screen.getByRole('button', { name: 'Tampilkan voided' }));
    fireEvent.click(screen.getByRole('button', { name: 'Export Ringkasan' }));
    fireEvent.click(screen.getByRole('button', { name: 'Export Detail Item' }));
    for (const exported of [exportReportSummary, exportReportItems]) {
      expect(exported).toHaveBeenCalledTimes(1);
      const [input, period, showVoided] = exported.mock.calls[0] as [{ transactions: { id: string }[]; expenses: { id: string }[] }, string, boolean];
      expect([input.transactions.map((t) => t.id), input.expenses.map((e) => e.id), period, showVoided]).toEqual([['T-4', 'T-1', 'T-2'], ['E-1'], 'week', true]);
    }
  });

  it('wide windows: the side list without attendance while it is off', () => {
    mount();
    const entries = within(screen.getByRole('navigation', { name: 'Laporan' })).getAllByRole('button').map((b) => b.textContent);
    expect(entries).toEqual([
      'Ikhtisar',
      'Produk Terlaris',
      'Ringkasan Supplier',
      'Laporan Pengantaran',
      'Transaksi Terbaru',
      'Total Pengeluaran',
      'Kategori Produk Terlaris',
      'Penjualan per Kasir',
      'Pembeli Terbanyak',
    ]);
    expect(screen.queryByRole('tablist')).toBeNull();
    expect(screen.queryByTestId('attendance-section')).toBeNull();
  });
});
