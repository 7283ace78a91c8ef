// A backup saved as a file and restored in the real program: the file the page hands over, the
// question naming its shop, and every record back in the database file after the reload.
import { readFileSync } from 'node:fs';
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { loadPageStorage, seedShop } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';
import { databaseFile, sqliteRows, type PageStorage } from '../storage/storageHarness';
import type { BaseProduct, ProductSku } from '../../React/storage/types';

const ADMIN = { name: 'Pemilik', pin: '1357' };
const NOW = Date.now();

test.use({ viewport: { width: 1280, height: 900 }, locale: 'en-US' });

const product = { id: 'P-kopi', name: 'Kopi Susu', category: 'Minuman', isActive: true, hasVariants: false, variantGroups: [], createdAt: NOW, updatedAt: NOW } as unknown as BaseProduct;
const sku = { id: 'P-kopi_default', productId: 'P-kopi', variantKey: 'default', variantLabel: '', barcode: '8991', price: 18000, cost: 7000, supplierId: 'self', stock: 10, isActive: true, createdAt: NOW, updatedAt: NOW } as unknown as ProductSku;

type StorageWindow = Window & { __morvelStorage: PageStorage };

/** The sale, shift and cash movement of one day, written through the page's storage. */
async function seedDay(page: Page): Promise<void> {
  await loadPageStorage(page);
  await page.evaluate(async (now) => {
    const { storage } = (window as unknown as StorageWindow).__morvelStorage;
    await storage.saveTransaction({
      id: 'T-1', orderNumber: `ORD-${now}`, timestamp: now, total: 36000, tax: 0, discount: 0, paymentMethod: 'cash', tenderedAmount: 50000, change: 14000, processedBy: 'Pemilik',
      items: [{ skuId: 'P-kopi_default', productId: 'P-kopi', productName: 'Kopi Susu', variantLabel: '', price: 18000, cost: 7000, stock: 10, image_url_1: '', quantity: 2, note: '', activePrice: 18000, discount: 0, discountType: 'nominal', sendToKitchen: false }],
    } as never);
    await storage.saveShift({ id: 'SH-1', cashierId: 'U-1', cashierName: 'Pemilik', status: 'closed', openedAt: now - 3_600_000, closedAt: now, startingCash: 100000 });
    await storage.saveCashMovement({ id: 'CM-1', shiftId: 'SH-1', type: 'paid_in', amount: 5000, note: 'modal', timestamp: now, processedBy: 'Pemilik' });
  }, NOW);
}

async function changeEverything(page: Page): Promise<void> {
  await page.evaluate(async () => {
    const { storage } = (window as unknown as StorageWindow).__morvelStorage;
    await storage.clear('transactions');
    await storage.clear('shifts');
    await storage.clear('cashMovements');
    await storage.saveSettings({ name: 'Toko Lain' });
  });
}

test('a backup saved as a file comes back whole after the data changed', async ({ page, devhost }) => {
  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, { settings: { name: 'Warung Cadangan', locale: 'en', currency: 'IDR', currencySymbol: 'Rp' }, admin: ADMIN, products: [{ product, sku }] });
  await seedDay(page);
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await page.getByTestId('nav-settings').click();
  await page.locator('[data-settings-tab="backup"]').click();
  const panel = page.getByTestId('local-backup-panel');
  await expect(panel).toBeVisible();

  const download = page.waitForEvent('download');
  await panel.getByRole('button', { name: 'Save Backup File' }).click();
  const file = await download;
  expect(file.suggestedFilename()).toMatch(/^warung-cadangan-\d{8}-\d{4}\.morvel$/);
  const path = await file.path();
  const document = JSON.parse(readFileSync(path, 'utf8')) as { app: string; payload: Record<string, { id?: string }[]> };
  expect(document.app).toBe('MORVEL POS');
  expect(document.payload.shifts.map((shift) => shift.id)).toEqual(['SH-1']);
  expect(document.payload.transactions.map((sale) => sale.id)).toEqual(['T-1']);

  const [before] = await sqliteRows(databaseFile(devhost.appDataDir), "SELECT value FROM settings WHERE id = 'shopSettings'");
  const deviceId = (JSON.parse(String(before.value)) as { deviceId: string }).deviceId;
  await loadPageStorage(page);
  await changeEverything(page);
  expect(await sqliteRows(databaseFile(devhost.appDataDir), 'SELECT id FROM transactions')).toEqual([]);

  await panel.getByTestId('backup-file-input').setInputFiles(path);
  await expect(page.getByTestId('restore-named-backup')).toContainText('Warung Cadangan');
  const reloaded = page.waitForEvent('load');
  await page.getByRole('dialog').getByRole('button', { name: 'Restore' }).click();
  await reloaded;
  // The backup's own settings come back with the owner's session, so the shop opens at once.
  await expect(page.getByTestId('app-frame')).toContainText('Warung Cadangan');

  const db = databaseFile(devhost.appDataDir);
  expect(await sqliteRows(db, 'SELECT id FROM transactions')).toEqual([{ id: 'T-1' }]);
  expect(await sqliteRows(db, 'SELECT id FROM shifts')).toEqual([{ id: 'SH-1' }]);
  expect(await sqliteRows(db, 'SELECT id FROM cash_movements')).toEqual([{ id: 'CM-1' }]);
  expect(await sqliteRows(db, 'SELECT id FROM base_products')).toEqual([{ id: 'P-kopi' }]);
  const [after] = await sqliteRows(db, "SELECT value FROM settings WHERE id = 'shopSettings'");
  expect(JSON.parse(String(after.value))).toMatchObject({ name: 'Warung Cadangan', deviceId, hasCompletedFirstRun: true });
});
