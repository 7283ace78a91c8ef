// A product import cut short by the end of the program: the page and the dev host go away at a
// point of a 1,200-product import through the inventory's dialog (right after a batch call has
// done its work, before its answer arrives), and the program starts again on the same data. Products of the batches written before stay, but every stored
// product has its SKU, no SKU is left without its product, and the products the file updated
// keep their price tiers.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page, Route } from '@playwright/test';
import { expect, programEnder, restartDevhost, startDevhost, test, type Devhost } from '../fixtures/devhost';
import { dbRows, seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';
import type { PriceTier } from '../../React/storage/types';

const ADMIN = { name: 'Pemilik', pin: '1357' };
const SEEDED = [1, 2, 3].map((n) => simpleProduct({ id: `P-seed-${n}`, name: `Kopi ${n}`, price: 10_000 * n, stock: n, barcode: `SEED${n}` }));
const TIERS: PriceTier[] = SEEDED.flatMap(({ sku }, n) => [
  { id: `TR-${n}-a`, skuId: sku.id, minQty: 5, price: sku.price - 500 },
  { id: `TR-${n}-b`, skuId: sku.id, minQty: 10, price: sku.price - 1_000 },
]);
const NEW_PRODUCTS = 1_200;

// The seeded products first (found by their SKU ids, new stock), then the new ones.
const FILE = [
  'product_name,sku,price,stock,product_barcode',
  ...SEEDED.map(({ product, sku }) => `${product.name},${sku.id},${sku.price},${sku.stock + 40},`),
  ...Array.from({ length: NEW_PRODUCTS }, (_, n) => `Barang ${n},,${1_000 + n},${n % 7},NEW${n}`),
].join('\n');

interface KillPoint {
  /** The program ends at this shell batch call that writes products (1 = the first). */
  call: number;
  /** How many of the new products the batches before the end wrote. */
  newStored: number;
}

// The import writes its products in batches: the updated ones first, then 500 new ones a call.
// The program ends right after a call has done its work, before its answer arrives.
const KILL_POINTS: KillPoint[] = [
  { call: 1, newStored: 0 },
  { call: 2, newStored: 500 },
  { call: 3, newStored: 1_000 },
];

type StorageWindow = Window & { __morvelStorage: { storage: { savePriceTiersForSKU(skuId: string, tiers: PriceTier[]): Promise<void> } } };

/** The product ids a `sqlite_batch_exec` request writes. */
function productIdsWritten(body: string): string[] {
  const { statementsJson } = JSON.parse(body) as { statementsJson: string };
  const statements = JSON.parse(statementsJson) as { sql: string; params: unknown[] }[];
  return statements
    .filter((statement) => /^INSERT OR REPLACE INTO base_products /.test(statement.sql))
    .map((statement) => {
      const columns = statement.sql.slice(statement.sql.indexOf('(') + 1, statement.sql.indexOf(')')).split(',').map((column) => column.trim().replace(/^"|"$/g, ''));
      return String(statement.params[columns.indexOf('id')]);
    });
}

async function openInventory(page: Page, host: Devhost): Promise<void> {
  await page.goto(host.url);
  // A restart resumes the recorded session; a fresh start asks for the PIN.
  await expect(page.getByTestId('app-frame').or(page.getByTestId('pin-login'))).toBeVisible();
  if (await page.getByTestId('pin-login').isVisible()) await loginByPin(page, ADMIN.pin);
  await page.getByTestId('nav-inventory').click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'inventory');
}

// One restart after another: a port freed by one test is not handed to another test's host.
test.describe.configure({ mode: 'default' });
test.use({ viewport: { width: 1280, height: 900 } });

