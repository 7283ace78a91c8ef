// Figures of the whole road of one sale through the screens, in Chromium against the dev host:
// SALES sales in a row (default 200), each scanned with a keyboard-wedge burst and paid in cash
// with the Enter key of the cash dialog; from that key to the stored transaction (the answer of
// the sqlite_exec that writes it, seen in the page) and to the last receipt byte at the network
// printer (the printer's connection closing). Once with the two-product shop, once with 20,000
// more products in the catalogue. Prints the median and the 95th percentile; asserts no time.
import type { Page } from '@playwright/test';
import { expect, networkPrinterConfig, seedCatalogue, seedShop, simpleProduct, test } from './fixtures/mainroad';
import type { TcpPrinter } from '../fixtures/tcpPrinter';
import { loginByPin, scanWithWedge } from './fixtures/saleSteps';

const SALES = Number(process.env.SALES ?? 200);
const LARGE_CATALOGUE = Number(process.env.LARGE_CATALOGUE ?? 20_000);
const ADMIN = { name: 'Admin Toko', pin: '2468' };
const KOPI = simpleProduct({ id: 'P-bench-kopi', name: 'Kopi Susu', price: 18_000, stock: 1_000_000, barcode: '8991234567890' });

type StoredAtWindow = Window & { __storedAt?: number[] };

/** Notes the moment each write of a transaction row is answered by the shell. */
async function watchTransactionWrites(page: Page): Promise<void> {
  await page.evaluate(() => {
    const host = window as unknown as StoredAtWindow & { AndroidBridge: { sqliteExec(sql: string, params?: string): Promise<string> } };
    host.__storedAt = [];
    const original = host.AndroidBridge.sqliteExec.bind(host.AndroidBridge);
    host.AndroidBridge.sqliteExec = async (sql, params) => {
      const answer = await original(sql, params);
      if (/INTO\s+transactions\b/i.test(sql)) host.__storedAt!.push(Date.now());
      return answer;
    };
  });
}

function percentile(sorted: number[], p: number): number {
  const rank = Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1));
  return sorted[rank];
}

function report(label: string, values: number[]): string {
  const sorted = [...values].sort((a, b) => a - b);
  return `${label}: median ${percentile(sorted, 50)} ms, p95 ${percentile(sorted, 95)} ms (n=${sorted.length})`;
}

async function runSales(page: Page, printer: TcpPrinter, label: string): Promise<void> {
  await watchTransactionWrites(page);
  const toStored: number[] = [];
  const toPrinted: number[] = [];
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
    const storedBefore = await page.evaluate(() => (window as StoredAtWindow).__storedAt!.length);
    const pressedAt = Date.now();
    await page.keyboard.press('Enter');
    const printedAt = await printed;
    const storedAt = await page.waitForFunction((before) => {
      const list = (window as StoredAtWindow).__storedAt!;
      return list.length > before ? list[list.length - 1] : null;
    }, storedBefore);
    toStored.push(((await storedAt.jsonValue()) as number) - pressedAt);
    toPrinted.push(printedAt - pressedAt);
    await expect(page.getByText(/Berhasil Terbayar|Payment Successful/)).toHaveCount(0);
  }
  console.log(`[bench-mainroad] ${label}: ${report('payment key to stored transaction', toStored)}`);
  console.log(`[bench-mainroad] ${label}: ${report('payment key to last receipt byte', toPrinted)}`);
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
