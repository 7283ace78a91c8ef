// The reports screen's long lists over a generated year of several thousand sales: every panel
// and drill-down lists all its rows but draws only those in view, in the wide detail panel and in
// the narrow dialog; the delivery filters work over every delivery; a drawn row opens what it
// opened before; and the overview comes back from a panel as it was. jsdom lays nothing out: the
// element boxes are stubbed (every row 50 px high, the lists' tops as scrolled) and a scroll event
// stands for the user's scrolling.
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cartLine, transaction } from '../test/stateFixtures';
import type { Customer, Transaction } from '../storage/types';
import { mountReports, type ReportWorld } from './__fixtures__/reportHarness';
import { REPORT_WORLD } from './__fixtures__/reportSales';
import { yearOfSales } from './__fixtures__/yearOfSales';
import { ReportsView } from './ReportsView';
import { deliveryRef } from './sections/deliveryFilters';
import { normalizeReportDeliveryMode } from './stats/deliveryMode';
import { computeReportStats } from './stats/reportStats';
import { formatOrderNumber, isVoidedTransaction } from './stats/saleFacts';

vi.mock('./attendance/AttendanceReport', () => ({ AttendanceReport: () => null }));

const ROW = 50;
/** The rows drawn with the list at its top: 768 / 50 → 16 in jsdom's window, and 8 below. */
const FIRST_DRAWN = 24;
const tops = new Map<Element, number>();
let width = 1280;

beforeEach(() => {
  width = 1280;
  tops.clear();
  window.matchMedia = ((query: string) => {
    const min = /min-width:\s*(\d+)px/.exec(query);
    const max = /max-width:\s*(\d+)px/.exec(query);
    const matches = (!min || width >= Number(min[1])) && (!max || width <= Number(max[1]));
    return { matches, media: query, addEventListener: () => undefined, removeEventListener: () => undefined };
  }) as unknown as typeof window.matchMedia;
  vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
    const top = tops.get(this) ?? 0;
    const height = this.matches('tbody > tr:not([aria-hidden]), ul > li') ? ROW : 0;
    return { x: 0, y: top, top, bottom: top + height, left: 0, right: 800, width: 800, height, toJSON: () => ({}) } as DOMRect;
  });
});
afterEach(cleanup);

const END = new Date(2026, 11, 16, 20).getTime();
const year = yearOfSales(10, END);
const YEAR_WORLD: ReportWorld = {
  transactions: year.transactions,
  expenses: year.expenses,
  customers: [...year.catalogue.customers],
  skus: [...year.catalogue.skus],
  baseProducts: [...year.catalogue.baseProducts],
  categories: [...year.catalogue.categories],
  suppliers: [...year.catalogue.suppliers],
  settings: year.catalogue.shopSettings ?? undefined,
};
// The screen on "all" with voided sales hidden.
const SHOWN = year.transactions.filter((sale) => !isVoidedTransaction(sale));
const STATS = computeReportStats(SHOWN, year.expenses, year.catalogue);
const DELIVERIES = STATS.deliveryStats.transactions;

const text = (element: Element) => (element.textContent ?? '').replace(/\s/g, ' ');

/** A panel's list: the table body or the list element that holds the rows. */
interface PanelCase {
  name: string;
  section: string;
  /** Each listed row's own text: what tells it from the others. */
  expected: string[];
  list: (within: HTMLElement) => HTMLElement;
  /** The drawn row's own text. */
  key: (row: HTMLElement) => string;
}

const tableBody = (testId: string) => (root: HTMLElement) => (within(root).getByTestId(testId) as HTMLTableElement).tBodies[0];
const PANELS: PanelCase[] = [
  {
    name: 'Transaksi Terbaru',
    section: 'section-transactions',
    expected: SHOWN.map((sale) => formatOrderNumber(sale.orderNumber, sale.id)),
    list: (root) => within(root).getByTestId('transaction-panel-rows'),
    key: (row) => row.querySelector('button')!.textContent!,
  },
  {
    name: 'Produk Terlaris',
    section: 'section-products',
    expected: STATS.topProducts.map((row, index) => `${index + 1} ${row.name}`),
    list: tableBody('product-table'),
    key: (row) => `${(row as HTMLTableRowElement).cells[0].textContent} ${(row as HTMLTableRowElement).cells[1].textContent}`,
  },
  {
    name: 'Laporan Pengantaran',
    section: 'section-delivery',
    expected: DELIVERIES.map((sale) => `#${deliveryRef(sale)}`),
    list: tableBody('delivery-panel-rows'),
    key: (row) => row.querySelector('button')!.textContent!,
  },
];

