// Figures for the reports screen's panels over a large shop in jsdom: 100,000 sales over a year,
// 20,000 products sold and some 6,600 deliveries. For each step (a side-list entry, the way back
// to the overview, a delivery search, a drill-down) it prints the time from the press to the
// step's content, the longest task seen until the page is quiet again and the rows drawn. jsdom
// draws nothing, so the figures are relative: a browser adds style, layout and paint to each.
// Run: npx vitest bench --run React/reports/reportPanels.bench.ts (ROUNDS=n, default 3).
import { fireEvent, screen } from '@testing-library/react';
import { createElement } from 'react';
import { bench, describe, vi } from 'vitest';
import type { BaseProduct, CartLine, Transaction } from '../storage/types';
import { mountReports } from './__fixtures__/reportHarness';
import { yearOfSales } from './__fixtures__/yearOfSales';
import { ReportsView } from './ReportsView';

vi.mock('./attendance/AttendanceReport', () => ({ AttendanceReport: () => null }));

const ROUNDS = Number(process.env.ROUNDS ?? 3);
const PRODUCTS = 20_000;
const SALES_PER_DAY = Number(process.env.SALES_PER_DAY ?? 274);
/** One sale in this many keeps its delivery fields: some 6,600 deliveries. */
const DELIVERY_EVERY = 8;

/** The generated year, with its lines spread over 20,000 products and most deliveries dropped. */
function largeShop() {
  const year = yearOfSales(SALES_PER_DAY, Date.now());
  let turn = 0;
  const spread = (line: CartLine): CartLine => {
    if (!line.productId) return line;
    turn = (Math.imul(turn, 1_103_515_245) + 12_345) >>> 0;
    const k = (turn >>> 8) % PRODUCTS;
    return { ...line, productId: `P-${k}`, productName: `Produk ${k}` };
  };
  const transactions = year.transactions.map((sale, index): Transaction => {
    const items = sale.items.map(spread);
    return index % DELIVERY_EVERY === 0 ? { ...sale, items } : { ...sale, items, onlineDeliveryMode: '', deliveryDriverName: null } as Transaction;
  });
  const template = year.catalogue.baseProducts[1];
  const baseProducts: BaseProduct[] = Array.from({ length: PRODUCTS }, (_, k) => ({ ...template, id: `P-${k}`, name: `Produk ${k}`, category: `C-${k % 8}` }));
  const { catalogue } = year;
  return {
    transactions,
    expenses: year.expenses,
    customers: [...catalogue.customers],
    skus: [...catalogue.skus],
    baseProducts,
    categories: [...catalogue.categories],
    suppliers: [...catalogue.suppliers],
    settings: catalogue.shopSettings ?? undefined,
  };
}

/** A wide window; the charts get a box of their size, as in a browser. */
function browserLike() {
  window.matchMedia = ((query: string) => {
    const min = /min-width:\s*(\d+)px/.exec(query);
    return { matches: !min || 1280 >= Number(min[1]), media: query, addEventListener: () => undefined, removeEventListener: () => undefined };
  }) as unknown as typeof window.matchMedia;
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
  const chartBox = (size: number) =>
    function (this: HTMLElement) {
      return this.classList.contains('recharts-responsive-container') ? size : 0;
    };
  Object.defineProperty(HTMLElement.prototype, 'clientWidth', { configurable: true, get: chartBox(800) });
  Object.defineProperty(HTMLElement.prototype, 'clientHeight', { configurable: true, get: chartBox(256) });
}

interface StepFigures {
  toContent: number[];
  longest: number[];
  drawn: number[];
}

const figures = new Map<string, StepFigures>();
const nextTask = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/**
 * Times a press until `shown` holds, then watches the page's tasks until none has run long for
 * 250 ms. `prepare` finds what to press before the clock starts (a look-up over a large jsdom
 * document costs more than the press), and gives the press.
 */
