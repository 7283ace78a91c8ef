// A completion cut short by the end of the program: the page and the dev host go away at a
// point between the pay key and the completion's later writes, and the program starts again
// on the same data folder (and the same origin, so the page's local storage stays). The
// database file, the stock, the open bills and the cart the restart brings back must agree:
// either the sale is stored with its stock and the bill gone and no cart comes back, or
// nothing changed and the paid-for cart is back to be charged again.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { BrowserContext, Page, Route } from '@playwright/test';
import { programEnder, restartDevhost, startDevhost, type Devhost } from '../fixtures/devhost';
import { dbRows, expect, seedShop, simpleProduct, test } from './fixtures/mainroad';
import { loginByPin, paymentDialog } from './fixtures/saleSteps';
import type { CartLine, Draft } from '../../React/storage/types';

const ADMIN = { name: 'Admin Toko', pin: '2468' };
const KOPI = simpleProduct({ id: 'P-crash-kopi', name: 'Kopi Susu', price: 18_000, stock: 5 });
const ROTI = simpleProduct({ id: 'P-crash-roti', name: 'Roti Bakar', price: 12_000, stock: 10 });

const line = (item: typeof KOPI, quantity: number): CartLine => ({
  skuId: item.sku.id,
  productId: item.product.id,
  productName: item.product.name,
  variantLabel: '',
  price: item.sku.price,
  cost: 0,
  stock: item.sku.stock,
  image_url_1: '',
  quantity,
  note: '',
  activePrice: item.sku.price,
  discount: 0,
  discountType: 'nominal',
});

const BILL: Draft = {
  id: 'D-crash-1',
  timestamp: Date.now(),
  items: [line(KOPI, 2), line(ROTI, 1)],
  name: 'Meja 3',
  manualDiscount: 0,
  manualDiscountType: 'nominal',
  source: 'local',
};

type StorageWindow = Window & { __morvelStorage: { storage: { saveDraft(draft: Draft): Promise<void> } } };

interface KillPoint {
  /** The program ends at this shell SQL call after the pay key (1 = the first). */
  call: number;
  /** Let that call reach the shell first: its work is done, its answer never arrives. */
  passThrough: boolean;
}

// Right before the first call, then right after each of the first six (the state on disk
// between one call and the next).
const KILL_POINTS: KillPoint[] = [{ call: 1, passThrough: false }, ...[1, 2, 3, 4, 5, 6].map((call) => ({ call, passThrough: true }))];

// A completion with fewer calls ends its program this long after the pay key, all writes done.
const LATE_END_MS = 3_000;

const describe = ({ call, passThrough }: KillPoint) =>
  `${passThrough ? 'right after' : 'right before'} shell call ${call} of the payment`;

// One restart after another: a port freed by one test is not handed to another test's host.
test.describe.configure({ mode: 'default' });

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });

async function openApp(context: BrowserContext, host: Devhost): Promise<Page> {
  const page = await context.newPage();
  await page.goto(host.url);
  await expect(page.getByTestId('app-frame').or(page.getByTestId('pin-login'))).toBeVisible();
  if (await page.getByTestId('pin-login').isVisible()) await loginByPin(page, ADMIN.pin);
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
  return page;
}

for (const point of KILL_POINTS) {
  test(`the program ends ${describe(point)}; the restart agrees with the database`, async ({ context }) => {
    const dataHome = await mkdtemp(join(tmpdir(), 'morvel-crash-'));
    const first = await startDevhost({ dataHome });
    let second: Awaited<ReturnType<typeof startDevhost>> | null = null;
    try {
      const page = await context.newPage();
      await page.goto(first.host.url);
      await expect(page.getByTestId('app-frame')).toBeVisible();
      await seedShop(page, { settings: { name: 'Toko Morvel' }, admin: ADMIN, products: [KOPI, ROTI] });
      await page.evaluate((bill) => (window as unknown as StorageWindow).__morvelStorage.storage.saveDraft(bill), BILL);
      await page.reload();
      await loginByPin(page, ADMIN.pin);

      // The table's open bill into the cart, and on to the cash dialog.
      await page.getByTestId('open-bills-button').click();
      await page.getByRole('dialog').getByRole('button', { name: 'Buka Bill' }).click();
      await expect(page.getByTestId('cart-column')).toContainText('48.000');
      await page.keyboard.press('F8');
      await expect(paymentDialog(page)).toContainText(/Uang Pas|Exact Amount/);
      await page.keyboard.type('50000', { delay: 80 });

      let calls = 0;
      const program = programEnder(page, first.kill);
      await page.route(/\/ipc\/sqlite_(exec|query|batch_exec)$/, async (route: Route) => {
        calls += 1;
        if (program.ended() || calls !== point.call) return route.continue().catch(() => undefined);
        if (point.passThrough) await route.fetch();
        await program.end();
        await route.abort().catch(() => undefined);
      });
      await page.keyboard.press('Enter');
      await expect.poll(() => program.ended(), { timeout: LATE_END_MS, intervals: [50] }).toBe(true).catch(program.end);

      second = await restartDevhost(dataHome, first.host.port);
      const restarted = await openApp(context, second.host);

      // Either the whole sale is stored and nothing comes back to charge, or nothing changed
      // and the cart is back to be charged again.
      const sales = await dbRows(second.host, 'SELECT id, total, tenderedAmount FROM transactions');
      const stock = await dbRows(second.host, 'SELECT id, stock FROM product_skus ORDER BY id');
      const bills = await dbRows(second.host, 'SELECT id FROM drafts');
      const cart = restarted.getByTestId('cart-column');
      const stored = sales.length > 0;
      expect(sales).toEqual(stored ? [expect.objectContaining({ total: 48_000, tenderedAmount: 50_000 })] : []);
      expect(stock).toEqual([
        { id: KOPI.sku.id, stock: stored ? 3 : 5 },
        { id: ROTI.sku.id, stock: stored ? 9 : 10 },
      ]);
      expect(bills).toEqual(stored ? [] : [{ id: BILL.id }]);
      if (stored) {
        await expect(restarted.getByTestId('cart-lines').locator('li')).toHaveCount(0);
      } else {
        await expect(cart).toContainText('Kopi Susu');
        await expect(cart).toContainText('Roti Bakar');
        await expect(cart).toContainText('48.000');
      }
      // The open bills the screen lists are the stored ones.
      await restarted.getByTestId('open-bills-button').click();
      const billList = restarted.getByRole('dialog');
      if (stored) await expect(billList).not.toContainText('Meja 3');
      else await expect(billList).toContainText('Meja 3');
    } finally {
      await second?.stop();
      await first.stop();
      await rm(dataHome, { recursive: true, force: true });
    }
  });
}
