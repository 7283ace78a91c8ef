// The reports screen through the whole program, in Chromium against the dev host: the day's
// figures, screenshots of the wide and the narrow layout (kept in e2e/artifacts/reports/), the
// printed daily summary's bytes at a network printer, and a sale's invoice saved as a PDF from
// the report dialog and read back with poppler's tools.
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import type { Page } from '@playwright/test';
import { toastShown } from '../fixtures/toast';
import { expect, networkPrinterConfig, test } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';
import { ADMIN, line, pageMidnight, sale, seedReportShop } from './reportsSeed';

const run = promisify(execFile);
const SHOT_DIR = 'e2e/artifacts/reports';

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });

// Today: 2 × Kopi Susu at 20.000 (cash) and a delivery of 3 teas less 1.000 each, fee 10.000
// (card) → revenue 40.000 + 22.000 = 62.000; 5 items; yesterday's 15.000 is outside "today".
function daySales(midnight: number) {
  // The page's zone keeps no summer time: hours add up.
  const todayAt = (hour: number) => midnight + hour * 3_600_000;
  return [
    sale('T-2', todayAt(11), [line('P-teh_default', 'Teh Manis Dingin Segar', 5_000, 3, { discount: 1_000 })], 22_000, {
      paymentMethod: 'card', orderType: 'delivery', deliveryFee: 10_000, onlineDeliveryMode: 'internal', deliveryDriverName: 'Budi Kurir', customerName: 'Sari',
    }),
    sale('T-1', todayAt(9), [line('P-kopi_default', 'Kopi Susu', 20_000, 2)], 40_000, { orderType: 'dine_in', queueNumber: 3 }),
    sale('T-0', todayAt(9) - 86_400_000, [line('P-roti_default', 'Roti Bakar', 15_000, 1)], 15_000),
  ];
}

