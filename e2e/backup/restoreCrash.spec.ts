// A restore cut short by the end of the program: the page and the dev host go away at a point of
// the restore of another shop's document, and the program starts again on the same data folder
// and origin. Every store, in the database file and in the page's own database, must then read
// either as the shop that was there or as the restored shop.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { BrowserContext, Page, Route } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { programEnder, restartDevhost, startDevhost, type Devhost } from '../fixtures/devhost';
import { loadPageStorage, seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import { databaseFile, sqliteRows, type PageStorage } from '../storage/storageHarness';

type StorageWindow = Window & { __morvelStorage: PageStorage };

const ADMIN = { name: 'Pemilik', pin: '1357' };
const OLD_CUSTOMERS = 60;
const NEW_CUSTOMERS = 3_000;

interface KillPoint {
  name: string;
  /** The shell call at which the program ends. */
  matches: (path: string, body: string) => boolean;
  /** Let that call reach the shell first: its work is done, its answer never arrives. */
  passThrough: boolean;
}

const isRestoreBatch = (path: string, body: string) => path.endsWith('/sqlite_batch_exec') && body.includes('restore_journal');

const KILL_POINTS: KillPoint[] = [
  { name: 'right before the shell batch', matches: isRestoreBatch, passThrough: false },
  { name: 'right after the shell batch', matches: isRestoreBatch, passThrough: true },
  { name: 'right after its journal row is removed', matches: (path, body) => path.endsWith('/sqlite_exec') && body.includes('DELETE FROM restore_journal'), passThrough: true },
];

/** The other shop: its settings, customers, users and couriers (a store only the page database holds). */
function otherShop(): string {
  const now = Date.now();
  const customers = Array.from({ length: NEW_CUSTOMERS }, (_, index) => ({ id: `CU-new-${index}`, name: `Pelanggan Baru ${index}`, phone: `0813${String(index).padStart(7, '0')}`, isMember: false, points: 0, createdAt: now }));
  return JSON.stringify({
    app: 'MORVEL POS',
    type: 'full-snapshot',
    dbVersion: 12,
    exportedAt: now,
    payload: {
      settings: [{ id: 'shopSettings', value: { name: 'Toko Baru', hasCompletedFirstRun: true, currency: 'IDR', locale: 'id' } }],
      customers,
      users: [{ id: 'U-new', name: 'Pemilik Baru', role: 'admin', pinHash: 'b'.repeat(64), createdAt: now, updatedAt: now }],
      deliveryDrivers: [{ id: 'DRV-new', name: 'Kurir Baru', whatsapp: '0815', isActive: true, createdAt: now, updatedAt: now }],
    },
  });
}

async function seedOldShop(page: Page): Promise<void> {
  await seedShop(page, { settings: { name: 'Toko Lama' }, admin: ADMIN, products: [simpleProduct({ id: 'P-lama', name: 'Kopi Lama', price: 15_000, stock: 4 })] });
  await page.evaluate(async (count) => {
    const { storage } = (window as unknown as StorageWindow).__morvelStorage;
    for (let index = 0; index < count; index += 1) {
      await storage.saveCustomer({ id: `CU-old-${index}`, name: `Pelanggan Lama ${index}`, phone: `0812${String(index).padStart(7, '0')}`, isMember: true, points: 1, createdAt: 1 });
    }
    await storage.saveDeliveryDriver({ id: 'DRV-old', name: 'Kurir Lama', whatsapp: '0814', isActive: true, createdAt: 1, updatedAt: 1 });
  }, OLD_CUSTOMERS);
}

/** What each store reads after the restart: from the database file and from the page's database. */
async function shopAfterRestart(context: BrowserContext, host: Devhost) {
  const page = await context.newPage();
  await page.goto(host.url);
  // The program is up once it shows its PIN screen: the start-up has settled the restore by then.
  await expect(page.getByTestId('pin-login')).toBeVisible({ timeout: 20_000 });
  const file = databaseFile(host.appDataDir);
  const [settings] = await sqliteRows(file, "SELECT json_extract(value, '$.name') AS name FROM settings WHERE id = 'shopSettings'");
  const customers = await sqliteRows(file, "SELECT substr(id, 1, 7) AS kind, count(*) AS count FROM customers GROUP BY kind");
  const users = await sqliteRows(file, 'SELECT name FROM users ORDER BY name');
  const journal = await sqliteRows(file, 'SELECT * FROM restore_journal');
  await loadPageStorage(page);
  const page_ = await page.evaluate(async () => {
    const { storage } = (window as unknown as StorageWindow).__morvelStorage;
    const drivers = (await storage.getAll<{ name: string }>('deliveryDrivers')).map((driver) => driver.name);
    const kept = await storage.getById('local_backup', 'pending_restore');
    return { drivers, kept: kept !== undefined };
  });
  await page.close();
  return { name: settings?.name, customers, users: users.map((user) => user.name), drivers: page_.drivers, journal, kept: page_.kept };
}

const OLD_SHOP = { name: 'Toko Lama', customers: [{ kind: 'CU-old-', count: OLD_CUSTOMERS }], users: [ADMIN.name], drivers: ['Kurir Lama'] };
const NEW_SHOP = { name: 'Toko Baru', customers: [{ kind: 'CU-new-', count: NEW_CUSTOMERS }], users: ['Pemilik Baru'], drivers: ['Kurir Baru'] };

// One restart after another: a port freed by one test is not handed to another test's host.
test.describe.configure({ mode: 'default' });

for (const point of KILL_POINTS) {
  test(`a restore cut short ${point.name}: the restart reads one whole shop`, async ({ context }) => {
    test.setTimeout(120_000);
    const dataHome = await mkdtemp(join(tmpdir(), 'morvel-restore-crash-'));
    const first = await startDevhost({ dataHome });
    let second: Awaited<ReturnType<typeof startDevhost>> | null = null;
    try {
      const page = await context.newPage();
      await page.goto(first.host.url);
      await expect(page.getByTestId('first-run-wizard')).toBeVisible();
      await seedOldShop(page);

      const program = programEnder(page, first.kill);
      await page.route(/\/ipc\/sqlite_(exec|query|batch_exec)$/, async (route: Route) => {
        const request = route.request();
        if (program.ended() || !point.matches(new URL(request.url()).pathname, request.postData() ?? '')) return route.continue().catch(() => undefined);
        if (point.passThrough) await route.fetch();
        await program.end();
        await route.abort().catch(() => undefined);
      });
      const document = otherShop();
      void page
        .evaluate((text) => (window as unknown as StorageWindow).__morvelStorage.storage.importFullBackup(text), document)
        .catch(() => undefined);
      await expect.poll(() => program.ended(), { timeout: 60_000, intervals: [50] }).toBe(true);

      second = await restartDevhost(dataHome, first.host.port);
      const shop = await shopAfterRestart(context, second.host);
      const whole = point.passThrough ? NEW_SHOP : OLD_SHOP;
      expect({ name: shop.name, customers: shop.customers, users: shop.users, drivers: shop.drivers }).toEqual(whole);
      // Nothing is left for a later start to settle.
      expect(shop.journal).toEqual([]);
      expect(shop.kept).toBe(false);
    } finally {
      await second?.stop();
      await first.stop().catch(() => undefined);
      await rm(dataHome, { recursive: true, force: true });
    }
  });
}
