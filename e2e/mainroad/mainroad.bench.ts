// Figures of the whole road of one sale through the screens, in Chromium against the dev host:
// SALES sales in a row (default 200), each scanned with a keyboard-wedge burst and paid in cash
// with the Enter key of the cash dialog; from that key to the stored transaction (the answer of
// the shell call that writes it, seen in the page), to the success dialog, and to the last
// receipt byte at the network printer (the printer's connection closing). Where the time goes:
// the shell calls between the key and the dialog (how many, and how long the channel was busy).
// After each sale one bare sqlite_exec INSERT from the same page gives the yardstick of one
// call in the same run. Once with the two-product shop, once with 20,000 more products in the
// catalogue. Prints medians and 95th percentiles; asserts no time.
import type { Page } from '@playwright/test';
import { expect, networkPrinterConfig, seedCatalogue, seedShop, simpleProduct, test } from './fixtures/mainroad';
import type { TcpPrinter } from '../fixtures/tcpPrinter';
import { loginByPin, scanWithWedge } from './fixtures/saleSteps';

const SALES = Number(process.env.SALES ?? 200);
const LARGE_CATALOGUE = Number(process.env.LARGE_CATALOGUE ?? 20_000);
const ADMIN = { name: 'Admin Toko', pin: '2468' };
const KOPI = simpleProduct({ id: 'P-bench-kopi', name: 'Kopi Susu', price: 18_000, stock: 1_000_000, barcode: '8991234567890' });
const SUCCESS_TITLE = /Berhasil Terbayar|Payment Successful/;

interface ShellCall {
  method: string;
  start: number;
  end: number;
}

interface BenchWatch {
  /** Page clock (ms since the epoch, sub-millisecond) of each stored transaction's answer. */
  storedAt: number[];
  /** Page clock of each Enter key press. */
  pressedAt: number[];
  /** Page clock of each appearance of the success dialog. */
  successAt: number[];
  calls: ShellCall[];
}

/** One shell call as the network saw it: its request out and its whole answer in (page clock). */
interface ChannelTiming {
  start: number;
  answered: number;
}

type BenchWindow = Window & { __bench?: BenchWatch };

type SqlBridge = {
  sqliteExec(sql: string, params?: string): Promise<string>;
  sqliteQuery(sql: string, params?: string): Promise<string>;
  sqliteBatchExec(statements: string): Promise<string>;
};

/**
 * Notes, on the page's clock, every shell SQL call, the answer of each write of a transaction
 * row (a single statement or a batch holding one), each Enter key and each appearance of the
 * success dialog's title.
 */
async function watchSales(page: Page): Promise<void> {
  await page.evaluate((successSource) => {
    const clock = () => performance.timeOrigin + performance.now();
    const host = window as unknown as BenchWindow & { AndroidBridge: SqlBridge };
    const watch: BenchWatch = { storedAt: [], pressedAt: [], successAt: [], calls: [] };
    host.__bench = watch;
    performance.setResourceTimingBufferSize(100_000);
    const bridge = host.AndroidBridge;
    const writesSale = (text: string) => /INTO\s+transactions\b/i.test(text);
    for (const method of ['sqliteExec', 'sqliteQuery', 'sqliteBatchExec'] as const) {
      const original = (bridge[method] as (...args: string[]) => Promise<string>).bind(bridge);
      (bridge as unknown as Record<string, (...args: string[]) => Promise<string>>)[method] = async (...args: string[]) => {
        const start = clock();
        const answer = await original(...args);
        const end = clock();
        watch.calls.push({ method, start, end });
        if (method !== 'sqliteQuery' && writesSale(args[0])) watch.storedAt.push(end);
        return answer;
      };
    }
    window.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') watch.pressedAt.push(clock());
    }, true);
    const pattern = new RegExp(successSource);
    let shown = false;
    new MutationObserver(() => {
      const now = pattern.test(document.body.innerText);
      if (now && !shown) watch.successAt.push(clock());
      shown = now;
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
  }, SUCCESS_TITLE.source);
}

/** One bare INSERT through the bridge, timed in the page: the yardstick of one shell call. */
async function bareInsert(page: Page): Promise<number> {
  return page.evaluate(async () => {
    const bridge = (window as unknown as { AndroidBridge: SqlBridge }).AndroidBridge;
    const start = performance.now();
    await bridge.sqliteExec('INSERT INTO bench_probe (at) VALUES (?)', JSON.stringify([Date.now()]));
    return performance.now() - start;
  });
}

function percentile(sorted: number[], p: number): number {
  const rank = Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1));
  return sorted[rank];
}

const ms = (value: number) => (Number.isInteger(value) ? String(value) : value.toFixed(1));

function figures(values: number[]): { median: number; p95: number; text: string } {
  const sorted = [...values].sort((a, b) => a - b);
  const median = percentile(sorted, 50);
  const p95 = percentile(sorted, 95);
  return { median, p95, text: `median ${ms(median)} ms, p95 ${ms(p95)} ms (n=${sorted.length})` };
}

interface SaleFigures {
  toStored: number;
  toSuccess: number;
  toPrinted: number;
  /** Shell calls answered between the key and the dialog, and the time the channel was busy. */
  calls: number;
  busy: number;
  /** Key to the first shell call; the last call's answer to the dialog. */
  beforeFirstCall: number;
  afterLastCall: number;
  /** Answers that had arrived but waited for the page's busy main thread. */
  waited: number;
  bare: number;
}

