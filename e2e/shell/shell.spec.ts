// The screen shell in Chromium against the real shell (the dev host): the first start opens the
// first-run wizard, a set-up device without users goes to the sales frame, a start with users
// to the PIN screen, a PIN logs in, the sidebar switches
// views with the permission checks, and the two screens are pictured at desktop and phone width.
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { markSetUp } from '../fixtures/firstRun';
import { seedUser, shot } from './shellHarness';

const brandCss = (page: Page) => page.evaluate(() => document.getElementById('morvel-brand-css')?.textContent ?? '');

const DESKTOP = { width: 1280, height: 800 };
const PHONE = { width: 390, height: 844 };

test.describe('screen shell through the real shell', () => {
  test('a first start opens the wizard; once set up, the default data go straight to the sales frame', async ({ page, devhost }) => {
    await page.setViewportSize(DESKTOP);
    await page.goto(devhost.url);
    await expect(page.getByTestId('first-run-wizard')).toBeVisible();
    await expect(page.getByTestId('pin-login')).toHaveCount(0);
    await markSetUp(page);
    await page.reload();
    await expect(page.getByTestId('app-frame')).toBeVisible();
    await expect(page.getByTestId('first-run-wizard')).toHaveCount(0);
    await expect(page.getByTestId('pin-login')).toHaveCount(0);
    await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
    await expect(page.getByTestId('nav-login')).toBeVisible();
  });

  test('with users it boots to the PIN screen, a PIN logs in and the sidebar switches views', async ({ page, devhost }) => {
    await page.setViewportSize(DESKTOP);
    await page.goto(devhost.url);
    await expect(page.getByTestId('app-frame')).toBeVisible();
    await seedUser(page, { id: 'U-e2e-owner', name: 'Owner E2E', pin: '2468', role: 'admin' });
    await page.reload();

    const pin = page.getByTestId('pin-login');
    await expect(pin).toBeVisible();
    await expect(pin).toContainText('Selamat Datang');
    await shot(page, 'pin-screen-1280x800');

    // A wrong PIN is refused with the error mark; the right one logs in.
    await page.keyboard.type('1111');
    await page.keyboard.press('Enter');
    await expect(page.getByText('PIN Salah, coba lagi.')).toBeVisible();
    for (const digit of '2468') await page.getByRole('button', { name: digit, exact: true }).click();
    await page.getByRole('button', { name: 'OK', exact: true }).click();

    const frame = page.getByTestId('app-frame');
    await expect(frame).toBeVisible();
    await expect(frame).toHaveAttribute('data-view', 'sales');
    await expect(page.getByTestId('header-user-name')).toHaveText('Owner E2E');
    await expect(page.getByTestId('cart-column')).toBeVisible();
    await shot(page, 'sales-frame-1280x800');

    await page.getByTestId('nav-customers').click();
    await expect(frame).toHaveAttribute('data-view', 'customers');
    await expect(page.getByTestId('customers-view')).toContainText('Member');
    await page.getByTestId('nav-settings').click();
    await expect(frame).toHaveAttribute('data-view', 'settings');
    await page.keyboard.press('Escape');
    await expect(frame).toHaveAttribute('data-view', 'sales');

    // The session survives a reload.
    await page.reload();
    await expect(page.getByTestId('app-frame')).toBeVisible();
    await expect(page.getByTestId('header-user-name')).toHaveText('Owner E2E');

    await page.getByTestId('nav-logout').click();
    await expect(page.getByTestId('pin-login')).toBeVisible();
  });

  test('a staff user without a permissions record is refused the settings', async ({ page, devhost }) => {
    await page.setViewportSize(DESKTOP);
    await page.goto(devhost.url);
    await expect(page.getByTestId('app-frame')).toBeVisible();
    await seedUser(page, { id: 'U-e2e-staff', name: 'Kasir E2E', pin: '1357', role: 'staff' });
    await page.reload();
    await expect(page.getByTestId('pin-login')).toBeVisible();
    await page.keyboard.type('1357');
    await page.keyboard.press('Enter');
    await expect(page.getByTestId('app-frame')).toBeVisible();

    await expect(page.getByTestId('nav-settings')).toHaveCount(0);
    await expect(page.getByTestId('nav-inventory')).toBeVisible();
    await page.keyboard.press('Control+0');
    const denied = page.getByRole('alertdialog');
    await expect(denied).toContainText('Akses Ditolak');
    await expect(denied).toContainText('Pengaturan');
    await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
  });

  test('the PIN screen and the sales frame under 640 px wide', async ({ page, devhost }) => {
    await page.setViewportSize(PHONE);
    await page.goto(devhost.url);
    await expect(page.getByTestId('app-frame')).toBeVisible();
    await seedUser(page, { id: 'U-e2e-owner', name: 'Owner E2E', pin: '2468', role: 'admin' });
    await page.reload();
    await expect(page.getByTestId('pin-login')).toBeVisible();
    await shot(page, 'pin-screen-390x844');

    await page.keyboard.type('2468');
    await page.keyboard.press('Enter');
    await expect(page.getByTestId('app-frame')).toBeVisible();
    // Phone layout: no sidebar column, the bottom cart bar instead of the cart column.
    await expect(page.getByTestId('sidebar')).toHaveCount(0);
    await expect(page.getByTestId('cart-column')).toHaveCount(0);
    await expect(page.getByTestId('mobile-cart-bar')).toContainText('Kosong');
    await shot(page, 'sales-frame-390x844');

    await page.getByTestId('mobile-cart-bar').click();
    await expect(page.getByTestId('cart-sheet')).toBeVisible();
    // The sheet is full width: its close button at the top left closes it.
    await page.getByTestId('cart-sheet').getByRole('button', { name: 'Tutup' }).click();
    await expect(page.getByTestId('cart-sheet')).toHaveCount(0);

    // The header's menu opens the sidebar drawer; choosing a view closes it.
    await page.getByRole('button', { name: 'Menu' }).click();
    await expect(page.getByTestId('sidebar')).toBeVisible();
    await page.getByTestId('nav-customers').click();
    await expect(page.getByTestId('sidebar')).toHaveCount(0);
    await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'customers');
    await expect(page.getByTestId('mobile-cart-bar')).toHaveCount(0);
  });

  test('dark mode from the header and the brand colour from the settings', async ({ page, devhost }) => {
    await page.setViewportSize(DESKTOP);
    await page.goto(devhost.url);
    await expect(page.getByTestId('app-frame')).toBeVisible();
    await markSetUp(page);
    await page.reload();
    await expect(page.getByTestId('app-frame')).toBeVisible();

    await page.getByTestId('theme-toggle').click();
    await expect(page.locator('html')).toHaveClass(/(^|\s)dark(\s|$)/);
    expect(await page.evaluate(() => getComputedStyle(document.body).backgroundColor)).toBe('rgb(15, 23, 42)');

    await page.evaluate(() => window._posContextVars?.updateSettings({ themeColor: '#16a34a', uiRounded: false }));
    await expect.poll(() => brandCss(page)).toContain('--color-purple-600: hsl(142, 76%, 42%);');
    await expect(page.getByTestId('app-frame')).toHaveClass(/no-rounded/);
    const mark = page.getByTestId('sidebar').locator('.bg-purple-600').first();
    // hsl(142, 76%, 42%) in RGB, and the corners squared.
    await expect(mark).toHaveCSS('background-color', 'rgb(26, 188, 85)');
    await expect(mark).toHaveCSS('border-radius', '0px');
    await shot(page, 'sales-frame-dark-brand-1280x800');

    // Both survive a reload: they are stored settings.
    await page.reload();
    await expect(page.locator('html')).toHaveClass(/(^|\s)dark(\s|$)/);
    await expect.poll(() => brandCss(page)).toContain('hsl(142, 76%');
  });
});