for (const point of KILL_POINTS) {
  test(`the program ends right after product batch call ${point.call} of an import; every stored product has its SKU and tiers`, async ({ context }) => {
    const dataHome = await mkdtemp(join(tmpdir(), 'morvel-import-crash-'));
    const first = await startDevhost({ dataHome });
    let second: Awaited<ReturnType<typeof startDevhost>> | null = null;
    try {
      const page = await context.newPage();
      await page.goto(first.host.url);
      await expect(page.getByTestId('app-frame')).toBeVisible();
      await seedShop(page, { settings: { name: 'Warung Uji', locale: 'en' }, admin: ADMIN, products: SEEDED });
      await page.evaluate(async (tiers) => {
        const { storage } = (window as unknown as StorageWindow).__morvelStorage;
        for (const skuId of new Set(tiers.map((tier) => tier.skuId))) await storage.savePriceTiersForSKU(skuId, tiers.filter((tier) => tier.skuId === skuId));
      }, TIERS);
      await openInventory(page, first.host);
      await page.getByRole('button', { name: 'Import / Export' }).click();
      await page.getByTestId('product-file').setInputFiles({ name: 'katalog.csv', mimeType: 'text/csv', buffer: Buffer.from(FILE, 'utf8') });
      const preview = page.getByRole('dialog', { name: 'Import Preview' });
      await expect(preview.getByTestId('import-counter')).toHaveText([`${NEW_PRODUCTS}New Products`, '3Updated Products', '0Error Rows']);

      let calls = 0;
      const written = new Set<string>();
      const program = programEnder(page, first.kill);
      await page.route(/\/ipc\/sqlite_batch_exec$/, async (route: Route) => {
        const ids = productIdsWritten(route.request().postData() ?? '{}');
        if (program.ended() || ids.length === 0) return route.continue().catch(() => undefined);
        calls += 1;
        if (calls < point.call) {
          await route.continue();
          ids.forEach((id) => written.add(id));
          return;
        }
        await route.fetch();
        ids.forEach((id) => written.add(id));
        await program.end();
        await route.abort().catch(() => undefined);
      });
      await preview.getByRole('button', { name: 'Confirm Import' }).click();
      await expect.poll(() => program.ended(), { timeout: 30_000 }).toBe(true);

      second = await restartDevhost(dataHome, first.host.port);
      const products = (await dbRows(second.host, 'SELECT id FROM base_products')).map((row) => String(row.id));
      const skus = await dbRows(second.host, 'SELECT id, productId, variantKey, stock FROM product_skus');
      const tiers = await dbRows(second.host, 'SELECT id, skuId, minQty, price FROM price_tiers ORDER BY id');

      // The batches written before the end stay, the rest is not there at all.
      const seededIds = SEEDED.map(({ product }) => product.id);
      expect(products.sort()).toEqual([...new Set([...seededIds, ...written])].sort());
      expect(products.filter((id) => !seededIds.includes(id))).toHaveLength(point.newStored);
      // Each product exactly its one default SKU; no SKU without its product.
      expect(skus.map((sku) => `${String(sku.productId)} ${String(sku.id)} ${String(sku.variantKey)}`).sort()).toEqual(products.map((id) => `${id} ${id}_default default`).sort());
      // The updated products carry the file's stock and keep their tiers.
      const stockOf = new Map(skus.map((sku) => [String(sku.id), Number(sku.stock)]));
      expect(SEEDED.map(({ sku }) => stockOf.get(sku.id))).toEqual(SEEDED.map(({ sku }) => sku.stock + 40));
      expect(tiers).toEqual(TIERS.map(({ id, skuId, minQty, price }) => ({ id, skuId, minQty, price })).sort((a, b) => (a.id < b.id ? -1 : 1)));

      // The program starts on that data and lists what is stored.
      const restarted = await context.newPage();
      await openInventory(restarted, second.host);
      await expect(restarted.getByTestId('inventory-subtitle')).toContainText(`${products.length} products`);
    } finally {
      await second?.stop();
      await first.stop();
      await rm(dataHome, { recursive: true, force: true });
    }
  });
}
