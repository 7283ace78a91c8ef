// The main road of one sale through the whole program, in Chromium against the dev host: a
// first start with the default data, an admin logged in by PIN, one product scanned with a
// keyboard-wedge burst and one found by search, paid, stored in the shell's database file,
// stock lowered, the activity entry written, the drawer kicked and the receipt printed, on a
// network printer and on a CUPS queue.
import type { Page } from '@playwright/test';
import { getQuickCashAmounts } from '../../React/core/format';
import {
  CASH_DRAWER_KICK,
  dbRows,
  expect,
  networkPrinterConfig,
  seedShop,
  simpleProduct,
  spoolerPrinterConfig,
  test,
} from './fixtures/mainroad';
import { goldenReceipt, pageDateLine, visible } from './fixtures/receiptGolden';
import { addBySearch, choosePaymentMethod, loginByPin, paymentDialog, pressPayNow, scanWithWedge } from './fixtures/saleSteps';
import { recordConsole, successDialogSeen, watchSuccessDialog } from './fixtures/saleWatch';
import type { PrinterConfig } from '../../React/storage/types';

const ADMIN = { name: 'Admin Toko', pin: '2468' };
const KOPI = simpleProduct({ id: 'P-e2e-kopi', name: 'Kopi Susu', price: 18_000, stock: 5, barcode: '8991234567890' });
const ROTI = simpleProduct({ id: 'P-e2e-roti', name: 'Roti Bakar', price: 12_000, stock: 10 });
// Two lines and the shop's tax of 10 %: 30,000 + 3,000.
const SUBTOTAL = 30_000;
const TOTAL = 33_000;
const SUCCESS_TITLE = /Berhasil Terbayar|Payment Successful/;

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });

interface StoredSale {
  id: string;
  orderNumber: string;
  timestamp: number;
  items: string;
  total: number;
  tax: number;
  serviceCharge: number;
  discount: number;
  paymentMethod: string;
  payments: string | null;
  tenderedAmount: number;
  change: number;
  processedBy: string;
  status: string;
  isVoided: number;
}

/** First start, the shop's records, a reload to load them, and the admin's PIN. */
async function openShop(page: Page, url: string, printerConfig: PrinterConfig): Promise<void> {
  await page.goto(url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, {
    settings: { name: 'Toko Morvel', address: 'Jl. Merdeka No. 1\nBandung', taxRate: 10, printerConfig },
    admin: ADMIN,
    products: [KOPI, ROTI],
  });
  await page.reload();
  await loginByPin(page, ADMIN.pin);
}

/** The two lines of the sale: the coffee by its barcode, the toast by search. */
async function fillCart(page: Page): Promise<void> {
  // The cashier scans once the screen shows the catalogue.
  await expect(page.getByTestId('main-area').getByRole('button', { name: /Kopi Susu/ })).toBeVisible();
  await scanWithWedge(page, KOPI.sku.barcode!);
  await expect(page.getByTestId('cart-column')).toContainText('Kopi Susu');
  await addBySearch(page, 'roti', 'Roti Bakar');
  await expect(page.getByTestId('cart-column')).toContainText('Roti Bakar');
  await expect(page.getByTestId('cart-column')).toContainText('33.000');
}

async function storedSales(devhost: { appDataDir: string }): Promise<StoredSale[]> {
  return (await dbRows(devhost as never, 'SELECT * FROM transactions ORDER BY timestamp')) as unknown as StoredSale[];
}

