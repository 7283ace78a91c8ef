// The first start: the wizard opens instead of the PIN screen, makes a new store with its owner,
// and the store opens without the wizard after a reload. A cloud account signs in by the mailed
// link, uploads this device's backup, and a second device restores that store through the wizard
// and keeps one identity: the backup it uploads there is the one its backup tab lists.
import type { Page } from '@playwright/test';
import { callBridge, waitForBridge } from '../fixtures/bridge';
import { startDevhost } from '../fixtures/devhost';
import { expect, STANDIN_BUILD_ORIGIN, test } from '../fixtures/standin';
import { toastShown } from '../fixtures/toast';
import { accountService, openLink, standinAccount } from '../standin/accountService';
import { backupService, standinBackups } from '../standin/backupService';

async function rows(page: Page, sql: string): Promise<Record<string, unknown>[]> {
  const answer = await callBridge(page, 'sqliteQuery', sql, '[]');
  if (!answer.ok) throw new Error(answer.error);
  return (JSON.parse(String(answer.value)) as { rows: Record<string, unknown>[] }).rows;
}

async function pressPin(page: Page, pin: string) {
  const wizard = page.getByTestId('first-run-wizard');
  for (const digit of pin) await wizard.getByRole('button', { name: digit, exact: true }).click();
  await wizard.getByRole('button', { name: 'OK' }).click();
}

async function newStoreThroughWizard(page: Page, pin: string) {
  const wizard = page.getByTestId('first-run-wizard');
  await expect(wizard).toBeVisible();
  await wizard.getByRole('button', { name: /Indonesia/ }).click();
  await wizard.getByRole('button', { name: 'Lanjut' }).click();
  await wizard.getByRole('button', { name: /Buat Toko Baru/ }).click();
  await wizard.getByRole('button', { name: 'Lanjut' }).click();
  await wizard.getByRole('button', { name: /IDR/ }).click();
  await wizard.getByRole('button', { name: 'Lanjut' }).click();
  await pressPin(page, '1234');
  await expect(wizard.getByRole('alert')).toHaveText('PIN tidak boleh berupa angka berurutan');
  await wizard.getByRole('button', { name: 'Kosongkan' }).click();
  await pressPin(page, pin);
  await pressPin(page, pin);
  await expect(wizard.getByText('Toko baru telah dibuat!')).toBeVisible();
  await expect(wizard).toBeHidden({ timeout: 5_000 });
}

test.use({ standinServices: [accountService(), backupService()] });

test('a first start makes a new store through the wizard and then opens it directly', async ({ page, devhost }) => {
  await page.goto(devhost.url);
  await waitForBridge(page);
  await newStoreThroughWizard(page, '2580');
  const [settings] = await rows(page, "SELECT value FROM settings WHERE id = 'shopSettings'");
  expect(JSON.parse(String(settings.value))).toMatchObject({ hasCompletedFirstRun: true, currency: 'IDR', currencySymbol: 'Rp', locale: 'id' });
  const users = await rows(page, 'SELECT name, role, pinHash FROM users');
  expect(users).toEqual([expect.objectContaining({ name: 'Admin', role: 'admin' })]);
  expect(String(users[0].pinHash)).toMatch(/^[0-9a-f]{64}$/);
  await page.reload();
  await waitForBridge(page);
  await expect(page.getByRole('button', { name: /Bayar|Pay/ }).first()).toBeVisible();
  await expect(page.getByTestId('first-run-wizard')).toHaveCount(0);
});

