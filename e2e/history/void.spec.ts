// A void through the whole program, in Chromium against the dev host: the history's void dialog,
// pressed twice, marks the stored sale and gives back its stock and the customer's points once;
// after a reload the sale shows voided, offers no void, and the stock stays as it was.
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { dbRows, loadPageStorage, seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';

const ADMIN = { name: 'Kasir Satu', pin: '1357' };
const KOPI = simpleProduct({ id: 'P-kopi', name: 'Kopi Susu', price: 25_000, stock: 18 });

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });

type StorageWindow = Window & { __morvelStorage: { storage: Record<string, (record: unknown) => Promise<void>> } };

async function openShop(page: Page, url: string): Promise<void> {
  await page.goto(url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, { settings: { name: 'Warung Uji', locale: 'en', loyaltyEnabled: true }, admin: ADMIN, products: [KOPI] });
  await loadPageStorage(page);
  await page.evaluate(async (sku) => {
    const { storage } = (window as unknown as StorageWindow).__morvelStorage;
    await storage.saveCustomer({ id: 'CU-1', name: 'Dewi', phone: '0812', isMember: true, points: 7 });
    await storage.saveTransaction({
      id: 'T-1', orderNumber: 'ORD-1', timestamp: Date.now() - 60_000, total: 50_000, tax: 0, serviceCharge: 0, discount: 0, pointsDiscount: 0,
      paymentMethod: 'cash', tenderedAmount: 50_000, change: 0, processedBy: 'Kasir Satu', customerId: 'CU-1', customerName: 'Dewi',
      pointsEarned: 5, pointsRedeemed: 3, status: 'completed', isVoided: false, voidReason: '', voidedBy: '', voidedAt: null, note: '', deliveryFee: 0,
      items: [{ skuId: sku, productId: 'P-kopi', productName: 'Kopi Susu', variantLabel: '', price: 25_000, activePrice: 25_000, cost: 0, stock: 18, image_url_1: '', quantity: 2, note: '', discount: 0, discountType: 'nominal' }],
    });
  }, KOPI.sku.id);
  await page.reload();
  await loginByPin(page, ADMIN.pin);
}

test('a sale is voided once, with its stock and points given back, and stays voided after a reload', async ({ page, devhost }) => {
  await openShop(page, devhost.url);
  await page.getByTestId('nav-history').click();
  const card = page.getByTestId('history-card').filter({ hasText: 'ORD-1' });
  await card.getByRole('button', { name: 'Void Transaction' }).click();
  const dialog = page.getByRole('dialog', { name: 'Void Transaction' });
  await dialog.getByPlaceholder('Void Reason').fill('wrong order');
  await dialog.getByRole('button', { name: 'Void' }).dblclick();
  await expect(dialog).toHaveCount(0);
  await expect(card.getByText('VOID')).toBeVisible();

  expect(await dbRows(devhost, 'SELECT isVoided, status, voidReason, voidedBy FROM transactions')).toEqual([
    { isVoided: 1, status: 'voided', voidReason: 'wrong order', voidedBy: 'Kasir Satu' },
  ]);
  expect(await dbRows(devhost, 'SELECT stock FROM product_skus')).toEqual([{ stock: 20 }]);
  expect(await dbRows(devhost, 'SELECT points FROM customers')).toEqual([{ points: 5 }]);
  expect(await dbRows(devhost, "SELECT action, details FROM activity_logs WHERE action = 'Void Transaction'")).toEqual([
    { action: 'Void Transaction', details: 'Voided ORD-1: wrong order' },
  ]);

  // The session is resumed by the reload.
  await page.reload();
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await page.getByTestId('nav-history').click();
  const again = page.getByTestId('history-card').filter({ hasText: 'ORD-1' });
  await expect(again.getByText('VOID')).toBeVisible();
  await expect(again.getByRole('button', { name: 'Void Transaction' })).toHaveCount(0);
  expect(await dbRows(devhost, 'SELECT stock FROM product_skus')).toEqual([{ stock: 20 }]);
});

test('the activity log lists the void in red and exports it', async ({ page, devhost }) => {
  await openShop(page, devhost.url);
  await page.getByTestId('nav-history').click();
  await page.getByTestId('history-card').filter({ hasText: 'ORD-1' }).getByRole('button', { name: 'Void Transaction' }).click();
  await page.getByPlaceholder('Void Reason').fill('test');
  await page.getByRole('dialog').getByRole('button', { name: 'Void' }).click();
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await page.getByTestId('nav-logs').click();
  const row = page.getByTestId('log-row').filter({ hasText: 'Voided ORD-1: test' });
  await expect(row.getByText('Void Transaction')).toHaveAttribute('data-colour', 'red');
  const download = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Export' }).click();
  const file = await download;
  expect(file.suggestedFilename()).toMatch(/^activity-logs-\d{4}-\d{2}-\d{2}\.csv$/);
});
