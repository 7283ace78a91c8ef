// A shop set up the way a newcomer does it: the receipt printer chosen on the printer tab of
// the settings screen (no printer in the stored records beforehand), a test print, then a cash
// sale whose drawer kick and receipt reach that printer.
import { CASH_DRAWER_KICK, dbRows, expect, seedShop, simpleProduct, test } from './fixtures/mainroad';
import { choosePaymentMethod, loginByPin, paymentDialog, pressPayNow } from './fixtures/saleSteps';

const ADMIN = { name: 'Admin Toko', pin: '1357' };
const TEH = simpleProduct({ id: 'P-e2e-teh', name: 'Teh Manis', price: 8_000, stock: 3 });

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });

test('the receipt printer chosen on the printer tab prints the test page and, printing by itself, the sale', async ({ page, devhost, networkPrinter }) => {
  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, { settings: { name: 'Warung Baru' }, admin: ADMIN, products: [TEH] });
  await page.reload();
  await loginByPin(page, ADMIN.pin);

  await page.getByTestId('nav-settings').click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'settings');
  await page.locator('[data-settings-tab="printer"]').click();
  const tab = page.getByTestId('printer-settings-tab');
  await tab.getByRole('switch', { name: 'Aktifkan Printer' }).click();
  await tab.getByLabel('Jenis Koneksi').selectOption('network');
  const address = tab.getByLabel('Alamat IP');
  await address.fill(networkPrinter.host);
  await address.blur();
  await expect
    .poll(async () => {
      const [row] = await dbRows(devhost, "SELECT value FROM settings WHERE id = 'shopSettings'");
      const stored = JSON.parse(String(row?.value ?? '{}')) as { printerConfig?: { enabled?: boolean; interface?: string; address?: string } };
      return stored.printerConfig ?? null;
    })
    .toMatchObject({ enabled: true, interface: 'network', address: networkPrinter.host });

  await tab.getByRole('button', { name: 'Tes Koneksi & Print' }).click();
  // First the reachability check (a connection that sends nothing), then the test page.
  const [check, testPage] = await networkPrinter.waitForJobs(2, 20_000);
  expect(check.length).toBe(0);
  expect(testPage.toString('utf8')).toContain(`Printer: ${networkPrinter.host}\nStatus: Network OK\n`);

  await tab.getByRole('switch', { name: 'Cetak Struk Otomatis' }).click();
  await expect(tab.getByRole('switch', { name: 'Cetak Struk Otomatis' })).toHaveAttribute('aria-checked', 'true');

  // The brand mark at the top of the sidebar leads back to the till.
  await page.getByRole('button', { name: 'Kasir', exact: true }).click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
  await page.getByTestId('main-area').getByRole('button', { name: /Teh Manis/ }).click();
  await choosePaymentMethod(page, /^(Tunai|Cash)$/);
  await pressPayNow(page);
  await paymentDialog(page).getByRole('button', { name: /Uang Pas|Exact Amount/ }).click();

  const jobs = await networkPrinter.waitForJobs(4, 20_000);
  expect(jobs[2]).toEqual(CASH_DRAWER_KICK);
  const receipt = jobs[3].toString('utf8');
  expect(receipt).toContain('Warung Baru');
  expect(receipt).toContain('Teh Manis');
  await expect.poll(async () => dbRows(devhost, 'SELECT total, paymentMethod FROM transactions')).toEqual([{ total: expect.any(Number), paymentMethod: 'cash' }]);
  const [sale] = await dbRows(devhost, 'SELECT orderNumber FROM transactions');
  expect(receipt).toContain(`${sale.orderNumber}`);
});