/** The checks every sale of this file shares: the record, the stock, the activity entry. */
async function expectStoredSale(
  devhost: { appDataDir: string },
  expected: { paymentMethod: string; tendered: number; change: number; paidFrom: number; paidTo: number },
): Promise<StoredSale> {
  await expect.poll(async () => (await storedSales(devhost)).length).toBe(1);
  const [sale] = await storedSales(devhost);
  const digits = /^ORD-(\d{13})$/.exec(sale.orderNumber);
  expect(digits, `order number ${sale.orderNumber}`).not.toBeNull();
  const numbered = Number(digits![1]);
  expect(numbered).toBeGreaterThanOrEqual(expected.paidFrom);
  expect(numbered).toBeLessThanOrEqual(expected.paidTo);
  expect(sale).toMatchObject({
    total: TOTAL,
    tax: TOTAL - SUBTOTAL,
    serviceCharge: 0,
    discount: 0,
    paymentMethod: expected.paymentMethod,
    tenderedAmount: expected.tendered,
    change: expected.change,
    processedBy: ADMIN.name,
    status: 'completed',
    isVoided: 0,
  });
  expect(sale.id).toMatch(/^T-\d{13}-[0-9a-z]{9}$/);
  const lines = JSON.parse(sale.items) as { skuId: string; quantity: number; price: number }[];
  expect(lines.map(({ skuId, quantity, price }) => ({ skuId, quantity, price }))).toEqual([
    { skuId: KOPI.sku.id, quantity: 1, price: 18_000 },
    { skuId: ROTI.sku.id, quantity: 1, price: 12_000 },
  ]);

  const stock = await dbRows(devhost as never, `SELECT id, stock FROM product_skus WHERE id IN ('${KOPI.sku.id}', '${ROTI.sku.id}') ORDER BY id`);
  expect(stock).toEqual([
    { id: KOPI.sku.id, stock: 4 },
    { id: ROTI.sku.id, stock: 9 },
  ]);

  await expect
    .poll(async () => dbRows(devhost as never, "SELECT userName, details FROM activity_logs WHERE action = 'Transaction Completed'"))
    .toEqual([{ userName: ADMIN.name, details: expect.stringMatching(new RegExp(`^Order ${sale.orderNumber} - Rp\\s?33\\.000$`)) }]);
  return sale;
}

async function expectReceipt(page: Page, bytes: Buffer, golden: string, sale: StoredSale): Promise<void> {
  const expected = await goldenReceipt(golden, { order: sale.orderNumber, date: await pageDateLine(page, sale.timestamp, 'id-ID') });
  expect(visible(bytes.toString('utf8'))).toBe(visible(expected));
}