async function openReports(page: Page, url: string, settings = {}): Promise<void> {
  await page.goto(url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  const midnight = await pageMidnight(page);
  const expense = { id: 'E-1', timestamp: midnight + 8 * 3_600_000, amount: 12_000, note: 'Es batu', processedBy: ADMIN.name };
  await seedReportShop(page, settings, daySales(midnight), [expense]);
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await page.getByTestId('nav-reports').click();
  await expect(page.getByTestId('reports-view')).toBeVisible();
}

async function shot(page: Page, name: string): Promise<void> {
  await mkdir(SHOT_DIR, { recursive: true });
  await page.screenshot({ path: `${SHOT_DIR}/${name}.png`, fullPage: true });
}

test('the day\'s figures in the wide and the narrow layout', async ({ page, devhost }) => {
  await openReports(page, devhost.url);
  await expect(page.getByTestId('card-revenue')).toContainText('Rp 77.000');
  await page.getByRole('group', { name: 'Periode' }).getByRole('button', { name: 'Hari ini' }).click();
  await expect(page.getByTestId('card-revenue')).toContainText('Rp 62.000');
  await expect(page.getByTestId('card-items')).toContainText('5');
  await expect(page.getByTestId('card-expense')).toContainText('Rp 12.000');
  await expect(page.getByTestId('card-deliveries')).toContainText('1');
  await expect(page.getByTestId('chart-revenue').locator('.recharts-area')).toHaveCount(1);
  await expect(page.getByTestId('chart-payments').locator('.recharts-pie-sector')).toHaveCount(2);
  await expect(page.getByTestId('section-products').getByRole('row')).toHaveCount(3);
  await shot(page, 'reports-1280x800');

  await page.setViewportSize({ width: 600, height: 900 });
  await expect(page.getByRole('tablist')).toBeVisible();
  await expect(page.getByRole('navigation', { name: 'Laporan' })).toHaveCount(0);
  await page.getByRole('tab', { name: 'Pengantaran' }).click();
  await expect(page.getByRole('tab', { name: 'Pengantaran' })).toHaveAttribute('aria-selected', 'true');
  // The section comes to rest 14 px below the fixed tab strip and filter bar.
  await expect
    .poll(() =>
      page.evaluate(() => {
        const section = document.getElementById('section-delivery')!.getBoundingClientRect().top;
        const bar = document.querySelector('[data-testid="report-filter-bar"]')!.parentElement!.getBoundingClientRect().bottom;
        return Math.round(section - bar);
      }),
    )
    .toBe(14);
  await page.getByTestId('section-delivery').getByRole('button', { name: 'Detail' }).click();
  const dialog = page.getByRole('dialog', { name: 'Laporan Pengantaran' });
  await expect(dialog.getByTestId('delivery-tile-value')).toContainText('Rp 10.000');
  await page.screenshot({ path: `${SHOT_DIR}/reports-600-delivery-dialog.png` });
  await dialog.getByRole('button', { name: 'Tutup' }).click();
  await shot(page, 'reports-600x900');
});

test('the daily summary reaches the network printer', async ({ page, devhost, networkPrinter }) => {
  await openReports(page, devhost.url, { printerConfig: networkPrinterConfig(networkPrinter.host) });
  await page.getByRole('group', { name: 'Periode' }).getByRole('button', { name: 'Hari ini' }).click();
  await expect(page.getByTestId('card-revenue')).toContainText('Rp 62.000');
  const jobs = networkPrinter.waitForJobs(1, 20_000);
  const printed = toastShown(page, 'Berhasil', 20_000);
  await page.getByTestId('report-filter-bar').getByRole('button', { name: 'Cetak' }).click();
  const [[bytes]] = await Promise.all([jobs, printed]);
  const text = bytes.toString('latin1');
  const lines = text.split('\n').map((row) => row.trimEnd());
  expect(lines.some((row) => /^ *LAPORAN PENJUALAN$/.test(row))).toBe(true);
  for (const pattern of [
    /^ *Hari Ini - \d{1,2}\/\d{1,2}\/\d{4}$/,
    /^Total Pendapatan +Rp 62\.000$/,
    /^Total Pengeluaran +Rp 12\.000$/,
    /^Total Transaksi +2$/,
    /^Item Terjual +5$/,
    /^Total Diskon +Rp 3\.000$/,
    /^ {2}cash +Rp 40\.000$/,
    /^ {2}card +Rp 22\.000$/,
    /^1\. Teh Manis Dingin.* +3x$/,
    /^2\. Kopi Susu +2x$/,
  ]) {
    expect(lines.some((row) => pattern.test(row)), String(pattern)).toBe(true);
  }
  await expect(page.getByTestId('report-filter-bar').getByRole('button', { name: 'Cetak' })).toBeEnabled();
});

test('a sale\'s invoice from the report dialog becomes a PDF of the dialog', async ({ page, devhost }) => {
  await openReports(page, devhost.url);
  await page.getByTestId('section-transactions').getByRole('button', { name: 'ORD-T-1' }).click();
  const dialog = page.getByRole('dialog', { name: 'Invoice' });
  await expect(dialog).toContainText('2 × Rp 20.000');
  const root = dialog.locator('[data-invoice-export-root="true"]');
  const width = await root.evaluate((element) => Math.round(element.getBoundingClientRect().width));
  const folder = await mkdtemp(join(tmpdir(), 'morvel-e2e-report-invoice-'));
  try {
    const download = page.waitForEvent('download');
    await dialog.getByRole('button', { name: 'PDF' }).click();
    const saved = await download;
    expect(saved.suggestedFilename()).toBe('invoice-ORD-T-1.pdf');
    const pdf = join(folder, 'invoice.pdf');
    await saved.saveAs(pdf);

    const info = (await run('pdfinfo', [pdf])).stdout;
    expect(info).toMatch(/^Pages: +1$/m);
    expect(info).toMatch(/^Title: +ORD-T-1$/m);
    expect(info).toMatch(/^Page size: +595\.28 x 841\.89 pts \(A4\)$/m);
    // The page is the picture of the screen: no text layer.
    expect((await run('pdftotext', [pdf, '-'])).stdout.trim()).toBe('');
    const images = (await run('pdfimages', ['-list', pdf])).stdout.split('\n').slice(2).filter((row) => row.trim() !== '');
    expect(images).toHaveLength(1);
    const [pageNo, , type, imageWidth, imageHeight, colour, , , encoding] = images[0].trim().split(/\s+/);
    expect([pageNo, type, colour, encoding]).toEqual(['1', 'image', 'rgb', 'jpeg']);
    // Scale 2 of the invoice; the capture lays the element out in a window as wide as the
    // element, where the dialog's own 12 px margins take their share.
    expect(Number(imageWidth)).toBeLessThanOrEqual(2 * width);
    expect(Number(imageWidth)).toBeGreaterThanOrEqual(2 * (width - 24));
    expect(Number(imageHeight)).toBeGreaterThan(400);

    await run('pdfimages', ['-j', pdf, join(folder, 'capture')]);
    const [jpeg] = (await readdir(folder)).filter((name) => name.startsWith('capture'));
    // Dark text on white: the capture holds the invoice, not an empty picture.
    const { stdout } = await run('convert', [join(folder, jpeg), '-colorspace', 'Gray', '-format', '%[fx:minima]', 'info:']);
    expect(Number(stdout)).toBeLessThan(0.3);
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
  await dialog.getByRole('button', { name: 'Tutup' }).click();
  await expect(page.getByRole('dialog')).toHaveCount(0);
});
