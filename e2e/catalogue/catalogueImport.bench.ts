// Figures of a large product import in the real program (dev host + Chromium): a CSV of
// BENCH_PRODUCTS products (default 20,000) with three sizes each, chosen in the inventory's
// import dialog, checked, previewed and imported. Prints the check time, the import time and
// the longest time the page's script thread was blocked. Asserts nothing.
import { test } from '../fixtures/devhost';
import { seedShop } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';

const PRODUCTS = Number(process.env.BENCH_PRODUCTS ?? 20_000);
const SIZES = ['S', 'M', 'L'];
const ADMIN = { name: 'Pemilik', pin: '1357' };

function catalogueCsv(): Buffer {
  const lines = ['product_name,sku,variant_barcode,price,variant_price,cost,stock,category,supplier,variant_group,variant_value,is_active,description'];
  for (let index = 0; index < PRODUCTS; index += 1) {
    for (const [position, size] of SIZES.entries()) {
      lines.push(`Kaos Grosir ${index},,BC${index}-${size},,${50_000 + position * 1_000},30000,${index % 50},Kategori ${index % 40},Pemasok ${index % 25},Size,${size},TRUE,"Katun, ${index}"`);
    }
  }
  return Buffer.from(`\uFEFF${lines.join('\n')}`, 'utf8');
}

test('importing a large product file', async ({ page, devhost }) => {
  const file = catalogueCsv();
  await page.goto(devhost.url);
  await page.getByTestId('app-frame').waitFor();
  await seedShop(page, { settings: { name: 'Toko Grosir', locale: 'en' }, admin: ADMIN, products: [] });
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await page.getByTestId('nav-inventory').click();
  await page.getByTestId('app-frame').and(page.locator('[data-view="inventory"]')).waitFor();

  // The script thread's longest stall: a timer that should fire every 10 ms notes its lateness.
  await page.evaluate(() => {
    const host = window as unknown as { __stall: { max: number; reset(): void } };
    let last = performance.now();
    host.__stall = { max: 0, reset: () => ((host.__stall.max = 0), (last = performance.now())) };
    setInterval(() => {
      const now = performance.now();
      host.__stall.max = Math.max(host.__stall.max, now - last - 10);
      last = now;
    }, 10);
  });
  const stall = () => page.evaluate(() => (window as unknown as { __stall: { max: number } }).__stall.max);
  const resetStall = () => page.evaluate(() => (window as unknown as { __stall: { reset(): void } }).__stall.reset());

  /** One import of the file through the dialog: the check's and the import's times and longest blocks. */
  const importOnce = async () => {
    await page.getByRole('button', { name: 'Import / Export' }).click();
    await resetStall();
    const checkStart = Date.now();
    await page.getByTestId('product-file').evaluate((input: HTMLInputElement) => {
      const chosen = new DataTransfer();
      chosen.items.add((window as unknown as { __benchFile: File }).__benchFile);
      input.files = chosen.files;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await page.getByRole('dialog', { name: 'Import Preview' }).waitFor({ timeout: 120_000 });
    const checkMs = Date.now() - checkStart;
    const checkStall = await stall();
    await resetStall();
    const importStart = Date.now();
    await page.getByRole('button', { name: 'Confirm Import' }).click();
    await page.getByTestId('import-notice').waitFor({ timeout: 1_700_000 });
    const importMs = Date.now() - importStart;
    const importStall = await stall();
    const notice = await page.getByTestId('import-notice').textContent();
    await page.getByTestId('import-notice').waitFor({ state: 'detached', timeout: 10_000 });
    return { checkMs, checkStall, importMs, importStall, notice };
  };

  // The file is handed to the page first, so that its transfer is not counted as the page's own work.
  await page.evaluate((text) => ((window as unknown as { __benchFile: File }).__benchFile = new File([text], 'grosir.csv', { type: 'text/csv' })), file.toString('utf8'));
  const first = await importOnce();
  // The same file again: every row now matches its SKU by barcode, so every row is an update.
  const again = await importOnce();

  const rows = PRODUCTS * SIZES.length;
  const figures = (label: string, run: typeof first) => [
    `  ${label}`,
    `    check and preview    ${String(run.checkMs).padStart(8)} ms   longest block ${run.checkStall.toFixed(0).padStart(6)} ms`,
    `    import               ${String(run.importMs).padStart(8)} ms   longest block ${run.importStall.toFixed(0).padStart(6)} ms   (${((run.importMs / rows) * 1000).toFixed(0)} µs a row)`,
    `    result: ${run.notice}`,
  ];
  console.log(
    [
      `catalogue import: ${PRODUCTS} products, ${rows} SKU rows, ${(file.length / 1e6).toFixed(1)} MB`,
      ...figures('new catalogue (every row new)', first),
      ...figures('the same file again (every row an update)', again),
    ].join('\n'),
  );
});