test.describe('one sale from scan to printed receipt', () => {
  test('cash with a quick amount on the network printer: drawer kick, then the receipt', async ({ page, devhost, networkPrinter }) => {
    const console = recordConsole(page);
    await openShop(page, devhost.url, networkPrinterConfig(networkPrinter.host));
    await fillCart(page);

    await choosePaymentMethod(page, /^(Tunai|Cash)$/);
    await watchSuccessDialog(page, SUCCESS_TITLE);
    await pressPayNow(page);
    const dialog = paymentDialog(page);
    await expect(dialog).toContainText(/Uang Pas|Exact Amount/);
    const [quick] = getQuickCashAmounts(TOTAL, { currency: 'IDR', locale: 'id', limit: 3 });
    expect(quick).toBe(40_000); // the amount the golden receipt was written for
    const paidFrom = Date.now();
    await dialog.getByRole('button', { name: new RegExp(quick.toLocaleString('id-ID').replace('.', '\\.')) }).click();

    const jobs = await networkPrinter.waitForJobs(2, 20_000);
    const sale = await expectStoredSale(devhost, { paymentMethod: 'cash', tendered: quick, change: quick - TOTAL, paidFrom, paidTo: Date.now() });
    expect(jobs[0]).toEqual(CASH_DRAWER_KICK);
    await expectReceipt(page, jobs[1], 'cash-58mm-id', sale);

    // The automatic print closed the success dialog by itself.
    await expect(page.getByText(SUCCESS_TITLE)).toHaveCount(0);
    expect(await successDialogSeen(page)).toBe(true);
    await expect(page.getByTestId('cart-column')).not.toContainText('Kopi Susu');
    expect(console.some((line) => line.includes('[POS] Cash drawer opened'))).toBe(true);
    expect(networkPrinter.jobs).toHaveLength(2);
  });

  test('split cash and card on the CUPS queue: the drawer opens, the receipt lists both parts', async ({ page, devhost, cupsQueue }) => {
    // No printer remembered by the bridge: the kick must go to the configured system printer.
    await openShop(page, devhost.url, spoolerPrinterConfig(cupsQueue.name));
    await fillCart(page);

    await choosePaymentMethod(page, /^Split$/);
    await watchSuccessDialog(page, SUCCESS_TITLE);
    await pressPayNow(page);
    const dialog = paymentDialog(page);
    await expect(dialog).toContainText('Split Payment');
    const amount = dialog.getByRole('spinbutton');
    // The card part first: only a change-giving part may exceed what remains.
    await dialog.getByRole('combobox').selectOption('card');
    await amount.fill('15000');
    await dialog.getByPlaceholder('Input ref code...').fill('APPR-77');
    await dialog.getByRole('button', { name: /^(Tambah|Add)$/ }).click();
    await expect(amount).toHaveValue('18000');
    await dialog.getByRole('combobox').selectOption('cash');
    await amount.fill('20000');
    await dialog.getByRole('button', { name: /^(Tambah|Add)$/ }).click();
    const paidFrom = Date.now();
    await dialog.getByRole('button', { name: /Konfirmasi & Bayar|Confirm & Pay/ }).click();

    const jobs = await cupsQueue.device.waitForJobs(2, 30_000);
    const sale = await expectStoredSale(devhost, { paymentMethod: 'split', tendered: 35_000, change: 2_000, paidFrom, paidTo: Date.now() });
    expect(JSON.parse(sale.payments ?? 'null')).toEqual([
      { methodId: 'card', amount: 15_000, reference: 'APPR-77' },
      { methodId: 'cash', amount: 20_000 },
    ]);
    // Two spool jobs of their own; the scheduler runs them in the order they were queued.
    expect(jobs[0]).toEqual(CASH_DRAWER_KICK);
    await expectReceipt(page, jobs[1], 'split-58mm-id', sale);
    await expect(page.getByText(SUCCESS_TITLE)).toHaveCount(0);
    expect(await successDialogSeen(page)).toBe(true);
  });

  test('card by bank transfer on the network printer: no drawer kick, the receipt alone', async ({ page, devhost, networkPrinter }) => {
    const console = recordConsole(page);
    await openShop(page, devhost.url, networkPrinterConfig(networkPrinter.host));
    await fillCart(page);

    await choosePaymentMethod(page, /Card|Kartu/);
    await watchSuccessDialog(page, SUCCESS_TITLE);
    await pressPayNow(page);
    const dialog = paymentDialog(page);
    await expect(dialog).toContainText(/Transfer Bank|Bank Transfer/);
    const confirm = dialog.getByRole('button', { name: /Konfirmasi Transfer|Confirm Transfer/ });
    await expect(confirm).toBeDisabled();
    // One of the two sample accounts of the first start.
    await dialog.getByRole('button', { name: /BCA|Mandiri|BRI|BNI/ }).first().click();
    const paidFrom = Date.now();
    await confirm.click();

    const [receipt] = await networkPrinter.waitForJobs(1, 20_000);
    const sale = await expectStoredSale(devhost, { paymentMethod: 'card', tendered: TOTAL, change: 0, paidFrom, paidTo: Date.now() });
    await expectReceipt(page, receipt, 'card-58mm-id', sale);
    await expect(page.getByText(SUCCESS_TITLE)).toHaveCount(0);
    // The drawer stays shut: nothing else reached the printer and no kick was asked for.
    expect(networkPrinter.jobs).toHaveLength(1);
    expect(console.filter((line) => line.includes('Opening cash drawer'))).toEqual([]);
  });
});
