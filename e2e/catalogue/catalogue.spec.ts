// The catalogue on the real program: a product with two variant groups made through the form,
// stored in the database file, its label printed to a network printer and read back by zbarimg;
// a stock take counted by scanning and applied once.
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { randomLoopbackHost, startTcpPrinter } from '../fixtures/tcpPrinter';
import { decodeEscPos, type EscPosItem } from '../../React/test/escposDecoder';
import { dbRows, NETWORK_PORT, networkPrinterConfig, seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';
import { zbarRead } from '../printing/printingHarness';

const ADMIN = { name: 'Admin Toko', pin: '2468' };

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'en-US' });

async function openView(page: Page, label: string, view: string): Promise<void> {
  await page.getByTestId('sidebar').getByRole('button', { name: label, exact: true }).click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', view);
}

async function addGroup(dialog: ReturnType<Page['getByRole']>, name: string, options: string[]): Promise<void> {
  await dialog.getByRole('button', { name: 'Add Variant Group' }).click();
  const group = dialog.getByTestId('variant-group').last();
  await group.getByLabel('Group name (e.g. Size)').fill(name);
  for (const option of options) {
    await group.getByLabel('Add option').fill(option);
    await group.getByLabel('Add option').press('Enter');
  }
}

test('a product with two variant groups made through the form, its label printed and read back', async ({ page, devhost }) => {
  const printer = await startTcpPrinter(randomLoopbackHost(), NETWORK_PORT);
  try {
    await page.goto(devhost.url);
    await expect(page.getByTestId('app-frame')).toBeVisible();
    await seedShop(page, { settings: { name: 'Toko Baju', locale: 'en', printerConfig: networkPrinterConfig(printer.host) }, admin: ADMIN, products: [] });
    await page.reload();
    await loginByPin(page, ADMIN.pin);
    await openView(page, 'Inventory', 'inventory');
    await expect(page.getByText('No products yet')).toBeVisible();

    await page.getByRole('button', { name: 'Add Product' }).click();
    const dialog = page.getByRole('dialog', { name: 'Add Product' });
    await dialog.getByLabel('Product Name *').fill('Kaos Polos');
    await dialog.getByLabel('Price *').fill('75000');
    await dialog.getByLabel('Stock *').fill('4');
    await dialog.getByRole('tab', { name: 'Variants' }).click();
    await dialog.getByRole('switch', { name: 'Has Variant' }).check();
    await addGroup(dialog, 'Size', ['S', 'M']);
    await addGroup(dialog, 'Colour', ['Navy Blue', 'White']);
    await expect(dialog.getByTestId(/^sku-row-/)).toHaveCount(4);
    await dialog.getByLabel('Barcode M - Navy Blue').fill('8991234567891');
    await dialog.getByTestId('sku-row-m_navy_blue').getByRole('button', { name: 'Print Label' }).click();
    await expect(page.getByText('Barcode sent to network printer')).toBeVisible();

    const [job] = await printer.waitForJobs(1);
    const raster = decodeEscPos(job).find((item): item is Extract<EscPosItem, { kind: 'raster' }> => item.kind === 'raster');
    if (!raster) throw new Error('no raster in the label job');
    expect(await zbarRead([raster])).toEqual([['EAN-13:8991234567891']]);

    await dialog.getByRole('button', { name: 'Save Product' }).click();
    await expect(dialog).toBeHidden();
    await expect(page.getByTestId('product-row')).toHaveCount(1);
    await expect(page.getByTestId('product-row')).toContainText('Kaos Polos');

    const products = await dbRows(devhost, 'SELECT id, name, hasVariants FROM base_products');
    expect(products).toEqual([expect.objectContaining({ name: 'Kaos Polos', hasVariants: 1 })]);
    const id = String(products[0].id);
    const skus = await dbRows(devhost, 'SELECT id, variantLabel, barcode, price, stock, isActive FROM product_skus ORDER BY rowid');
    expect(skus).toEqual([
      { id: `${id}_s_navy_blue`, variantLabel: 'S - Navy Blue', barcode: null, price: 75000, stock: 4, isActive: 1 },
      { id: `${id}_s_white`, variantLabel: 'S - White', barcode: null, price: 75000, stock: 4, isActive: 1 },
      { id: `${id}_m_navy_blue`, variantLabel: 'M - Navy Blue', barcode: '8991234567891', price: 75000, stock: 4, isActive: 1 },
      { id: `${id}_m_white`, variantLabel: 'M - White', barcode: null, price: 75000, stock: 4, isActive: 1 },
    ]);
  } finally {
    await printer.close();
  }
});

