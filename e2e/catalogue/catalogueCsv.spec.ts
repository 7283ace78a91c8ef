// The catalogue's CSV files in the real program: a spreadsheet's ";" file with a byte-order
// mark imported through the inventory's dialog lands in the database file, and the product
// export the browser downloads reads back as the same catalogue.
import { readFile } from 'node:fs/promises';
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { dbRows, seedShop } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';

const ADMIN = { name: 'Pemilik', pin: '1357' };

test.use({ viewport: { width: 1280, height: 900 } });

async function openInventory(page: Page, url: string): Promise<void> {
  await page.goto(url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, { settings: { name: 'Warung Uji', locale: 'en' }, admin: ADMIN, products: [] });
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await page.getByTestId('nav-inventory').click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'inventory');
}

const FILE = [
  '\uFEFFProduct_Name;Price;Stock;Category;Supplier;Variant_Group;Variant_Value;Variant_Price;Variant_Barcode;Description',
  'Kopi Tubruk;15000;3;Minuman;self;;;;;"Hitam; pekat\r\nPanas"',
  'Kaos;0;2;Pakaian;CV Kain;Size;S;50000;K-S;',
  'Kaos;0;1;pakaian;CV Kain;Size;M;55000;K-M;',
].join('\r\n');

test('a ";" file with a byte-order mark is checked, previewed and imported into the database file', async ({ page, devhost }) => {
  await openInventory(page, devhost.url);
  await page.getByRole('button', { name: 'Import / Export' }).click();
  await page.getByTestId('product-file').setInputFiles({ name: 'katalog.csv', mimeType: 'text/csv', buffer: Buffer.from(FILE, 'utf8') });
  const preview = page.getByRole('dialog', { name: 'Import Preview' });
  await expect(preview.getByTestId('import-counter')).toHaveText(['3New Products', '0Updated Products', '0Error Rows']);
  await preview.getByRole('button', { name: 'Confirm Import' }).click();
  await expect(page.getByTestId('import-notice')).toHaveText('3 New Products, 0 Updated Products');

  const products = await dbRows(devhost, 'SELECT name, category, description, hasVariants FROM base_products ORDER BY name');
  const categories = await dbRows(devhost, 'SELECT id, name FROM categories');
  expect(categories.map((category) => category.name)).toEqual(['Minuman', 'Pakaian']);
  const categoryId = (name: string) => categories.find((category) => category.name === name)?.id;
  expect(products).toEqual([
    { name: 'Kaos', category: categoryId('Pakaian'), description: null, hasVariants: 1 },
    { name: 'Kopi Tubruk', category: categoryId('Minuman'), description: 'Hitam; pekat<br>Panas', hasVariants: 0 },
  ]);
  const skus = await dbRows(devhost, 'SELECT variantKey, variantLabel, barcode, price, stock, supplierId FROM product_skus ORDER BY price');
  const [supplier] = await dbRows(devhost, "SELECT id, name FROM suppliers WHERE id != 'self'");
  expect(supplier.name).toBe('CV Kain');
  expect(skus).toEqual([
    { variantKey: 'default', variantLabel: '', barcode: null, price: 15000, stock: 3, supplierId: 'self' },
    { variantKey: 's', variantLabel: 'S', barcode: 'K-S', price: 50000, stock: 2, supplierId: supplier.id },
    { variantKey: 'm', variantLabel: 'M', barcode: 'K-M', price: 55000, stock: 1, supplierId: supplier.id },
  ]);

  // The export the browser downloads names the same catalogue, and reads back as updates only.
  await page.getByRole('button', { name: 'Import / Export' }).click();
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export Products' }).click()]);
  expect(download.suggestedFilename()).toMatch(/^Morvel_Products_\d{4}-\d\d-\d\d\.csv$/);
  const bytes = await readFile(await download.path());
  expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
  const lines = bytes.toString('utf8').slice(1).split('\n');
  expect(lines.slice(1).map((line) => line.split(',').slice(0, 2).join(','))).toEqual([
    expect.stringMatching(/^Kopi Tubruk,P-.+_default$/),
    expect.stringMatching(/^Kaos,P-.+_s$/),
    expect.stringMatching(/^Kaos,P-.+_m$/),
  ]);
  await page.getByRole('button', { name: 'Import / Export' }).click();
  await page.getByTestId('product-file').setInputFiles({ name: 'kembali.csv', mimeType: 'text/csv', buffer: bytes });
  await expect(page.getByRole('dialog', { name: 'Import Preview' }).getByTestId('import-counter')).toHaveText(['0New Products', '3Updated Products', '0Error Rows']);
});