test('signs in by the mailed link, uploads this device backup, and a second device restores the store', async ({ page, browser, devhost, standin }) => {
  test.setTimeout(120_000);
  await page.goto(devhost.url);
  await waitForBridge(page);
  await newStoreThroughWizard(page, '2580');
  await page.getByRole('button', { name: /Pengaturan|Settings/ }).first().click();
  await page.getByRole('button', { name: 'Cloud', exact: true }).click();
  await page.getByRole('button', { name: 'Masuk dengan Email' }).click();
  await page.getByLabel('Email').fill('  Owner@Toko.test ');
  await page.getByRole('button', { name: 'Lanjutkan' }).click();
  await expect(page.getByText(/owner@toko.test/).first()).toBeVisible();
  expect(standinAccount(standin).linksSent.map((link) => link.email)).toEqual(['owner@toko.test']);
  const signedIn = toastShown(page, 'Berhasil masuk ke cloud', 15_000);
  openLink(standin);
  await Promise.all([expect(page.getByTestId('cloud-connected')).toBeVisible({ timeout: 15_000 }), signedIn]);

  await page.getByRole('button', { name: 'Backup', exact: true }).click();
  await page.getByRole('button', { name: 'Backup Sekarang' }).last().click();
  await expect(page.getByTestId('cloud-backup-entry')).toBeVisible({ timeout: 15_000 });
  const backups = standinBackups(standin);
  expect(backups.documents.size).toBe(1);
  const [deviceId] = [...backups.documents.keys()];
  expect(backups.tokens.every((token) => token === `owner@toko.test|SUB-1|${deviceId}`)).toBe(true);

  // A second device of the shop starts for the first time and restores the store.
  const other = await startDevhost();
  const context = await browser.newContext();
  await context.route(`${STANDIN_BUILD_ORIGIN}/**`, (route) => route.continue({ url: standin.origin + route.request().url().slice(STANDIN_BUILD_ORIGIN.length) }));
  const second = await context.newPage();
  try {
    await second.goto(other.host.url);
    await waitForBridge(second);
    const wizard = second.getByTestId('first-run-wizard');
    await wizard.getByRole('button', { name: 'Next' }).click();
    await wizard.getByRole('button', { name: /Restore Store/ }).click();
    await wizard.getByRole('button', { name: 'Next' }).click();
    await wizard.getByLabel('Email').fill('nobody@toko.test');
    await wizard.getByRole('button', { name: 'Restore Store' }).click();
    await expect(wizard.getByRole('alert')).toHaveText('Email not found or not registered');
    await wizard.getByRole('button', { name: 'Try Again' }).click();
    await wizard.getByLabel('Email').fill('owner@toko.test');
    await wizard.getByRole('button', { name: 'Restore Store' }).click();
    await expect(wizard.getByTestId('activation-box')).toBeVisible();
    await wizard.getByRole('button', { name: 'Check Activation' }).click();
    await wizard.getByRole('button', { name: 'Restore' }).first().click();
    await expect(wizard).toBeHidden({ timeout: 20_000 });
    await second.waitForLoadState('load');
    await waitForBridge(second);
    const restored = await rows(second, 'SELECT name, role FROM users');
    expect(restored).toEqual([expect.objectContaining({ name: 'Admin', role: 'admin' })]);
    expect(backups.documents.size).toBe(2);
    await expect(second.getByTestId('first-run-wizard')).toHaveCount(0);

    // One device, one identity: the restored device uploaded its first backup under the shell's
    // id, its backup tab lists that backup, and "Backup Now" replaces it. The reloaded page has
    // taken the restore's hand-over once this key is gone.
    await expect.poll(() => second.evaluate(() => window.localStorage.getItem('morvel_restore_complete')), { timeout: 15_000 }).toBeNull();
    await expect(second.getByTestId('first-run-wizard')).toHaveCount(0);
    const secondId = [...backups.documents.keys()].find((id) => id !== deviceId) ?? '';
    expect(secondId).toMatch(/^WIN-/);
    const [identity] = await rows(second, "SELECT json_extract(value, '$.deviceId') AS id FROM settings WHERE id = 'shopSettings'");
    expect(identity.id).toBe(secondId);
    await second.getByRole('button', { name: /Pengaturan|Settings/ }).first().click();
    await second.getByRole('button', { name: 'Backup', exact: true }).click();
    await expect(second.getByTestId('cloud-backup-entry')).toBeVisible({ timeout: 15_000 });
    const first = backups.documents.get(secondId);
    await Promise.all([
      expect(second.getByText('Backup created successfully')).toBeVisible({ timeout: 15_000 }),
      second.getByRole('button', { name: 'Backup Now' }).click(),
    ]);
    expect(backups.documents.get(secondId)).not.toBe(first);
    expect([...backups.documents.keys()].sort()).toEqual([deviceId, secondId].sort());
    expect(backups.tokens.filter((token) => !token.endsWith(`|${deviceId}`)).every((token) => token === `owner@toko.test|SUB-1|${secondId}`)).toBe(true);
    await expect(second.getByTestId('cloud-backup-entry')).toHaveCount(1);
  } finally {
    await context.close();
    await other.stop();
  }
});
