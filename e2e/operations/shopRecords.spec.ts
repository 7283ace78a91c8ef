// Customers, expenses, capital cash and a cashier shift through the whole program, in Chromium
// against the dev host: a new member attached to a sale from the cart earns its points on the
// stored record; an expense, capital cash and a shift with a paid-out land in the database file
// and the shift's expected cash counts neither the capital nor the earlier sale.
import { mkdir } from 'node:fs/promises';
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { dbRows, seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import { addBySearch, cart, choosePaymentMethod, loginByPin, paymentDialog, pressPayNow } from '../mainroad/fixtures/saleSteps';

const ADMIN = { name: 'Kasir Satu', pin: '1357' };
const KOPI = simpleProduct({ id: 'P-kopi', name: 'Kopi Susu', price: 25_000, stock: 20 });

const SHOT_DIR = 'e2e/artifacts/operations';

async function shot(page: Page, name: string): Promise<void> {
  await mkdir(SHOT_DIR, { recursive: true });
  await page.waitForTimeout(300);
  await page.screenshot({ path: `${SHOT_DIR}/${name}.png` });
}

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });

async function openShop(page: Page, url: string): Promise<void> {
  await page.goto(url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, {
    settings: {
      name: 'Warung Uji',
      taxRate: 0,
      shiftEnabled: true,
      loyaltyEnabled: true,
      loyaltySettings: { spendingRequirement: 10_000, pointsEarned: 1, redeemValue: 100 },
    },
    admin: ADMIN,
    products: [KOPI],
  });
  await page.reload();
  await loginByPin(page, ADMIN.pin);
}

test('customers, expenses, capital cash and a shift are kept and counted', async ({ page, devhost }) => {
  await openShop(page, devhost.url);

  // A new member from the cart, attached to the sale.
  await cart(page).getByRole('button', { name: 'Baru' }).click();
  const form = page.getByRole('dialog', { name: 'Tambah Kustomer' });
  await form.getByLabel('Nama Lengkap').fill('Dewi Lestari');
  await form.getByLabel('Nomor Whatsapp').fill('+62 812-3456');
  await expect(form.getByLabel('Nomor Whatsapp')).toHaveValue('+628123456');
  await form.getByRole('checkbox', { name: 'Member' }).check();
  await form.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByTestId('cart-customer')).toContainText('Dewi Lestari');

  await addBySearch(page, 'kopi', 'Kopi Susu');
  await choosePaymentMethod(page, /^(Tunai|Cash)$/);
  await pressPayNow(page);
  await paymentDialog(page).getByRole('button', { name: /Uang Pas|Exact Amount/ }).click();
  await expect.poll(async () => (await dbRows(devhost, 'SELECT customerId FROM transactions')).length).toBe(1);
  const [stored] = await dbRows(devhost, 'SELECT id, name, phone, isMember, points FROM customers');
  expect(stored).toMatchObject({ name: 'Dewi Lestari', phone: '+628123456', isMember: 1 });
  expect(await dbRows(devhost, 'SELECT customerId, pointsEarned FROM transactions')).toEqual([{ customerId: stored.id, pointsEarned: 2 }]);
  await expect.poll(async () => (await dbRows(devhost, 'SELECT points FROM customers'))[0].points).toBe(2);
  await expect(page.getByText(/Berhasil Terbayar|Payment Successful/)).toBeVisible();
  await page.keyboard.press('Escape');
  await expect(page.getByRole('dialog')).toHaveCount(0);

  // The same phone again is refused with the stored customer named.
  await page.keyboard.press('F4');
  const quick = page.getByRole('dialog', { name: 'Tambah Kustomer' });
  await quick.getByLabel('Nama Lengkap').fill('Dewi Dua');
  await quick.getByLabel('Nomor Whatsapp').fill('+628123456');
  await quick.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByRole('alertdialog', { name: 'Customer sudah terdaftar' })).toContainText('Dewi Lestari (+628123456)');
  await page.getByRole('alertdialog').getByRole('button', { name: 'Batal' }).click();
  await quick.getByRole('button', { name: 'Batal' }).click();
  expect(await dbRows(devhost, 'SELECT COUNT(*) AS n FROM customers')).toEqual([{ n: 1 }]);
  await page.getByTestId('nav-customers').click();
  await expect(page.getByTestId('customer-row')).toContainText('2 PTS');
  await shot(page, 'customers-1280x800');
  await page.getByTestId('sidebar').getByRole('button', { name: 'Kasir' }).first().click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');

  // A quick expense from anywhere, and capital cash on the expenses screen.
  await page.keyboard.press('Control+e');
  const entry = page.getByRole('dialog', { name: 'Catat Pengeluaran' });
  await entry.getByLabel('Jumlah').fill('15000');
  await entry.getByLabel('Catatan').fill('Es batu');
  await entry.getByRole('button', { name: 'Simpan' }).click();
  await expect(entry).toHaveCount(0);
  expect(await dbRows(devhost, 'SELECT amount, note, category, processedBy FROM expenses')).toEqual([
    { amount: 15_000, note: 'Es batu', category: null, processedBy: ADMIN.name },
  ]);
  await page.getByTestId('nav-expenses').click();
  await page.getByRole('button', { name: 'Tambah Modal Uang' }).click();
  const capital = page.getByRole('dialog', { name: 'Tambah Modal Uang' });
  await capital.getByLabel('Nominal Modal').fill('500000');
  await capital.getByLabel('Catatan').fill('Modal awal');
  await capital.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByTestId('card-balance')).toContainText('485.000');
  await shot(page, 'expenses-1280x800');
  expect(await dbRows(devhost, 'SELECT shiftId, type, amount, note FROM cash_movements')).toEqual([
    { shiftId: '', type: 'paid_in', amount: 500_000, note: 'Modal awal' },
  ]);

  // A shift: opened after the sale, a paid-out, closed on the expected cash.
  await page.getByTestId('nav-shift').click();
  await page.getByRole('button', { name: 'Buka Shift' }).click();
  const opening = page.getByRole('dialog', { name: 'Buka Shift' });
  await opening.getByRole('button', { name: /100\.000/ }).click();
  await opening.getByRole('button', { name: 'Buka Shift' }).click();
  await expect(page.getByTestId('open-shift')).toContainText('Kasir Satu');
  await page.getByRole('button', { name: 'Kas Keluar' }).click();
  const out = page.getByRole('dialog', { name: 'Kas Keluar' });
  await out.getByLabel(/^Jumlah/).fill('5000');
  await out.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByTestId('open-shift-strip')).toContainText('95.000');
  await page.getByRole('button', { name: 'Tutup Shift' }).click();
  const closing = page.getByRole('dialog', { name: 'Tutup Shift' });
  await closing.getByLabel(/Kas Aktual/).fill('95000');
  await expect(closing.getByTestId('close-difference')).toContainText('Seimbang');
  await shot(page, 'shift-close-1280x800');
  await closing.getByRole('button', { name: 'Tutup Shift' }).click();
  await expect(page.getByTestId('shift-card')).toContainText('Seimbang');
  await page.getByTestId('shift-card').getByRole('button').click();
  await shot(page, 'shift-history-1280x800');
  expect(await dbRows(devhost, 'SELECT status, startingCash, paidOut, expectedCash, actualCash, difference, transactionCount FROM shifts')).toEqual([
    { status: 'closed', startingCash: 100_000, paidOut: 5_000, expectedCash: 95_000, actualCash: 95_000, difference: 0, transactionCount: 0 },
  ]);
});
