// The settings screen in the real program: every switch and field of the shop tab reaching the
// settings row of the database file, the logo turned into a black-and-white PNG by the page's
// canvas, and a new staff user with a hashed PIN (a PIN another user holds refused).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { seedShop } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';
import { databaseFile, sqliteRows } from '../storage/storageHarness';
import { decodePng } from '../../React/test/pngPixels';
import type { ShopSettings } from '../../React/storage/types';

const ADMIN = { name: 'Pemilik', pin: '1357' };

test.use({ viewport: { width: 1280, height: 900 }, locale: 'en-US' });

async function openSettings(page: Page, url: string): Promise<void> {
  await page.goto(url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, { settings: { name: 'Warung Uji', locale: 'en', currency: 'IDR', currencySymbol: 'Rp' }, admin: ADMIN, products: [] });
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await page.getByTestId('nav-settings').click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'settings');
}

const storedSettings = async (dataDir: string): Promise<ShopSettings> => {
  const [row] = await sqliteRows(databaseFile(dataDir), "SELECT value FROM settings WHERE id = 'shopSettings'");
  return JSON.parse(String(row?.value ?? '{}')) as ShopSettings;
};

test('every switch and field of the shop tab reaches the settings row of the database file', async ({ page, devhost }) => {
  await openSettings(page, devhost.url);
  const tab = page.getByTestId('shop-tab');
  const switches: [string, keyof ShopSettings][] = [
    ['Cashier Shift', 'shiftEnabled'],
    ['Supplier Management', 'supplierEnabled'],
    ['Stock Opname', 'stockOpnameEnabled'],
    ['Online Orders', 'onlineOrdersEnabled'],
    ['Delivery', 'deliveryEnabled'],
    ['Restaurant Mode', 'diningEnabled'],
    ['Employee Attendance', 'attendanceEnabled'],
    ['Enable Loyalty Points', 'loyaltyEnabled'],
  ];
  for (const [label] of switches) await tab.getByRole('switch', { name: label }).click();
  await tab.getByLabel('Tax Rate').fill('11');
  await tab.getByLabel('Service Charge').fill('5');
  await tab.getByLabel('Spend per point').fill('10000');
  await tab.getByLabel('Low Stock Alert Threshold').fill('2');
  await tab.getByLabel('Currency').selectOption('JPY');
  await tab.getByLabel('Store Name').fill('Warung Sari');
  await tab.getByLabel('Address').click();
  await tab.getByRole('button', { name: 'Add Shift' }).click();
  await tab.getByLabel('Shift Name (e.g. Morning)').fill('Pagi');

  await expect
    .poll(async () => {
      const stored = await storedSettings(devhost.appDataDir);
      return {
        switches: switches.map(([, key]) => stored[key]),
        taxRate: stored.taxRate,
        serviceChargeRate: stored.serviceChargeRate,
        loyalty: stored.loyaltySettings,
        lowStock: stored.lowStockAlertThreshold,
        currency: [stored.currency, stored.currencySymbol],
        name: stored.name,
        shifts: stored.shifts?.map((shift) => [shift.name, shift.startTime, shift.endTime]),
        areas: stored.diningConfig?.areas.map((area) => area.id),
      };
    })
    .toEqual({
      switches: switches.map(() => true),
      taxRate: 11,
      serviceChargeRate: 5,
      loyalty: { spendingRequirement: 10000, pointsEarned: 0, redeemValue: 0 },
      lowStock: 2,
      currency: ['JPY', '¥'],
      name: 'Warung Sari',
      shifts: [['Pagi', '09:00', '17:00']],
      areas: ['area-main'],
    });

  // Read back after a reload: the screen shows what the file holds.
  await page.reload();
  await page.getByTestId('nav-settings').click();
  for (const [label] of switches) await expect(page.getByTestId('shop-tab').getByRole('switch', { name: label })).toHaveAttribute('aria-checked', 'true');
  await expect(page.getByTestId('shop-tab').getByLabel('Tax Rate')).toHaveValue('11');
  // Restaurant mode brings the table layout tab into the menu.
  await expect(page.locator('[data-settings-tab="tableLayout"]')).toBeVisible();
});

test('a PNG logo is stored at most 512 pixels wide, black and white, transparency kept', async ({ page, devhost }) => {
  await openSettings(page, devhost.url);
  await page.getByTestId('logo-input').setInputFiles(join('React', 'settings', 'toko', '__fixtures__', 'logo-1024x300.png'));
  await expect(page.getByText('Logo saved (black/white PNG)')).toBeVisible();
  const stored = await storedSettings(devhost.appDataDir);
  expect(stored.logo).toMatch(/^data:image\/png;base64,/);
  const logo = decodePng(new Uint8Array(Buffer.from(String(stored.logo).split(',')[1], 'base64')));
  expect([logo.width, logo.height]).toEqual([512, 150]);
  const pixel = (x: number, y: number) => [...logo.data.subarray((y * logo.width + x) * 4, (y * logo.width + x) * 4 + 4)];
  expect(pixel(100, 75)).toEqual([0, 0, 0, 255]);
  expect(pixel(320, 75)).toEqual([255, 255, 255, 255]);
  expect(pixel(450, 75)[3]).toBe(0);
  const source = readFileSync(join('React', 'settings', 'toko', '__fixtures__', 'logo-1024x300.png'));
  expect(stored.logo).not.toContain(source.toString('base64').slice(0, 40));
});

test('a new staff user is stored with the hash of the PIN only, and a PIN another user holds is refused', async ({ page, devhost }) => {
  await openSettings(page, devhost.url);
  await page.locator('[data-settings-tab="user"]').click();
  const tab = page.getByTestId('users-tab');
  const addStaff = async (name: string, pin: string) => {
    const form = tab.getByTestId('new-staff-form');
    if (!(await form.isVisible())) await tab.getByRole('button', { name: '+ New Staff' }).click();
    await form.getByPlaceholder('Staff Name').fill(name);
    await form.getByPlaceholder('PIN (4-6 digits)').fill(pin);
    const exportRight = form.getByRole('switch', { name: 'Export Data' });
    if ((await exportRight.getAttribute('aria-checked')) !== 'true') await exportRight.click();
    await form.getByRole('button', { name: 'Save PIN' }).click();
  };
  await addStaff('Budi', ADMIN.pin);
  await expect(page.getByText('PIN already used by another user')).toBeVisible();
  await addStaff('Budi', '2468');
  await expect(page.getByText('+ New Staff Success')).toBeVisible();

  const rows = await sqliteRows(databaseFile(devhost.appDataDir), 'SELECT name, role, pinHash, permissions FROM users ORDER BY name');
  expect(rows.map((row) => row.name)).toEqual(['Budi', 'Pemilik']);
  const budi = rows[0];
  expect(budi.role).toBe('staff');
  expect(String(budi.pinHash)).toMatch(/^[0-9a-f]{64}$/);
  expect(JSON.stringify(rows)).not.toContain('"2468"');
  expect(JSON.parse(String(budi.permissions))).toMatchObject({ showInSidebarInventory: true, showExportButton: true, canAccessLogs: false, canAccessSettings: false });
  expect(budi.pinHash).not.toBe(rows[1].pinHash);
});
