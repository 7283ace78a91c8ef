// A shop's earlier records for the shop day's benchmark: a large catalogue and many sales of
// the days before today, written into the dev host's database through the page's storage
// module in a browser context of their own, before the day's page opens. The day's own
// profile stays fresh (its first start still goes through the wizard); only the database
// holds the past.
import type { Browser } from '@playwright/test';
import type { Devhost } from '../fixtures/devhost';
import { loadStorage, openStartPage, type PageStorage } from '../storage/storageHarness';

export interface EarlierRecords {
  products: number;
  sales: number;
  /** The shop's time zone: the sales end before the start of today there. */
  timezoneId: string;
}

type SeedWindow = Window & {
  __morvelStorage: PageStorage;
  AndroidBridge: { sqliteBatchExec(statements: string): Promise<string> };
};

/** Ids and names of the earlier records, so that nothing of the day's own can collide with them. */
export const EARLIER_PRODUCT_PREFIX = 'P-earlier-';
export const EARLIER_SALE_PREFIX = 'T-earlier-';
/** The condition on the transactions table that keeps the day's own sales, whatever the shop's past. */
export const DAYS_OWN_SALES = `id NOT LIKE '${EARLIER_SALE_PREFIX}%'`;

export async function seedEarlierRecords(browser: Browser, devhost: Devhost, records: EarlierRecords): Promise<void> {
  const context = await browser.newContext({ timezoneId: records.timezoneId });
  try {
    const page = await context.newPage();
    await openStartPage(page, devhost.url);
    await loadStorage(page);
    await page.evaluate(
      async ({ products, sales, productPrefix, salePrefix }) => {
        const { ensureSqliteReady } = (window as unknown as SeedWindow).__morvelStorage;
        await ensureSqliteReady();
        const bridge = (window as unknown as SeedWindow).AndroidBridge;
        const send = async (statements: { sql: string; params: unknown[] }[]) => {
          const answer = await bridge.sqliteBatchExec(JSON.stringify(statements));
          if (!/"success":true/.test(answer)) throw new Error(`earlier records failed: ${answer.slice(0, 300)}`);
        };
        const now = new Date();
        const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime();
        const categories = Array.from({ length: 20 }, (_, index) => `Rak ${index + 1}`);
        const priceOf = (index: number) => 1_000 * (1 + (index % 50));
        await send(categories.map((name, index) => ({ sql: 'INSERT OR REPLACE INTO categories (id, name) VALUES (?, ?)', params: [`C-earlier-${index}`, name] })));

        // Products with tracked stock, one SKU each with its barcode.
        const BATCH = 5_000;
        for (let start = 0; start < products; start += BATCH) {
          const statements: { sql: string; params: unknown[] }[] = [];
          for (let index = start; index < Math.min(products, start + BATCH); index += 1) {
            const id = `${productPrefix}${index}`;
            const created = midnight - 500 * 86_400_000 + index;
            statements.push({
              sql: 'INSERT OR REPLACE INTO base_products (id, name, category, isActive, isFeature, onlineVisible, isUnlimited, hasVariants, variantGroups, createdAt, updatedAt) VALUES (?, ?, ?, 1, 0, 0, 0, 0, ?, ?, ?)',
              params: [id, `Barang ${index}`, categories[index % categories.length], '[]', created, created],
            });
            statements.push({
              sql: 'INSERT OR REPLACE INTO product_skus (id, productId, variantKey, variantLabel, barcode, price, cost, supplierId, stock, isUnlimited, isActive, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?, ?)',
              params: [`${id}_default`, id, 'default', '', `899${String(index).padStart(10, '0')}`, priceOf(index), priceOf(index) / 2, 'self', 100 + (index % 400), created, created],
            });
          }
          await send(statements);
        }

        // Sales of one to five lines from the catalogue over the 400 days before today, the
        // newest a minute before midnight; cash, card and QR, the way the checkout stores them.
        const methods = ['cash', 'card', 'digital'];
        const spacing = Math.floor((400 * 86_400_000) / Math.max(1, sales));
        for (let start = 0; start < sales; start += BATCH) {
          const statements: { sql: string; params: unknown[] }[] = [];
          for (let index = start; index < Math.min(sales, start + BATCH); index += 1) {
            const timestamp = midnight - 60_000 - index * spacing;
            const items = Array.from({ length: 1 + (index % 5) }, (_, line) => {
              const product = (index * 7 + line * 13) % Math.max(1, products);
              const price = priceOf(product);
              return {
                skuId: `${productPrefix}${product}_default`, productId: `${productPrefix}${product}`, productName: `Barang ${product}`, variantLabel: '',
                price, cost: price / 2, stock: 0, image_url_1: '', quantity: 1 + (line % 3), note: '', activePrice: price, discount: 0, discountType: 'nominal',
              };
            });
            const total = items.reduce((sum, item) => sum + item.price * item.quantity, 0);
            statements.push({
              sql: 'INSERT OR REPLACE INTO transactions (id, orderNumber, timestamp, items, total, tax, serviceCharge, discount, paymentMethod, tenderedAmount, change, processedBy, status, isVoided, orderType, orderSourceId, deliveryFee, createdAt) VALUES (?, ?, ?, ?, ?, 0, 0, 0, ?, ?, 0, ?, ?, 0, ?, ?, 0, ?)',
              params: [`${salePrefix}${index}`, `ORD-${timestamp}`, timestamp, JSON.stringify(items), total, methods[index % methods.length], total, 'Admin', 'completed', 'take_away', 'walk_in', timestamp],
            });
          }
          await send(statements);
        }
      },
      { products: records.products, sales: records.sales, productPrefix: EARLIER_PRODUCT_PREFIX, salePrefix: EARLIER_SALE_PREFIX },
    );
  } finally {
    await context.close();
  }
}
