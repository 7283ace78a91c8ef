// The time clock in the real program: attendance switched on with a shift on the settings
// screen, an employee's PIN typed on the keyboard, the clock-in stored in the page's database
// and listed, then the clock-out of the same session.
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { loadPageStorage, seedShop } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';
import type { PageStorage } from '../storage/storageHarness';
import type { AttendanceRecord } from '../../React/storage/types';

const ADMIN = { name: 'Pemilik', pin: '1357' };

test.use({ viewport: { width: 1280, height: 900 }, locale: 'en-US' });

async function attendanceRecords(page: Page): Promise<AttendanceRecord[]> {
  await loadPageStorage(page);
  return page.evaluate(() => (window as Window & { __morvelStorage?: PageStorage }).__morvelStorage!.storage.getAttendanceRecords());
}

test('an employee clocks in and out with their PIN', async ({ page, devhost }) => {
  await page.clock.install({ time: new Date(2026, 11, 15, 9, 20) });
  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, { settings: { name: 'Warung Uji', locale: 'en' }, admin: ADMIN, products: [] });
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await page.getByTestId('nav-settings').click();
  const shop = page.getByTestId('shop-tab');
  await shop.getByRole('switch', { name: 'Employee Attendance' }).click();
  await shop.getByRole('button', { name: 'Add Shift' }).click();
  await shop.getByLabel('Shift Name (e.g. Morning)').fill('Pagi');

  await page.getByTestId('nav-attendance').click();
  await expect(page.getByTestId('attendance-view')).toBeVisible();
  await page.keyboard.type(ADMIN.pin);
  await page.keyboard.press('Enter');
  const dialog = page.getByTestId('attendance-punch-dialog');
  await expect(dialog.getByRole('combobox')).toHaveValue(/^shift-/);
  await dialog.getByRole('button', { name: 'Clock In' }).click();
  await expect(page.getByText('Clock In Successful: Pemilik')).toBeVisible();
  await expect(page.getByTestId('attendance-row')).toContainText('Late 20m');

  const [opened] = await attendanceRecords(page);
  expect(opened).toMatchObject({ userName: 'Pemilik', shiftName: 'Pagi', isLate: true, lateMinutes: 20, dateStr: '2026-12-15' });
  expect(opened.clockOutTime).toBeUndefined();

  await page.clock.setFixedTime(new Date(2026, 11, 15, 17, 40));
  await page.keyboard.type(ADMIN.pin);
  await page.keyboard.press('Enter');
  await dialog.getByRole('button', { name: 'Clock Out' }).click();
  await expect(page.getByText('Clock Out Successful: Pemilik')).toBeVisible();
  const [closed] = await attendanceRecords(page);
  expect(closed).toMatchObject({ id: opened.id, isOvertime: true, overtimeMinutes: 40 });
});