/** The rows drawn in a list (not its spacers). */
const drawnRows = (list: HTMLElement) => [...list.children].filter((row) => row.getAttribute('aria-hidden') !== 'true') as HTMLElement[];
/** The rows a list holds: those drawn and those its spacers stand for. */
function listedRows(list: HTMLElement): number {
  const spacers = list.tagName === 'UL' ? [list.style.paddingTop, list.style.paddingBottom] : [...list.querySelectorAll('tr[aria-hidden="true"] td')].map((cell) => (cell as HTMLElement).style.height);
  return drawnRows(list).length + spacers.reduce((sum, height) => sum + (parseFloat(height) || 0), 0) / ROW;
}
/** Scrolls the list so that row `index` is at the top of the view. */
function scrollTo(list: HTMLElement, index: number) {
  tops.set(list, -index * ROW);
  act(() => {
    fireEvent.scroll(window);
  });
}

async function mountYear() {
  const mount = mountReports(<ReportsView />, YEAR_WORLD);
  await screen.findByTestId('card-revenue', {}, { timeout: 15_000 });
  return mount;
}

/** Opens a panel: from the side list in wide windows, by the section's Details in narrow ones (a dialog). */
function openPanel(panel: PanelCase): HTMLElement {
  if (width >= 768) {
    fireEvent.click(within(screen.getByRole('navigation', { name: 'Laporan' })).getByRole('button', { name: panel.name }));
    return screen.getByTestId('report-detail-panel');
  }
  fireEvent.click(within(screen.getByTestId(panel.section)).getByRole('button', { name: 'Detail' }));
  return screen.getByRole('dialog', { name: panel.name });
}

