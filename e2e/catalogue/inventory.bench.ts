// Figures of the inventory list on a large catalogue, in Chromium against the dev host: the time
// from a keystroke in the search field to the list showing the matching rows, by name and by a
// variant's barcode, with PRODUCTS products of three SKUs each (default 20,000 and 60,000).
// Prints the median and the 95th percentile; asserts no time.
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { loadPageStorage, seedShop } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';

const PRODUCTS = Number(process.env.PRODUCTS ?? 20_000);
const ROUNDS = Number(process.env.ROUNDS ?? 30);
const ADMIN = { name: 'Admin Toko', pin: '2468' };
const SEARCH = 'input[aria-label="Cari nama produk atau barcode..."]';
const SIZES = ['S', 'M', 'L'];

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });

function report(label: string, values: number[]): string {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (p: number) => sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))];
  return `${label}: median ${at(50).toFixed(1)} ms, p95 ${at(95).toFixed(1)} ms (n=${sorted.length})`;
}

/** Products with variants S, M and L, written through one batch statement. */
async function seedVariantCatalogue(page: Page, count: number): Promise<void> {
  await loadPageStorage(page);
  await page.evaluate(
    async ({ count, sizes }) => {
      const bridge = (window as unknown as { AndroidBridge: { sqliteBatchExec(statements: string): Promise<string> } }).AndroidBridge;
      const now = Date.now();
      const groups = JSON.stringify([{ id: 'vg-size', name: 'Size', options: sizes.map((value) => ({ id: `vo-${value}`, value })) }]);
      for (let start = 0; start < count; start += 5_000) {
        const statements: { sql: string; params: unknown[] }[] = [];
        for (let index = start; index < Math.min(count, start + 5_000); index += 1) {
          const id = `P-inv-${index}`;
          statements.push({
            sql: 'INSERT OR REPLACE INTO base_products (id, name, category, isActive, isFeature, onlineVisible, isUnlimited, hasVariants, variantGroups, createdAt, updatedAt) VALUES (?, ?, ?, 1, 0, 1, 0, 1, ?, ?, ?)',
            params: [id, `Barang Grosir ${index}`, 'general', groups, now - index, now],
          });
          for (const size of sizes) {
            statements.push({
              sql: 'INSERT OR REPLACE INTO product_skus (id, productId, variantKey, variantLabel, barcode, price, cost, supplierId, stock, isUnlimited, isActive, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 1, ?, ?)',
              params: [`${id}_${size.toLowerCase()}`, id, size.toLowerCase(), size, `INV${String(index).padStart(6, '0')}${size}`, 10_000, 'self', index % 50, now, now],
            });
          }
        }
        const answer = await bridge.sqliteBatchExec(JSON.stringify(statements));
        if (!/"success":true/.test(answer)) throw new Error(`catalogue seed failed: ${answer.slice(0, 300)}`);
      }
    },
    { count, sizes: SIZES },
  );
}

/** Sets the search text and waits, in the page, for the list to settle on a row holding `expected`. */
async function keystrokeToList(page: Page, text: string, expected: string): Promise<number> {
  return page.evaluate(
    ({ selector, value, first }) =>
      new Promise<number>((resolve, reject) => {
        const box = document.querySelector<HTMLInputElement>(selector)!;
        const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
        const start = performance.now();
        setter.call(box, value);
        box.dispatchEvent(new Event('input', { bubbles: true }));
        const timeout = setTimeout(() => reject(new Error(`list did not show ${first}`)), 10_000);
        const check = () => {
          const list = document.querySelector('[data-testid="product-list"]');
          const row = list?.querySelector('[data-testid="product-row"]');
          if (list?.getAttribute('data-pending') === 'false' && row?.textContent?.includes(first)) {
            clearTimeout(timeout);
            resolve(performance.now() - start);
          } else requestAnimationFrame(check);
        };
        check();
      }),
    { selector: SEARCH, value: text, first: expected },
  );
}

test(`inventory list with ${PRODUCTS} products and ${PRODUCTS * 3} SKUs`, async ({ page, devhost }) => {
  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, { settings: { name: 'Toko Grosir' }, admin: ADMIN, products: [] });
  await seedVariantCatalogue(page, PRODUCTS);
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await page.getByTestId('sidebar').getByRole('button', { name: 'Inventori', exact: true }).click();
  await expect(page.getByTestId('product-row').first()).toBeVisible({ timeout: 120_000 });
  const rendered = await page.getByTestId('product-row').count();

  const byName: number[] = [];
  const byBarcode: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    const index = (round * 7919) % PRODUCTS;
    byName.push(await keystrokeToList(page, `Barang Grosir ${index}`, `Barang Grosir ${index}`));
    byBarcode.push(await keystrokeToList(page, `INV${String(index).padStart(6, '0')}M`, `Barang Grosir ${index}`));
  }
  const clear = await keystrokeToList(page, '', 'Barang Grosir');

  console.log(`[bench-inventory] ${PRODUCTS} products, ${PRODUCTS * SIZES.length} SKUs, ${rendered} rows rendered`);
  console.log(`  ${report('keystroke to list (name)', byName)}`);
  console.log(`  ${report('keystroke to list (barcode)', byBarcode)}`);
  console.log(`  clearing the search: ${clear.toFixed(1)} ms`);
});
