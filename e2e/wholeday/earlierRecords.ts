// A shop's earlier records for the shop day's benchmark: a large catalogue and many sales of
// the days before today, written into the dev host's database through the page's storage
// module in a browser context of their own, before the day's page opens. The day's own
// profile stays fresh (its first start still goes through the wizard); only the database
// holds the past. Asked for, the rest of a shop's year is written too: customers the sales
// name, deliveries among the sales, finished stock takes and activity-log entries.
import type { Browser, BrowserContext, Page } from '@playwright/test';
import type { Devhost } from '../fixtures/devhost';
import { loadStorage, openStartPage, type PageStorage } from '../storage/storageHarness';

export interface EarlierRecords {
  products: number;
  sales: number;
  /** The shop's time zone: the sales end before the start of today there. */
  timezoneId: string;
  /** The days before today the sales spread over (400 unless given). */
  days?: number;
  /** Customers; every third sale and every delivery names one of them. */
  customers?: number;
  /** Sales, evenly spread among all, that are online orders delivered by a courier of `EARLIER_COURIERS`. */
  deliveries?: number;
  /** Finished stock takes, a month apart, each counting the first `lines` SKUs. */
  stockTakes?: { sessions: number; lines: number };
  /** Activity-log entries over the sales' days. */
  activityLogs?: number;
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
/** The couriers the earlier deliveries name; the couriers' records live in the page's own IndexedDB (`seedCouriers`). */
export const EARLIER_COURIERS = [
  { id: 'D-earlier-0', name: 'Budi Kurir', whatsapp: '6281200000001' },
  { id: 'D-earlier-1', name: 'Sari Antar', whatsapp: '6281200000002' },
  { id: 'D-earlier-2', name: 'Joko Kirim', whatsapp: '6281200000003' },
  { id: 'D-earlier-3', name: 'Rina Ojek', whatsapp: '6281200000004' },
  { id: 'D-earlier-4', name: 'Agus Motor', whatsapp: '6281200000005' },
] as const;

export async function seedEarlierRecords(browser: Browser, devhost: Devhost, records: EarlierRecords): Promise<void> {
  const context = await browser.newContext({ timezoneId: records.timezoneId });
  try {
    const page = await context.newPage();
    await openStartPage(page, devhost.url);
    await loadStorage(page);
    await page.evaluate(
      async ({ products, sales, days, productPrefix, salePrefix }) => {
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

        // Sales of one to five lines from the catalogue over the `days` days before today, the
        // newest a minute before midnight; cash, card and QR, the way the checkout stores them.
        const methods = ['cash', 'card', 'digital'];
        const spacing = Math.floor((days * 86_400_000) / Math.max(1, sales));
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
      { products: records.products, sales: records.sales, days: records.days ?? 400, productPrefix: EARLIER_PRODUCT_PREFIX, salePrefix: EARLIER_SALE_PREFIX },
    );
    if (records.customers || records.deliveries || records.stockTakes || records.activityLogs) await seedShopYear(page, records);
  } finally {
    await context.close();
  }
}

/**
 * The rest of the shop's year, written after the catalogue and the sales: the customers and the
 * sales that name them, the deliveries among the sales, the finished stock takes and the log.
 * Each sale is found by its id and the same timestamps the sales were written with.
 */
async function seedShopYear(page: Page, records: EarlierRecords): Promise<void> {
  await page.evaluate(
    async ({ products, sales, days, customers, deliveries, stockTakes, activityLogs, productPrefix, salePrefix, couriers }) => {
      const bridge = (window as unknown as SeedWindow).AndroidBridge;
      const send = async (statements: { sql: string; params: unknown[] }[]) => {
        const answer = await bridge.sqliteBatchExec(JSON.stringify(statements));
        if (!/"success":true/.test(answer)) throw new Error(`earlier records failed: ${answer.slice(0, 300)}`);
      };
      const sendInBatches = async (count: number, statementOf: (index: number) => { sql: string; params: unknown[] }, batch = 5_000) => {
        for (let start = 0; start < count; start += batch) {
          const statements: { sql: string; params: unknown[] }[] = [];
          for (let index = start; index < Math.min(count, start + batch); index += 1) statements.push(statementOf(index));
          await send(statements);
        }
      };
      const now = new Date();
      const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime();
      const DAY = 86_400_000;
      const customerOf = (index: number) => ({ id: `CU-earlier-${index}`, name: `Pelanggan ${index + 1}`, phone: `0812${String(index).padStart(8, '0')}` });

      await sendInBatches(customers, (index) => {
        const customer = customerOf(index);
        return {
          sql: 'INSERT OR REPLACE INTO customers (id, name, phone, email, address, isMember, points, createdAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)',
          params: [customer.id, customer.name, customer.phone, `pelanggan${index + 1}@contoh.id`, `Jl. Kenanga No. ${index + 1}, Jakarta`, index % 4 === 0 ? 1 : 0, index % 4 === 0 ? 10 * index : 0, midnight - days * DAY],
        };
      });
      // Every third sale names a customer.
      if (customers > 0) {
        await sendInBatches(Math.ceil(sales / 3), (third) => {
          const customer = customerOf((third * 3) % customers);
          return { sql: 'UPDATE transactions SET customerId = ?, customerName = ?, customerPhone = ? WHERE id = ?', params: [customer.id, customer.name, customer.phone, `${salePrefix}${third * 3}`] };
        });
      }

      // Deliveries: online orders brought by a courier, the fee on top of the lines.
      const every = Math.max(1, Math.floor(sales / Math.max(1, deliveries)));
      await sendInBatches(Math.min(deliveries, sales), (delivery) => {
        const fee = 5_000 + 1_000 * (delivery % 11);
        const courier = couriers[delivery % couriers.length];
        const mode = delivery % 4 === 3 ? 'morvel_go' : 'internal';
        const customer = customers > 0 ? customerOf(delivery % customers) : { id: null, name: `Pembeli Online ${delivery + 1}`, phone: `0813${String(delivery).padStart(8, '0')}` };
        return {
          sql:
            "UPDATE transactions SET orderType = 'delivery', source = 'online', onlineOrderRef = ?, onlineDeliveryMode = ?, deliveryFee = ?, total = total + ?, tenderedAmount = tenderedAmount + ?, " +
            "onlineCustomerAddress = ?, onlineCustomerLat = ?, onlineCustomerLng = ?, onlineLocationLabel = ?, onlineCustomerNote = ?, onlineIdentifierType = 'phone', onlineIdentifierValue = ?, " +
            'deliveryDispatchMethod = ?, deliveryDriverName = ?, deliveryDriverPhone = ?, deliveryDispatchedAt = timestamp + 600000, deliveryDispatchBy = ?, customerId = ?, customerName = ?, customerPhone = ? WHERE id = ?',
          params: [
            `WEB-${100_000 + delivery}`, mode, fee, fee, fee,
            `Jl. Melati No. ${(delivery % 200) + 1}, Jakarta`, -6.2 + (delivery % 100) / 1_000, 106.8 + (delivery % 70) / 1_000, delivery % 2 === 0 ? 'Rumah' : 'Kantor', delivery % 5 === 0 ? 'Pagar hijau' : '', customer.phone,
            mode, courier.name, courier.whatsapp, 'Admin Toko', customer.id, customer.name, customer.phone, `${salePrefix}${delivery * every}`,
          ],
        };
      });

      // Finished stock takes a month apart, the newest a week ago; each line counted, a few off.
      if (stockTakes) {
        const lines = Math.min(stockTakes.lines, products);
        for (let session = 0; session < stockTakes.sessions; session += 1) {
          const createdAt = midnight - 7 * DAY - (stockTakes.sessions - 1 - session) * 30 * DAY + 9 * 3_600_000;
          const items = Array.from({ length: lines }, (_, index) => {
            const systemStock = 100 + (index % 400);
            return {
              skuId: `${productPrefix}${index}_default`, productId: `${productPrefix}${index}`, productName: `Barang ${index}`, variantLabel: '',
              barcode: `899${String(index).padStart(10, '0')}`, isActive: true, systemStock,
              actualStock: index % 37 === session % 37 ? systemStock - 1 - (index % 3) : systemStock,
            };
          });
          await send([{
            sql: 'INSERT OR REPLACE INTO stock_opname_sessions (id, status, items, createdAt, completedAt, adjustedAt, createdBy, notes) VALUES (?, ?, ?, ?, ?, NULL, ?, NULL)',
            params: [`SO-earlier-${session}`, 'completed', JSON.stringify(items), createdAt, createdAt + 4 * 3_600_000, 'Admin Toko'],
          }]);
        }
      }

      const actions = ['Login', 'Transaction Completed', 'Product Updated', 'Settings Changed', 'Logout'];
      const logSpacing = Math.floor((days * DAY) / Math.max(1, activityLogs));
      await sendInBatches(activityLogs, (entry) => ({
        sql: 'INSERT OR REPLACE INTO activity_logs (id, timestamp, userId, userName, action, details) VALUES (?, ?, ?, ?, ?, ?)',
        params: [`L-earlier-${entry}`, midnight - 3_600_000 - entry * logSpacing, 'U-earlier', 'Admin Toko', actions[entry % actions.length], `Entri ${entry + 1}`],
      }));
    },
    {
      products: records.products, sales: records.sales, days: records.days ?? 400, customers: records.customers ?? 0, deliveries: records.deliveries ?? 0,
      stockTakes: records.stockTakes ?? null, activityLogs: records.activityLogs ?? 0, productPrefix: EARLIER_PRODUCT_PREFIX, salePrefix: EARLIER_SALE_PREFIX, couriers: EARLIER_COURIERS,
    },
  );
}

/** The couriers of the earlier deliveries, stored in `context`'s own IndexedDB (the only place couriers live). */
export async function seedCouriers(context: BrowserContext, devhost: Devhost): Promise<void> {
  const page = await context.newPage();
  try {
    await openStartPage(page, devhost.url);
    await loadStorage(page);
    await page.evaluate(async (couriers) => {
      const { storage } = (window as unknown as SeedWindow).__morvelStorage;
      const created = Date.now();
      for (const courier of couriers) await storage.saveDeliveryDriver({ ...courier, isActive: true, createdAt: created, updatedAt: created });
    }, EARLIER_COURIERS);
  } finally {
    await page.close();
  }
}
