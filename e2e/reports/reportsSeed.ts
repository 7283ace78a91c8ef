// The reports scenarios' shop: settings, an admin, three products and their sales written
// through the page's storage module (a few sales one by one, many in batches of SQL).
import type { Page } from '@playwright/test';
import { loadPageStorage, seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import type { PageStorage } from '../storage/pageEntry';
import type { CartLine, Expense, ShopSettings, Transaction } from '../../React/storage/types';

export const ADMIN = { name: 'Admin Toko', pin: '2468' };
export const KOPI = simpleProduct({ id: 'P-kopi', name: 'Kopi Susu', price: 20_000, stock: 100, category: 'Minuman' });
export const ROTI = simpleProduct({ id: 'P-roti', name: 'Roti Bakar', price: 15_000, stock: 100, category: 'Makanan' });
export const TEH = simpleProduct({ id: 'P-teh', name: 'Teh Manis Dingin Segar', price: 5_000, stock: 100, category: 'Minuman' });

type StorageWindow = Window & { __morvelStorage?: PageStorage };

export function line(skuId: string, name: string, price: number, quantity: number, extra: Partial<CartLine> = {}): CartLine {
  return {
    skuId, productId: skuId.replace(/_default$/, ''), productName: name, variantLabel: '', price, cost: 0, stock: 0, image_url_1: '',
    quantity, note: '', activePrice: price, discount: 0, discountType: 'nominal', ...extra,
  };
}

export function sale(id: string, timestamp: number, items: CartLine[], total: number, extra: Partial<Transaction> = {}): Transaction {
  return {
    id, orderNumber: `ORD-${id}`, timestamp, items, total, tax: 0, serviceCharge: 0, discount: 0, pointsDiscount: 0, paymentMethod: 'cash',
    tenderedAmount: total, change: 0, processedBy: ADMIN.name, pointsEarned: 0, pointsRedeemed: 0, status: 'completed', isVoided: false,
    voidReason: '', voidedBy: '', voidedAt: null, note: '', deliveryFee: 0, ...extra,
  };
}

/** The start of today in the page's time zone. */
export function pageMidnight(page: Page): Promise<number> {
  return page.evaluate(() => {
    const now = new Date();
    return new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime();
  });
}

export async function seedReportShop(page: Page, settings: Partial<ShopSettings>, sales: Transaction[], expenses: Expense[] = []): Promise<void> {
  await seedShop(page, { settings: { name: 'Warung Uji', taxRate: 0, ...settings }, admin: ADMIN, products: [KOPI, ROTI, TEH] });
  await loadPageStorage(page);
  await page.evaluate(
    async ({ sales: list, expenses: spent }) => {
      const { storage } = (window as StorageWindow).__morvelStorage!;
      for (const record of list) await storage.saveTransaction(record);
      for (const record of spent) await storage.saveExpense(record);
    },
    { sales, expenses },
  );
}

/** Many sales of five lines each, through batches of INSERT statements. */
export async function seedManySales(page: Page, count: number, now = Date.now()): Promise<void> {
  await loadPageStorage(page);
  await page.evaluate(
    async ({ count: total, now: at }) => {
      const { ensureSqliteReady } = (window as StorageWindow).__morvelStorage!;
      await ensureSqliteReady();
      const bridge = (window as unknown as { AndroidBridge: { sqliteBatchExec(statements: string): Promise<string> } }).AndroidBridge;
      const names = [['P-kopi', 'Kopi Susu', 20_000], ['P-roti', 'Roti Bakar', 15_000], ['P-teh', 'Teh Manis Dingin Segar', 5_000]] as const;
      const types = ['dine_in', 'take_away', 'delivery', ''];
      for (let start = 0; start < total; start += 5_000) {
        const statements: { sql: string; params: unknown[] }[] = [];
        for (let i = start; i < Math.min(total, start + 5_000); i += 1) {
          const items = Array.from({ length: 5 }, (_, k) => {
            const [id, name, price] = names[(i + k) % names.length];
            return { skuId: `${id}_default`, productId: id, productName: name, variantLabel: '', price, cost: price / 2, stock: 0, image_url_1: '', quantity: 1 + (k % 2), note: '', activePrice: price, discount: 0, discountType: 'nominal' };
          });
          const total = items.reduce((sum, item) => sum + item.price * item.quantity, 0);
          // Spread over the last 400 days, newest first by id.
          const timestamp = at - i * 345_600;
          statements.push({
            sql: 'INSERT OR REPLACE INTO transactions (id, orderNumber, timestamp, items, total, paymentMethod, processedBy, status, isVoided, orderType, orderSourceId, deliveryFee, createdAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, ?)',
            params: [`T-bench-${i}`, `ORD-${i}`, timestamp, JSON.stringify(items), total, i % 3 === 0 ? 'card' : 'cash', `Kasir ${i % 4}`, 'completed', types[i % 4], i % 2 ? 'walk_in' : 'gofood', timestamp],
          });
        }
        const answer = await bridge.sqliteBatchExec(JSON.stringify(statements));
        if (!/"success":true/.test(answer)) throw new Error(`bulk sales failed: ${answer.slice(0, 300)}`);
      }
    },
    { count, now },
  );
}