async function runSales(page: Page, printer: TcpPrinter, label: string): Promise<void> {
  await watchSales(page);
  await page.evaluate(async () => {
    const bridge = (window as unknown as { AndroidBridge: SqlBridge }).AndroidBridge;
    await bridge.sqliteExec('CREATE TABLE IF NOT EXISTS bench_probe (id INTEGER PRIMARY KEY, at INTEGER)', '[]');
  });
  const sales: SaleFigures[] = [];
  for (let sale = 0; sale < SALES; sale += 1) {
    await scanWithWedge(page, KOPI.sku.barcode!);
    await expect(page.getByTestId('cart-column')).toContainText('Kopi Susu');
    await page.keyboard.press('F8');
    const dialog = page.getByRole('dialog');
    await expect(dialog).toContainText(/Uang Pas|Exact Amount/);
    // At a person's pace: a burst of digits and Enter under 50 ms apart is what a scanner
    // sends, and the wedge reader (active behind the dialog) would take it as a barcode.
    await page.keyboard.type('50000', { delay: 80 });
    // Two jobs a sale: the drawer kick, then the receipt; the wait wakes as the last one closes.
    const printed = printer.waitForJobs(printer.jobs.length + 2, 20_000).then(() => Date.now());
    const before = await page.evaluate(() => {
      const watch = (window as BenchWindow).__bench!;
      return { stored: watch.storedAt.length, pressed: watch.pressedAt.length, success: watch.successAt.length };
    });
    const pressedAtNode = Date.now();
    await page.keyboard.press('Enter');
    const printedAt = await printed;
    await page.waitForFunction(
      (counts) => {
        const watch = (window as BenchWindow).__bench!;
        return watch.storedAt.length > counts.stored && watch.successAt.length > counts.success && watch.pressedAt.length > counts.pressed;
      },
      before,
    );
    const seen = await page.evaluate((counts) => {
      const watch = (window as BenchWindow).__bench!;
      const pressed = watch.pressedAt[counts.pressed];
      const success = watch.successAt[counts.success];
      const calls = watch.calls.filter((call) => call.start >= pressed && call.end <= success);
      // The shell calls' requests as the network saw them: the time between a call's answer
      // arriving and its script going on is the page's main thread being busy elsewhere.
      const channel: ChannelTiming[] = performance
        .getEntriesByType('resource')
        .filter((entry) => /\/ipc\/sqlite_/.test(entry.name))
        .map((entry) => ({ start: performance.timeOrigin + entry.startTime, answered: performance.timeOrigin + (entry as PerformanceResourceTiming).responseEnd }));
      const waited = calls.reduce((sum, call) => {
        const seenByNetwork = channel.find((timing) => timing.start >= call.start - 0.5 && timing.answered <= call.end + 0.5);
        return sum + (seenByNetwork ? call.end - seenByNetwork.answered : 0);
      }, 0);
      performance.clearResourceTimings();
      return {
        waited,
        pressed,
        stored: watch.storedAt[counts.stored],
        success,
        calls: calls.length,
        busy: calls.reduce((sum, call) => sum + (call.end - call.start), 0),
        firstStart: calls.length > 0 ? calls[0].start : success,
        lastEnd: calls.length > 0 ? Math.max(...calls.map((call) => call.end)) : pressed,
      };
    }, before);
    await expect(page.getByText(SUCCESS_TITLE)).toHaveCount(0);
    sales.push({
      toStored: seen.stored - seen.pressed,
      toSuccess: seen.success - seen.pressed,
      toPrinted: printedAt - pressedAtNode,
      calls: seen.calls,
      busy: seen.busy,
      beforeFirstCall: seen.firstStart - seen.pressed,
      afterLastCall: seen.success - seen.lastEnd,
      waited: seen.waited,
      bare: await bareInsert(page),
    });
  }
  const of = (key: keyof SaleFigures) => figures(sales.map((sale) => sale[key]));
  const bare = of('bare');
  const success = of('toSuccess');
  const line = (text: string) => console.log(`[bench-mainroad] ${label}: ${text}`);
  line(`payment key to stored transaction: ${of('toStored').text}`);
  line(`payment key to success dialog: ${success.text}`);
  line(`payment key to last receipt byte: ${of('toPrinted').text}`);
  line(`one bare sqlite_exec INSERT from the page: ${bare.text}`);
  line(`success dialog p95 in bare calls (median): ${(success.p95 / bare.median).toFixed(1)} (budget 4 = ${ms(4 * bare.median)} ms)`);
  line(`shell calls between key and dialog: ${of('calls').text.replace(/ ms/g, '')}; channel busy ${of('busy').text}`);
  line(`key to first shell call: ${of('beforeFirstCall').text}; last answer to dialog: ${of('afterLastCall').text}`);
  line(`of the channel time, answers arrived but waiting for the page's main thread: ${of('waited').text}`);
}

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });

for (const catalogue of [0, LARGE_CATALOGUE]) {
  const label = catalogue === 0 ? 'two products' : `${catalogue.toLocaleString('en-US')} more products`;
  test(`${SALES} sales in a row, ${label}`, async ({ page, devhost, networkPrinter }) => {
    await page.goto(devhost.url);
    await expect(page.getByTestId('app-frame')).toBeVisible();
    await seedShop(page, { settings: { name: 'Toko Morvel', printerConfig: networkPrinterConfig(networkPrinter.host) }, admin: ADMIN, products: [KOPI] });
    if (catalogue > 0) await seedCatalogue(page, catalogue);
    await page.reload();
    await loginByPin(page, ADMIN.pin);
    await runSales(page, networkPrinter, label);
  });
}