async function step(name: string, prepare: () => () => void, shown: () => boolean, drawn: () => number) {
  const press = prepare();
  const start = performance.now();
  press();
  const pressed = performance.now();
  let longest = pressed - start;
  let toContent = shown() ? pressed - start : -1;
  let last = performance.now();
  let watching = true;
  const tick = () => {
    const now = performance.now();
    longest = Math.max(longest, now - last);
    last = now;
    if (watching) setTimeout(tick, 0);
  };
  setTimeout(tick, 0);
  while (toContent < 0) {
    await nextTask();
    if (shown()) toContent = performance.now() - start;
  }
  // Quiet: no task over 50 ms for 250 ms.
  let quietSince = performance.now();
  while (performance.now() - quietSince < 250) {
    const before = performance.now();
    await nextTask();
    if (performance.now() - before > 50) quietSince = performance.now();
  }
  watching = false;
  const entry = figures.get(name) ?? { toContent: [], longest: [], drawn: [] };
  entry.toContent.push(toContent);
  entry.longest.push(longest);
  entry.drawn.push(drawn());
  figures.set(name, entry);
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const chartsDrawn = () => document.querySelectorAll('[data-testid="report-overview"] .recharts-wrapper').length === 4;
const overviewShown = () => {
  const overview = screen.queryByTestId('report-overview');
  return overview !== null && overview.closest('[aria-hidden="true"]') === null && chartsDrawn();
};
const panel = () => document.querySelector<HTMLElement>('[data-testid="report-detail-panel"]');
const panelRows = () => panel()?.querySelectorAll('tbody tr, li').length ?? 0;
const dialogRows = () => document.querySelector('[role="dialog"]')?.querySelectorAll('li').length ?? 0;
// Plain DOM look-ups: an accessible-name query reads every button's labels over the whole
// document, which costs jsdom seconds once the old panels have drawn thousands of rows.
const button = (root: ParentNode, text: string): HTMLElement => {
  const found = [...root.querySelectorAll('button')].find((element) => element.textContent === text || element.getAttribute('aria-label') === text);
  if (!found) throw new Error(`no button "${text}"`);
  return found;
};
const side = (name: string) => button(document.querySelector('nav')!, name);
const click = (find: () => Element) => () => {
  const target = find();
  return () => fireEvent.click(target);
};
const back = click(() => button(panel()!, 'Kembali ke Ikhtisar'));
const closeDialog = click(() => button(document.querySelector('[role="dialog"]')!, 'Tutup'));
const dialogShown = () => document.querySelector('[role="dialog"]') !== null;
const overviewRows = () => document.querySelectorAll('[data-testid="report-overview"] tr, [data-testid="report-overview"] li').length;

async function panelRound(entry: string) {
  await step(`${entry}: press to rows`, click(() => side(entry)), () => panelRows() > 0, panelRows);
  await step(`${entry}: back to the overview`, back, overviewShown, overviewRows);
}

// Bench mode runs no hooks: the shop is mounted by the first step that needs it.
let mounted: Promise<void> | null = null;
function mountShop(): Promise<void> {
  mounted ??= (async () => {
    browserLike();
    const shop = largeShop();
    mountReports(createElement(ReportsView), shop);
    await screen.findByTestId('card-revenue', {}, { timeout: 300_000 });
    while (!chartsDrawn()) await nextTask();
    const text = (id: string) => screen.getByTestId(id).textContent;
    console.log(`shop: ${shop.transactions.length} sales; ${text('card-deliveries')}; ${text('card-items')}`);
  })();
  return mounted;
}

/** Prints the steps' figures once a bench has run all its rounds. */
function printSteps(): void {
  const rows = [...figures].map(([name, entry]) => ({
    step: name,
    'to content ms (median)': Math.round(median(entry.toContent)),
    'longest task ms (max)': Math.round(Math.max(...entry.longest)),
    'rows drawn': median(entry.drawn),
  }));
  figures.clear();
  console.table(rows);
}

const options = {
  iterations: ROUNDS,
  warmupIterations: 0,
  time: 0,
  warmupTime: 0,
  setup: () => mountShop(),
  teardown: (_task: unknown, mode?: string) => {
    if (mode === 'run') printSteps();
  },
};

describe('reports panels, 100,000 sales, 20,000 products', () => {
  bench('transactions panel and back', () => panelRound('Transaksi Terbaru'), options);
  bench('top products panel and back', () => panelRound('Produk Terlaris'), options);
  bench('delivery panel, a search, and back', async () => {
    await step('Laporan Pengantaran: press to rows', click(() => side('Laporan Pengantaran')), () => panelRows() > 0, panelRows);
    const search = () => panel()!.querySelector<HTMLInputElement>('input[type="search"]')!;
    await step('Laporan Pengantaran: search "ord-1"', () => {
      const field = search();
      return () => fireEvent.change(field, { target: { value: 'ord-1' } });
    }, () => true, panelRows);
    fireEvent.change(search(), { target: { value: '' } });
    await step('Laporan Pengantaran: back to the overview', back, overviewShown, overviewRows);
  }, options);
  bench('category drill-down', async () => {
    const section = screen.getByTestId('section-categorySales');
    await step('category drill-down: press to rows', click(() => section.querySelectorAll('button')[1]), () => dialogRows() > 0, dialogRows);
    await step('category drill-down: close', closeDialog, () => !dialogShown(), () => 0);
  }, options);
  bench('product drill-down', async () => {
    const section = screen.getByTestId('section-products');
    await step('product drill-down: press to rows', click(() => section.querySelectorAll('button')[1]), () => dialogRows() > 0, dialogRows);
    await step('product drill-down: close', closeDialog, () => !dialogShown(), () => 0);
  }, options);
  bench('customer drill-down', async () => {
    const section = screen.getByTestId('section-customerSales');
    await step('customer drill-down: press to rows', click(() => section.querySelectorAll('button')[1]), () => dialogRows() > 0, dialogRows);
    await step('customer drill-down: close', closeDialog, () => !dialogShown(), () => 0);
  }, options);
});