describe.each([
  ['the wide detail panel', 1280],
  ['the narrow dialog', 600],
])('in %s', (_layout, layoutWidth) => {
  it.each(PANELS)('$name lists every row and draws those at the top, then those where it is scrolled to', async (panel) => {
    width = layoutWidth;
    await mountYear();
    const host = openPanel(panel);
    const list = panel.list(host);
    expect(panel.expected.length).toBeGreaterThan(FIRST_DRAWN * 5);
    expect(listedRows(list)).toBe(panel.expected.length);
    expect(drawnRows(list).map(panel.key)).toEqual(panel.expected.slice(0, FIRST_DRAWN));
    scrollTo(list, 100);
    // Row 100 at the top of the view, 8 rows before it; 16 in view and 8 after.
    expect(drawnRows(list).map(panel.key)).toEqual(panel.expected.slice(92, 124));
    expect(listedRows(list)).toBe(panel.expected.length);
  });

  it('opens the invoice of a sale drawn far down the transactions panel, returning to the screen', async () => {
    width = layoutWidth;
    const { probe } = await mountYear();
    const host = openPanel(PANELS[0]);
    const list = PANELS[0].list(host);
    scrollTo(list, 1_000);
    const row = drawnRows(list)[8];
    fireEvent.click(within(row).getByRole('button', { name: PANELS[0].expected[1_000] }));
    expect(probe.selected?.id).toBe(SHOWN[1_000].id);
    // In the narrow layout the panel's dialog closed first.
    expect(screen.queryByRole('dialog', { name: PANELS[0].name })).toBeNull();
    const invoice = screen.getByRole('dialog', { name: 'Invoice' });
    expect(text(invoice)).toContain(PANELS[0].expected[1_000]);
    fireEvent.click(within(invoice).getByRole('button', { name: 'Kembali' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('opens a delivery drawn far down its panel, and the product drill-down of a product row', async () => {
    width = layoutWidth;
    const { probe } = await mountYear();
    let list = PANELS[2].list(openPanel(PANELS[2]));
    scrollTo(list, 400);
    fireEvent.click(drawnRows(list)[8]);
    expect(probe.selected?.id).toBe(DELIVERIES[400].id);
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Invoice' })).getByRole('button', { name: 'Tutup' }));

    list = PANELS[1].list(openPanel(PANELS[1]));
    scrollTo(list, 100);
    const product = STATS.topProducts[100].name;
    fireEvent.click(within(drawnRows(list)[8]).getByRole('button', { name: product }));
    expect(screen.queryByRole('dialog', { name: PANELS[1].name })).toBeNull();
    expect(screen.getByRole('dialog', { name: product })).toBeInTheDocument();
  });
});

describe('the delivery panel filters', () => {
  const kept = (match: (sale: Transaction) => boolean) => DELIVERIES.filter(match).map((sale) => `#${deliveryRef(sale)}`);

  it('search every delivery, not only those drawn, and choose a method over all of them', async () => {
    await mountYear();
    const host = openPanel(PANELS[2]);
    const list = () => PANELS[2].list(host);
    const last = DELIVERIES[DELIVERIES.length - 1];
    const needle = deliveryRef(last).toLowerCase();
    fireEvent.change(within(host).getByPlaceholderText('Cari Order / Kustomer / Lokasi...'), { target: { value: needle } });
    const found = kept((sale) => deliveryRef(sale).toLowerCase().includes(needle) || String(sale.customerName ?? '').toLowerCase().includes(needle));
    expect(found).toContain(`#${deliveryRef(last)}`);
    expect(drawnRows(list()).map(PANELS[2].key)).toEqual(found.slice(0, FIRST_DRAWN));
    expect(listedRows(list())).toBe(found.length);

    fireEvent.click(within(host).getByRole('button', { name: 'Reset Filters' }));
    fireEvent.change(within(host).getByRole('combobox', { name: 'Metode kurir' }), { target: { value: 'morvel_go' } });
    const morvel = kept((sale) => normalizeReportDeliveryMode(sale.onlineDeliveryMode) === 'morvel_go');
    expect(morvel.length).toBeGreaterThan(FIRST_DRAWN * 2);
    expect(listedRows(list())).toBe(morvel.length);
    scrollTo(list(), morvel.length - 10);
    expect(drawnRows(list()).map(PANELS[2].key)).toEqual(morvel.slice(morvel.length - 18));

    fireEvent.click(within(host).getByRole('button', { name: 'Reset Filters' }));
    expect(listedRows(list())).toBe(DELIVERIES.length);
  });
});

describe('the drill-downs', () => {
  // 300 products of one category, each sold once to one customer, at prices that rank them.
  const PRODUCTS = 300;
  const sales: Transaction[] = Array.from({ length: PRODUCTS }, (_, i) =>
    transaction(`T-${i}`, {
      orderNumber: `ORD-${i}`,
      timestamp: END - i * 60_000,
      customerId: 'CU-1',
      total: 1_000 + i,
      items: [cartLine(`S-${i}`, { productId: `P-${i}`, productName: `Menu ${i}`, price: 1_000 + i, activePrice: 1_000 + i, quantity: 1 }), cartLine('S-kopi', { productId: 'P-kopi', productName: 'Kopi', price: 500, activePrice: 500 })],
    }),
  );
  const world: ReportWorld = {
    transactions: sales,
    customers: [{ id: 'CU-1', name: 'Dewi', points: 0 } as Customer],
    baseProducts: [
      ...Array.from({ length: PRODUCTS }, (_, i) => ({ ...REPORT_WORLD.baseProducts[0], id: `P-${i}`, name: `Menu ${i}`, category: 'C-MIN' })),
      { ...REPORT_WORLD.baseProducts[0], id: 'P-kopi', name: 'Kopi', category: 'C-MAK' },
    ],
    categories: REPORT_WORLD.categories,
  };
  const dialogList = (name: string, testId: string) => within(screen.getByRole('dialog', { name })).getByTestId(testId);
  const entryName = (row: HTMLElement) => row.querySelector('p')!.textContent!;

  it('a category lists every product by revenue and draws those in view; a drawn one opens its drill-down', () => {
    mountReports(<ReportsView />, world);
    fireEvent.click(within(screen.getByTestId('section-categorySales')).getByRole('button', { name: /Minuman/ }));
    const list = dialogList('Minuman', 'category-drill-rows');
    const byRevenue = Array.from({ length: PRODUCTS }, (_, i) => `Menu ${PRODUCTS - 1 - i}`);
    expect(listedRows(list)).toBe(PRODUCTS);
    expect(drawnRows(list).map(entryName)).toEqual(byRevenue.slice(0, FIRST_DRAWN));
    scrollTo(list, 200);
    expect(drawnRows(list).map(entryName)).toEqual(byRevenue.slice(192, 224));
    fireEvent.click(within(drawnRows(list)[8]).getByRole('button'));
    const drill = screen.getByRole('dialog', { name: byRevenue[200] });
    expect(within(drill).getAllByRole('listitem').map(text)).toEqual([expect.stringContaining(`Order ID: ORD-${PRODUCTS - 1 - 200}`)]);
  });

  it('a customer and a product list every sale newest first and draw those in view; a drawn one opens its invoice', () => {
    const { probe } = mountReports(<ReportsView />, world);
    fireEvent.click(within(screen.getByTestId('section-customerSales')).getByRole('button', { name: /Dewi/ }));
    let list = dialogList('Dewi', 'customer-drill-rows');
    const orders = (row: HTMLElement) => row.querySelectorAll('p')[1].textContent!.replace(/^.*: /, '');
    expect(listedRows(list)).toBe(PRODUCTS);
    expect(drawnRows(list).map(orders)).toEqual(sales.slice(0, FIRST_DRAWN).map((sale) => sale.orderNumber));
    scrollTo(list, 250);
    expect(drawnRows(list).map(orders)).toEqual(sales.slice(242, 274).map((sale) => sale.orderNumber));
    fireEvent.click(within(drawnRows(list)[8]).getByRole('button'));
    expect(probe.selected?.id).toBe('T-250');
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Invoice' })).getByRole('button', { name: 'Tutup' }));

    fireEvent.click(within(screen.getByTestId('section-products')).getByRole('button', { name: 'Kopi' }));
    list = dialogList('Kopi', 'product-drill-rows');
    expect(listedRows(list)).toBe(PRODUCTS);
    scrollTo(list, 100);
    expect(drawnRows(list).map(orders)).toEqual(sales.slice(92, 124).map((sale) => sale.orderNumber));
  });
});

describe('going back to the overview', () => {
  it('shows the very sections it showed, kept while the panel was open and hidden meanwhile', async () => {
    await mountYear();
    const products = screen.getByTestId('section-products');
    const charts = screen.getByTestId('chart-revenue');
    const before = text(screen.getByTestId('report-overview'));
    for (const panel of PANELS) {
      openPanel(panel);
      expect(screen.queryByRole('region', { name: 'Produk Terlaris' })).toBeNull();
      expect(screen.getByTestId('report-overview-hidden')).toHaveAttribute('aria-hidden', 'true');
      fireEvent.click(screen.getByRole('button', { name: 'Kembali ke Ikhtisar' }));
      expect(screen.getByRole('region', { name: 'Produk Terlaris' })).toBe(products);
      expect(screen.getByTestId('chart-revenue')).toBe(charts);
      expect(text(screen.getByTestId('report-overview'))).toBe(before);
      expect(screen.queryByTestId('report-overview-hidden')).toBeNull();
    }
  });

  it('shows what changed while a panel was open', async () => {
    mountReports(<ReportsView />, { ...REPORT_WORLD, settings: REPORT_WORLD.settings });
    fireEvent.click(within(screen.getByRole('navigation', { name: 'Laporan' })).getByRole('button', { name: 'Total Pengeluaran' }));
    const panel = screen.getByTestId('report-detail-panel');
    fireEvent.click(within(panel).getAllByRole('button', { name: 'Hapus pengeluaran' })[0]);
    await act(async () => fireEvent.click(within(screen.getByRole('alertdialog')).getByRole('button', { name: 'Hapus' })));
    await waitFor(() => expect(within(panel).getAllByRole('listitem')).toHaveLength(1));
    fireEvent.click(screen.getByRole('button', { name: 'Kembali ke Ikhtisar' }));
    expect(text(screen.getByTestId('card-expense'))).toBe('Total PengeluaranRp 50.000');
    expect(text(screen.getByTestId('section-expenses'))).not.toContain('Gas');
  });
});
