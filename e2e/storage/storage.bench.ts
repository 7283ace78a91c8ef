// Figures of the page's storage engine through the real shell (dev host + Chromium):
// first-run preparation, 1,000 single puts, getAll of 10,000 products. Prints, asserts nothing.
import type { Browser } from '@playwright/test';
import { startDevhost, test } from '../fixtures/devhost';
import { loadStorage, openStartPage, type PageStorage } from './storageHarness';

type StorageWindow = { __morvelStorage: PageStorage };

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 5);

function summary(label: string, samples: number[], unit = 'ms'): string {
  const sorted = [...samples].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const fmt = (value: number) => value.toFixed(1).padStart(8);
  return `${label.padEnd(44)} median ${fmt(median)} ${unit}  min ${fmt(sorted[0])}  max ${fmt(sorted[sorted.length - 1])}  (n=${samples.length})`;
}

/** One fresh profile: a new data folder and a new browser context. */
async function withFreshProfile<T>(browser: Browser, body: (page: import('@playwright/test').Page) => Promise<T>): Promise<T> {
  const { host, stop } = await startDevhost();
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await openStartPage(page, host.url);
    await loadStorage(page);
    return await body(page);
  } finally {
    await context.close();
    await stop();
  }
}

test('storage engine through the real shell', async ({ browser }) => {
  const lines: string[] = [];

  const preparation: number[] = [];
  const firstRun: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    const [prepare, defaults] = await withFreshProfile(browser, (page) =>
      page.evaluate(async () => {
        const { storage, ensureSqliteReady } = (window as unknown as StorageWindow).__morvelStorage;
        const start = performance.now();
        await ensureSqliteReady();
        const prepared = performance.now();
        await storage.initializeDefaultData();
        return [prepared - start, performance.now() - prepared];
      }),
    );
    preparation.push(prepare);
    firstRun.push(defaults);
  }
  lines.push(summary('SQLite preparation (schema, upgrades, copy)', preparation));
  lines.push(summary('initializeDefaultData after it', firstRun));

  const puts: number[] = [];
  const bridgeCalls: number[] = [];
  const reads: number[] = [];
  await withFreshProfile(browser, async (page) => {
    for (let round = 0; round < ROUNDS; round += 1) {
      puts.push(
        await page.evaluate(async (round) => {
          const { storage } = (window as unknown as StorageWindow).__morvelStorage;
          await storage.getAll('baseProducts');
          const start = performance.now();
          for (let i = 0; i < 1000; i += 1) {
            await storage.put('baseProducts', {
              id: `bench-${round}-${i}`,
              name: `Product ${i}`,
              category: 'Bench',
              isActive: true,
              hasVariants: false,
              variantGroups: [],
              createdAt: Date.now(),
              updatedAt: Date.now(),
            });
          }
          return performance.now() - start;
        }, round),
      );
    }

    // The shell's own share of a put: the same statement straight through the bridge.
    for (let round = 0; round < ROUNDS; round += 1) {
      bridgeCalls.push(
        await page.evaluate(async (round) => {
          const bridge = (window as unknown as { AndroidBridge: { sqliteExec(sql: string, params: string): Promise<string> } })
            .AndroidBridge;
          const start = performance.now();
          for (let i = 0; i < 1000; i += 1) {
            await bridge.sqliteExec(
              'INSERT OR REPLACE INTO base_products ("id", "name", "category") VALUES (?, ?, ?)',
              JSON.stringify([`raw-${round}-${i}`, `Product ${i}`, 'Bench']),
            );
          }
          return performance.now() - start;
        }, round),
      );
    }

    // 10,000 products in the table (one batch), then whole-table reads.
    await page.evaluate(async () => {
      const { storage } = (window as unknown as StorageWindow).__morvelStorage;
      await storage.clear('baseProducts');
      const bridge = (window as unknown as { AndroidBridge: { sqliteBatchExec(json: string): Promise<string> } }).AndroidBridge;
      const statements = Array.from({ length: 10_000 }, (_, i) => ({
        sql: 'INSERT INTO base_products (id, name, category, description, isActive, variantGroups, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)',
        params: [`p-${i}`, `Product ${i}`, `Category ${i % 20}`, 'A product of the benchmark catalogue', 1, '[]', Date.now(), Date.now()],
      }));
      const answer = JSON.parse(await bridge.sqliteBatchExec(JSON.stringify(statements))) as { success: boolean; error?: string };
      if (!answer.success) throw new Error(answer.error);
    });
    for (let round = 0; round < ROUNDS; round += 1) {
      reads.push(
        await page.evaluate(async () => {
          const { storage } = (window as unknown as StorageWindow).__morvelStorage;
          const start = performance.now();
          const products = await storage.getAll('baseProducts');
          if (products.length !== 10_000) throw new Error(`expected 10000 products, got ${products.length}`);
          return performance.now() - start;
        }),
      );
    }
  });
  lines.push(summary('put of 1,000 products one by one (total)', puts));
  lines.push(summary('  per put', puts.map((total) => total / 1000)));
  lines.push(summary('  per bare sqliteExec of the same insert', bridgeCalls.map((total) => total / 1000)));
  lines.push(summary('getAll of 10,000 products', reads));

  console.log(['', 'storage engine through the dev host (Chromium, real shell):', ...lines, ''].join('\n'));
});
