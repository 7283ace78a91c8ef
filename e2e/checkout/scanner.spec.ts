// The camera scanner through the whole program: Chromium's fake camera shows an EAN-13 barcode,
// the bridge's overlay reads it with the ZXing detector served from the embedded web files, and
// the product lands in the cart.
import { writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { CHROMIUM_FLAGS } from '../playwright.config';
import { expect, test } from '../fixtures/devhost';
import { markSetUp } from '../fixtures/firstRun';
import { loadPageStorage, seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import { cart, loginByPin, SEARCH_BOX } from '../mainroad/fixtures/saleSteps';
import { ean13CheckDigit, y4mVideo, barcodeFrame } from './fakeCamera';

const CODE = `899123456789${ean13CheckDigit('899123456789')}`;
// Written when the test file loads: the browser reads it when it starts.
const VIDEO = join(tmpdir(), `morvel-fake-camera-${process.pid}.y4m`);
writeFileSync(VIDEO, y4mVideo(barcodeFrame(CODE)));

test.use({
  viewport: { width: 1280, height: 800 },
  permissions: ['camera'],
  launchOptions: {
    executablePath: process.env.MORVEL_CHROMIUM ?? '/usr/bin/chromium',
    args: [...CHROMIUM_FLAGS, '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream', `--use-file-for-fake-video-capture=${VIDEO}`],
  },
});

test('scan to cart with the camera: the code is read and the product lands in the cart', async ({ page, devhost }) => {
  const elsewhere: string[] = [];
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(devhost.origin) && !url.startsWith('data:') && !url.startsWith('blob:')) elsewhere.push(url);
  });
  const decoder = page.waitForRequest((request) => /zxing_reader.*\.wasm$/.test(request.url()));

  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  const kopi = simpleProduct({ id: 'P-kopi', name: 'Kopi Susu', price: 18_000, stock: 20, barcode: CODE });
  await seedShop(page, { settings: { name: 'Warung Uji', taxRate: 0 }, admin: { name: 'Kasir', pin: '1357' }, products: [kopi] });
  await loadPageStorage(page);
  await page.reload();
  await loginByPin(page, '1357');
  await expect(page.locator(SEARCH_BOX)).toBeVisible();

  await cart(page).getByRole('button', { name: 'Scan Barcode Belanja' }).click();
  const dialog = page.getByRole('dialog', { name: 'Scan Barcode' });
  await expect(dialog).toBeVisible();
  await dialog.getByRole('button', { name: 'Gunakan Kamera' }).click();
  await expect(page.getByText('Arahkan kamera ke barcode', { exact: true })).toBeVisible();

  const line = cart(page).getByTestId('cart-line').filter({ hasText: 'Kopi Susu' });
  await expect(line).toBeVisible({ timeout: 20_000 });
  expect(new URL((await decoder).url()).origin).toBe(devhost.origin);

  // Keep-open mode: the overlay comes back for the next item; cancelling it closes the dialog.
  await page.getByRole('button', { name: 'Batal', exact: true }).last().click();
  await expect(dialog).toHaveCount(0);
  expect(elsewhere).toEqual([]);
});

test('search by camera: one code fills the search box and closes the dialog', async ({ page, devhost }) => {
  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await markSetUp(page);
  await page.reload();
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await page.getByTestId('main-area').getByRole('button', { name: /^Scan/ }).first().click();
  const dialog = page.getByRole('dialog', { name: 'Scan Barcode' });
  await dialog.getByRole('button', { name: 'Gunakan Kamera' }).click();
  await expect(page.locator(SEARCH_BOX)).toHaveValue(CODE, { timeout: 20_000 });
  await expect(dialog).toHaveCount(0);
});