test('a stock take counted by scanning is applied once', async ({ page, devhost }) => {
  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, {
    settings: { name: 'Toko Kopi', locale: 'en', stockOpnameEnabled: true },
    admin: ADMIN,
    products: [
      simpleProduct({ id: 'P-kopi', name: 'Kopi Bubuk', price: 20000, stock: 10, barcode: '8990001112223' }),
      simpleProduct({ id: 'P-teh', name: 'Teh Celup', price: 8000, stock: 2, barcode: '8990004445556' }),
    ],
  });
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await openView(page, 'Stock Opname', 'stockOpname');

  await page.getByRole('button', { name: 'Start Opname' }).click();
  await expect(page.getByTestId('opname-item')).toHaveCount(2);
  await page.getByRole('button', { name: /Scan Mode/ }).click();
  const field = page.getByLabel('Scan barcode to count +1');
  await expect(field).toBeFocused();
  // A keyboard-wedge scanner types into the focused field and ends with Enter.
  for (let i = 0; i < 7; i += 1) {
    await page.keyboard.type('8990001112223');
    await page.keyboard.press('Enter');
  }
  await page.keyboard.type('8990004445556');
  await page.keyboard.press('Enter');
  await expect(page.getByLabel('Count Kopi Bubuk')).toHaveValue('7');
  await expect(page.getByLabel('Count Teh Celup')).toHaveValue('1');
  await expect(page.getByTestId('opname-strip')).toContainText('Counted 2/2 • With Differences 2');

  await page.getByRole('button', { name: 'Finish Count' }).click();
  await expect(page.getByTestId('session-status')).toHaveText('Count Done');
  await page.getByRole('button', { name: 'Adjust All' }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'OK' }).click();
  await expect(page.getByText('Stock adjusted successfully (2 items)')).toBeVisible();
  await expect(page.getByTestId('session-status')).toHaveText('Stock Adjusted');
  await expect(page.getByRole('button', { name: 'Adjust All' })).toHaveCount(0);

  const stocks = await dbRows(devhost, 'SELECT id, stock FROM product_skus ORDER BY id');
  expect(stocks).toEqual([
    { id: 'P-kopi_default', stock: 7 },
    { id: 'P-teh_default', stock: 1 },
  ]);
  const movements = await dbRows(devhost, 'SELECT skuId, qtyChange, type FROM inventory_movements ORDER BY skuId');
  expect(movements).toEqual([
    { skuId: 'P-kopi_default', qtyChange: -3, type: 'stock_opname' },
    { skuId: 'P-teh_default', qtyChange: -1, type: 'stock_opname' },
  ]);
  const sessions = await dbRows(devhost, 'SELECT status FROM stock_opname_sessions');
  expect(sessions).toEqual([{ status: 'adjusted' }]);

  // After a reload (the session stays logged in) the finished session offers nothing to apply again.
  await page.reload();
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await openView(page, 'Stock Opname', 'stockOpname');
  await page.getByRole('tab', { name: 'History' }).click();
  await expect(page.getByTestId('session-status')).toHaveText('Stock Adjusted');
  await expect(page.getByRole('button', { name: 'Adjust All' })).toHaveCount(0);
});
