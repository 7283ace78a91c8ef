// The till's main key under a toast, in Chromium: a scan raises a toast at the bottom right,
// over "Bayar Sekarang"; a cashier who pays at once clicks where the toast sits, and the click
// reaches the key. The toast's own close button still takes its clicks.
import { expect, test } from '../fixtures/devhost';
import { seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import { cart, loginByPin, scanWithWedge, SEARCH_BOX } from '../mainroad/fixtures/saleSteps';

const ADMIN = { name: 'Kasir Satu', pin: '1357' };
const KOPI = simpleProduct({ id: 'P-kopi', name: 'Kopi Susu', price: 18_000, stock: 20, barcode: '8991234567890' });

test.use({ viewport: { width: 1280, height: 800 }, locale: 'id-ID' });

interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

function overlap(a: Box, b: Box): Box | null {
  const x = Math.max(a.x, b.x);
  const y = Math.max(a.y, b.y);
  const right = Math.min(a.x + a.width, b.x + b.width);
  const bottom = Math.min(a.y + a.height, b.y + b.height);
  return right > x && bottom > y ? { x, y, width: right - x, height: bottom - y } : null;
}

test('a press on the pay key while a toast covers it reaches the key', async ({ page, devhost }) => {
  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, { settings: { name: 'Warung Uji', taxRate: 0 }, admin: ADMIN, products: [KOPI] });
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await expect(page.locator(SEARCH_BOX)).toBeVisible();

  const payKey = cart(page).getByRole('button', { name: /Bayar Sekarang/ });
  const toast = page.getByRole('status').filter({ hasText: 'ditambahkan ke keranjang' });
  // The toast's own close button still closes it. The toast lasts 1.8 s, so its button is
  // pressed as soon as the scan has raised it, before anything else is looked at.
  await scanWithWedge(page, '8991234567890');
  await toast.getByRole('button', { name: 'Close' }).click();
  await expect(toast).toHaveCount(0);

  await scanWithWedge(page, '8991234567890');
  await expect(toast).toBeVisible();
  await expect(payKey).toBeEnabled();
  // The toast keeps its place over the key: that is the case this test is about.
  const covered = overlap((await toast.boundingBox())!, (await payKey.boundingBox())!);
  expect(covered).not.toBeNull();
  await page.mouse.click(covered!.x + covered!.width / 2, covered!.y + covered!.height / 2);
  await expect(page.getByRole('dialog')).toBeVisible();
});
