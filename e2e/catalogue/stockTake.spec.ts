// A stock take of a large shop on the real program: the lines are drawn as they come into view,
// and a count typed at a line far down the list is stored in the database file and shown again
// after a reload.
import { expect, test } from '../fixtures/devhost';
import { dbRows, seedCatalogue, seedShop } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';

const ADMIN = { name: 'Admin Toko', pin: '2468' };
const PRODUCTS = 2_000;
const LAST = `Barang Grosir ${PRODUCTS - 1}`;

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'en-US' });

async function openStockTake(page: import('@playwright/test').Page): Promise<void> {
  await page.getByTestId('sidebar').getByRole('button', { name: 'Stock Opname', exact: true }).click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'stockOpname');
}

test(`a count typed far down a stock take of ${PRODUCTS} items is stored and shown`, async ({ page, devhost }) => {
  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, { settings: { name: 'Toko Grosir', locale: 'en', stockOpnameEnabled: true }, admin: ADMIN, products: [] });
  await seedCatalogue(page, PRODUCTS);
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await openStockTake(page);

  await page.getByRole('button', { name: 'Start Opname' }).click();
  await expect(page.getByTestId('opname-strip')).toContainText(`Counted 0/${PRODUCTS}`);
  await expect(page.getByTestId('opname-item').first()).toContainText('Barang Grosir 0');
  // Only the lines near the view are in the page; the last one comes in with the scroll.
  expect(await page.getByTestId('opname-item').count()).toBeLessThan(100);
  const last = page.getByLabel(`Count ${LAST}`, { exact: true });
  await expect(last).toHaveCount(0);
  await page.getByTestId('main-area').evaluate((main) => main.scrollTo(0, main.scrollHeight));
  await last.fill('7');
  await expect(last).toHaveValue('7');
  await expect(page.getByTestId('opname-strip')).toContainText(`Counted 1/${PRODUCTS} • With Differences 1`);

  const storedCount = async () => {
    const [row] = await dbRows(devhost, "SELECT items FROM stock_opname_sessions WHERE status = 'in_progress'");
    const items = JSON.parse(String(row?.items ?? '[]')) as { skuId: string; actualStock: number | null }[];
    return { lines: items.length, counted: items.filter((item) => item.actualStock !== null).map((item) => [item.skuId, item.actualStock]) };
  };
  await expect.poll(storedCount).toEqual({ lines: PRODUCTS, counted: [[`P-bulk-${PRODUCTS - 1}_default`, 7]] });

  await page.reload();
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await openStockTake(page);
  await page.getByLabel('Search product, variant or barcode...').fill(LAST);
  await expect(page.getByTestId('opname-item')).toHaveCount(1);
  await expect(page.getByLabel(`Count ${LAST}`, { exact: true })).toHaveValue('7');
});
