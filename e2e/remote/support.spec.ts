// The support centre through the whole program against the stand-in's support service: a
// signed-in shop sends a ticket with its account's bearer value, the support team answers, the
// settings menu shows the unread answer, and the thread shows it once opened.
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/standin';
import { seedShop } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';
import { MERCHANT_PREFIX } from '../standin/merchantService';
import { SUPPORT_PREFIX, supportAuthorizationOf, supportDesk, supportService } from '../standin/supportService';

const ADMIN = { name: 'Pemilik Toko', pin: '9753' };
const EMAIL = 'owner@warung.test';
const SUBSCRIBER = '777';

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID', standinServices: [supportService] });

async function openSignedInShop(page: Page, url: string): Promise<void> {
  await page.goto(url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, {
    settings: { name: 'Warung Bantuan', isCloudActive: true, cloudEmail: EMAIL, subscriberId: SUBSCRIBER, deviceId: 'WIN-SUPPORT' },
    admin: ADMIN,
    products: [],
  });
  await page.evaluate(
    ({ email, subscriberId }) => window.localStorage.setItem('mvpos_cloud_config', JSON.stringify({ email, subscriberId })),
    { email: EMAIL, subscriberId: SUBSCRIBER },
  );
  await page.reload();
  await loginByPin(page, ADMIN.pin);
}

test('a support ticket is sent, answered and read', async ({ page, devhost, standin }) => {
  // The account stays active whatever the device check asks.
  standin.on('GET', `${MERCHANT_PREFIX}/merchant/status`, () => ({ body: { status: 'active', subscriber_id: SUBSCRIBER, email: EMAIL } }));
  const desk = supportDesk(standin);
  await openSignedInShop(page, devhost.url);

  await page.getByTestId('nav-settings').click();
  await page.locator('[data-settings-tab="support"]').click();
  await expect(page.getByText('Tidak ada tiket terbuka')).toBeVisible();
  await expect(page.getByText(`#${SUBSCRIBER}`)).toBeVisible();

  await page.getByRole('button', { name: 'Tiket Baru' }).first().click();
  const dialog = page.getByRole('dialog', { name: 'Buat Tiket' });
  await dialog.getByLabel('Pesan *').fill('Printer struk tidak mencetak');
  await dialog.getByRole('button', { name: 'Kirim' }).click();
  await expect(dialog).toHaveCount(0);

  await expect.poll(() => desk.tickets.length).toBe(1);
  expect(desk.sent[0]).toEqual({
    body: { subscriber_id: SUBSCRIBER, message: 'Printer struk tidak mencetak' },
    authorization: supportAuthorizationOf(EMAIL, SUBSCRIBER),
  });
  const row = page.getByTestId('support-ticket-row');
  await expect(row).toHaveCount(1);
  await expect(row).toContainText('Printer struk tidak mencetak');

  // While support has not answered, the thread offers one addition of information.
  await row.click();
  await expect(page.getByText('Menunggu balasan tim support')).toBeVisible();
  await page.getByRole('button', { name: 'Tambah Informasi' }).click();
  const info = page.getByRole('dialog', { name: 'Tambah Informasi' });
  await info.getByRole('textbox').fill('Model printer 58 mm');
  await info.getByRole('button', { name: 'Kirim Informasi' }).click();
  await expect(page.getByText('Informasi ditambahkan')).toBeVisible();
  await expect(page.getByRole('button', { name: 'Tambah Informasi' })).toHaveCount(0);
  await expect(page.getByTestId('support-thread').locator('li')).toHaveCount(2);

  // The support team answers: the list shows it unread and the settings menu carries the badge.
  desk.answer(desk.tickets[0].id, 'Silakan pasang ulang driver printer');
  await page.getByTestId('support-back').click();
  await expect(row).toContainText('1');
  await expect(page.getByTestId('nav-settings-badge')).toHaveText('1');

  await row.click();
  const thread = page.getByTestId('support-thread');
  await expect(thread).toContainText('Silakan pasang ulang driver printer');
  await expect(thread).toContainText('Tim Support');
  await expect(page.getByRole('button', { name: 'Tambah Informasi' })).toHaveCount(0);
  expect(desk.tickets[0].unreadCount).toBe(0);
  for (const request of standin.requests.filter((r) => r.path.startsWith(SUPPORT_PREFIX))) {
    expect(request.headers.authorization).toBe(supportAuthorizationOf(EMAIL, SUBSCRIBER));
  }
});
