// The shop day's figures as the owner reads them: the reports screen's cards, both report
// exports opened by LibreOffice Calc, and the invoice PDF read by poppler, each against what
// the program stored.
import { execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import type { Page } from '@playwright/test';
import { expect } from '@playwright/test';
import type { Devhost } from '../fixtures/devhost';
import { dbRows } from '../mainroad/fixtures/mainroad';
import { downloadBytes, openCsvInCalc, sheetRecords } from './calcSheet';
import { reportRupiah, type DayTexts } from './dayTexts';
import { DAYS_OWN_SALES } from './earlierRecords';

const run = promisify(execFile);

/**
 * The reports' figures against the stored sales and expenses: the day's own sales as expected,
 * the screen's cards (every sale, the day's and any earlier ones of earlierRecords.ts, which
 * carry no discount or points) as stored.
 */
export async function checkReports(
  page: Page,
  devhost: Devhost,
  texts: DayTexts,
  expected: { revenue: number; lineDiscount: number; quantityDiscount: number; memberDiscount: number; points: { earned: number; redeemed: number; discount: number } },
): Promise<void> {
  const [day] = await dbRows(devhost, `SELECT SUM(total) AS revenue, SUM(discount) AS discount FROM transactions WHERE isVoided = 0 AND ${DAYS_OWN_SALES}`);
  const [sales] = await dbRows(devhost, 'SELECT SUM(total) AS revenue, SUM(discount) AS discount FROM transactions WHERE isVoided = 0');
  const [spent] = await dbRows(devhost, 'SELECT SUM(amount) AS expense FROM expenses');
  expect(day.revenue).toBe(expected.revenue);
  await page.getByTestId('nav-reports').click();
  await expect(page.getByTestId('card-revenue')).toContainText(reportRupiah(Number(sales.revenue), texts));
  // A sale keeps its member discount in its own field; the line discount is in the line's price,
  // and what a quantity price takes off the list price counts as a discount too.
  expect(day.discount).toBe(expected.memberDiscount);
  await expect(page.getByTestId('card-discount')).toContainText(reportRupiah(expected.lineDiscount + expected.quantityDiscount + Number(sales.discount), texts));
  await expect(page.getByTestId('card-expense')).toContainText(reportRupiah(Number(spent.expense), texts));
  // The members' points of the day: earned, redeemed, and what the redeemed points took off.
  const loyalty = page.getByTestId('loyalty');
  await expect(loyalty).toContainText(`+${expected.points.earned} PTS`);
  await expect(loyalty).toContainText(`-${expected.points.redeemed} PTS`);
  await expect(loyalty).toContainText(reportRupiah(expected.points.discount, texts));
}

/** Both report exports, opened by Calc: the day's sales and expense, the totals and units as numbers. */
export async function checkReportExports(page: Page, devhost: Devhost, texts: DayTexts, units: number): Promise<void> {
  const files: { name: string; bytes: Buffer }[] = [];
  for (const label of [texts.exportSummary, texts.exportItems]) {
    const download = page.waitForEvent('download');
    await page.getByTestId('report-exports').getByRole('button', { name: label }).click();
    const saved = await download;
    files.push({ name: saved.suggestedFilename(), bytes: await downloadBytes(saved) });
  }
  const sheets = openCsvInCalc(files);
  const stored = await dbRows(devhost, 'SELECT orderNumber, total FROM transactions WHERE isVoided = 0 ORDER BY orderNumber');
  const summary = sheetRecords(sheets[files[0].name]);
  const sales = summary.filter((row) => row.row_type.text === 'transaction');
  expect(sales.map((row) => row.order_no.text).sort()).toEqual(stored.map((row) => String(row.orderNumber)));
  expect(sales.every((row) => row.total.type === 'float')).toBe(true);
  expect(sales.reduce((sum, row) => sum + Number(row.total.text), 0)).toBe(stored.reduce((sum, row) => sum + Number(row.total), 0));
  expect(summary.filter((row) => row.expense_amount.text !== '').map((row) => [row.expense_note.text, Number(row.expense_amount.text)])).toEqual([['Es batu', -15_000]]);
  // An expense is money out, signed as such. The units are the day's own sales'.
  const items = sheetRecords(sheets[files[1].name]);
  expect(items.every((row) => row.item_qty.type === 'float')).toBe(true);
  const daySales = new Set((await dbRows(devhost, `SELECT orderNumber FROM transactions WHERE isVoided = 0 AND ${DAYS_OWN_SALES}`)).map((row) => String(row.orderNumber)));
  expect(items.filter((row) => daySales.has(row.order_no.text)).reduce((sum, row) => sum + Number(row.item_qty.text), 0)).toBe(units);
}

/** The member's cash sale opened from the reports as an invoice; its PDF read by poppler: one page holding the invoice's picture. */
export async function checkInvoicePdf(page: Page, devhost: Devhost, texts: DayTexts): Promise<void> {
  const [sale] = await dbRows(devhost, "SELECT t.orderNumber FROM transactions t JOIN customers c ON c.id = t.customerId WHERE c.name = 'Dewi Lestari' AND t.paymentMethod = 'cash'");
  await page.getByTestId('section-customerSales').getByRole('button', { name: /Dewi Lestari/ }).click();
  await page.getByRole('dialog', { name: 'Dewi Lestari' }).getByRole('listitem').filter({ hasText: '• cash' }).getByRole('button').first().click();
  const invoice = page.getByRole('dialog', { name: 'Invoice' });
  await expect(invoice).toContainText(String(sale.orderNumber));
  const download = page.waitForEvent('download');
  await invoice.getByRole('button', { name: /PDF/ }).click();
  const saved = await download;
  expect(saved.suggestedFilename()).toBe(`invoice-${sale.orderNumber}.pdf`);
  const folder = await mkdtemp(join(tmpdir(), 'morvel-day-invoice-'));
  try {
    const pdf = join(folder, 'invoice.pdf');
    await saved.saveAs(pdf);
    const info = await run('pdfinfo', [pdf]);
    expect(info.stdout).toMatch(/^Pages:\s+1$/m);
    const images = (await run('pdfimages', ['-list', pdf])).stdout.split('\n').slice(2).filter((line) => line.trim() !== '');
    expect(images).toHaveLength(1);
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
  await invoice.getByRole('button', { name: texts.close, exact: true }).click();
  await expect(invoice).toHaveCount(0);
}
