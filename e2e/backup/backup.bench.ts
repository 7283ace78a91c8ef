// Figures of a large shop's backup through the real shell (dev host + Chromium): PRODUCTS
// products (default 20,000) and SALES sales (default 100,000) exported as the backup file's
// text, the stores emptied, the text imported back, and the same through the local backup
// record. Prints, asserts nothing.
import { startDevhost, test } from '../fixtures/devhost';
import { loadStorage, openStartPage, type PageStorage } from '../storage/storageHarness';

type StorageWindow = { __morvelStorage: PageStorage };

const PRODUCTS = Number(process.env.PRODUCTS ?? 20_000);
const SALES = Number(process.env.SALES ?? 100_000);

test('a large shop backed up and restored', async ({ browser }) => {
  const { host, stop } = await startDevhost();
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await openStartPage(page, host.url);
    await loadStorage(page);
    const figures = await page.evaluate(
      async ({ products, sales }) => {
        const { storage, ensureSqliteReady } = (window as unknown as StorageWindow).__morvelStorage;
        const bridge = (window as unknown as { AndroidBridge: { sqliteBatchExec(statements: string): Promise<string> } }).AndroidBridge;
        await ensureSqliteReady();
        await storage.initializeDefaultData();
        const now = Date.now();
        const run = async (statements: { sql: string; params: unknown[] }[]) => {
          const answer = await bridge.sqliteBatchExec(JSON.stringify(statements));
          if (!/"success":true/.test(answer)) throw new Error(answer.slice(0, 300));
        };
        let batch: { sql: string; params: unknown[] }[] = [];
        const flush = async () => {
          if (batch.length) await run(batch);
          batch = [];
        };
        for (let i = 0; i < products; i += 1) {
          const id = `P-${i}`;
          batch.push({ sql: 'INSERT INTO base_products (id, name, category, isActive, hasVariants, variantGroups, createdAt, updatedAt) VALUES (?, ?, ?, 1, 0, ?, ?, ?)', params: [id, `Barang ${i}`, 'Grosir', '[]', now, now] });
          batch.push({ sql: 'INSERT INTO product_skus (id, productId, variantKey, variantLabel, barcode, price, cost, supplierId, stock, isActive, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)', params: [`${id}_default`, id, 'default', '', `B${i}`, 10000 + i, 5000, 'self', 50, now, now] });
          if (batch.length >= 2000) await flush();
        }
        for (let i = 0; i < sales; i += 1) {
          const items = JSON.stringify([{ skuId: `P-${i % products}_default`, productId: `P-${i % products}`, productName: `Barang ${i % products}`, variantLabel: '', price: 12000, quantity: 2, discount: 0 }]);
          batch.push({ sql: 'INSERT INTO transactions (id, orderNumber, timestamp, items, total, paymentMethod, processedBy, status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)', params: [`T-${i}`, `ORD-${now - i}`, now - i * 60_000, items, 24000, 'cash', 'Ani', 'completed'] });
          if (batch.length >= 2000) await flush();
        }
        await flush();

        const time = async <T>(work: () => Promise<T>): Promise<[T, number]> => {
          const start = performance.now();
          const result = await work();
          return [result, performance.now() - start];
        };
        const wipe = async () => {
          await storage.clearAllStores();
          await storage.clear('settings');
        };
        const [text, exportMs] = await time(() => storage.exportFullBackup());
        await wipe();
        const [, importMs] = await time(() => storage.importFullBackup(text));
        const restoredSales = (await storage.getAll('transactions')).length;
        const restoredProducts = (await storage.getAll('baseProducts')).length;
        const [, localSaveMs] = await time(() => storage.saveLocalBackup());
        await wipe();
        const [localResult, localRestoreMs] = await time(() => storage.restoreLocalBackup());
        const localSales = (await storage.getAll('transactions')).length;
        return { bytes: text.length, exportMs, importMs, restoredSales, restoredProducts, localSaveMs, localRestoreMs, localOk: localResult.success, localSales };
      },
      { products: PRODUCTS, sales: SALES },
    );
    const line = (label: string, ms: number) => `${label.padEnd(44)} ${(ms / 1000).toFixed(2).padStart(8)} s`;
    console.log(
      [
        `backup of ${PRODUCTS} products and ${SALES} sales (${(figures.bytes / 1048576).toFixed(1)} MB of text)`,
        line('export (exportFullBackup, text)', figures.exportMs),
        line('restore of the text (importFullBackup)', figures.importMs),
        `  restored: ${figures.restoredProducts} products, ${figures.restoredSales} sales`,
        line('local backup record (saveLocalBackup)', figures.localSaveMs),
        line('restore of the local record', figures.localRestoreMs),
        `  restored: ${figures.localOk ? 'ok' : 'FAILED'}, ${figures.localSales} sales`,
      ].join('\n'),
    );
  } finally {
    await context.close();
    await stop();
  }
});
