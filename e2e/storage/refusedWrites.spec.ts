// The real program over the real database file: a removal the shell database refuses is shown
// as a failure and the record stays listed, also after a reload; settings whose stored value
// does not parse are kept while the program runs on defaults, until the owner saves.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { seedShop } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';
import { databaseFile, sqliteRows, sqliteScript } from './storageHarness';

const ADMIN = { name: 'Pemilik', pin: '1357' };

test.use({ viewport: { width: 1280, height: 900 }, locale: 'en-US' });

async function seededShop(page: Page, url: string): Promise<void> {
  await page.goto(url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, { settings: { name: 'Warung Uji', locale: 'en', currency: 'IDR', currencySymbol: 'Rp', taxRate: 11 }, admin: ADMIN, products: [] });
}

async function openPaymentTab(page: Page): Promise<void> {
  await page.getByTestId('nav-settings').click();
  await page.locator('[data-settings-tab="pembayaran"]').click();
}

test('a bank account the shell database will not delete stays listed, and the screen says so', async ({ page, devhost }) => {
  const file = databaseFile(devhost.appDataDir);
  await seededShop(page, devhost.url);
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await openPaymentTab(page);
  const remove = page.getByRole('button', { name: 'Remove BCA' });
  await expect(remove).toBeVisible();

  await sqliteScript(file, "CREATE TRIGGER keep_accounts BEFORE DELETE ON bank_accounts BEGIN SELECT RAISE(ABORT, 'bank accounts are locked'); END;");
  await remove.click();
  await expect(page.getByRole('alert').filter({ hasText: 'Failed: sqliteExec failed: bank accounts are locked' })).toBeVisible();
  await expect(remove).toBeVisible();

  // The session resumes after the reload: the account is listed again from the database file.
  await page.reload();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
  await openPaymentTab(page);
  await expect(page.getByRole('button', { name: 'Remove BCA' })).toBeVisible();
  expect(await sqliteRows(file, "SELECT id FROM bank_accounts WHERE id = 'bca'")).toEqual([{ id: 'bca' }]);
});

test('settings whose stored value does not parse are kept until the owner saves', async ({ page, devhost }) => {
  const file = databaseFile(devhost.appDataDir);
  const broken = '{"name":"Warung Uji","taxRate":11,"currency":"IDR"';
  await seededShop(page, devhost.url);
  await sqliteScript(file, `UPDATE settings SET value = '${broken}' WHERE id = 'shopSettings';`);
  const logged: string[] = [];
  page.on('console', (message) => logged.push(message.text()));

  await page.reload();
  await loginByPin(page, ADMIN.pin);
  expect(await sqliteRows(file, "SELECT value FROM settings WHERE id = 'shopSettings'")).toEqual([{ value: broken }]);
  expect(logged.some((line) => line.startsWith('[getSettings] Stored settings are not readable'))).toBe(true);

  // The defaults run (Indonesian texts, no tax); the owner's save writes them with the change.
  await page.getByTestId('nav-settings').click();
  const name = page.getByLabel('Nama Toko');
  await name.fill('Warung Baru');
  await name.blur();
  const deviceId = readFileSync(join(devhost.appDataDir, 'device_id.txt'), 'utf8').trim();
  await expect
    .poll(async () => {
      const [row] = await sqliteRows(file, "SELECT value FROM settings WHERE id = 'shopSettings'");
      try {
        const stored = JSON.parse(String(row?.value)) as Record<string, unknown>;
        return { name: stored.name, taxRate: stored.taxRate, deviceId: stored.deviceId };
      } catch {
        return row?.value;
      }
    })
    .toEqual({ name: 'Warung Baru', taxRate: 0, deviceId });
});
