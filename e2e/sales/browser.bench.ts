// Figures of the product browser on a large catalogue, in Chromium against the dev host: the
// time from a keystroke in the search box to the grid showing the matching products, and from
// the Enter of a keyboard-wedge burst to the new line in the cart; for 1,000 and 20,000
// products (CATALOGUES, comma-separated). Prints the median and the 95th percentile; asserts no time.
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { seedCatalogue, seedShop } from '../mainroad/fixtures/mainroad';
import { loginByPin, SEARCH_BOX } from '../mainroad/fixtures/saleSteps';

const CATALOGUES = (process.env.CATALOGUES ?? '1000,20000').split(',').map(Number);
const ROUNDS = Number(process.env.ROUNDS ?? 30);
const ADMIN = { name: 'Admin Toko', pin: '2468' };

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });

function report(label: string, values: number[]): string {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (p: number) => sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))];
  return `${label}: median ${at(50).toFixed(1)} ms, p95 ${at(95).toFixed(1)} ms (n=${sorted.length})`;
}

/** Types one character into the search box and waits, in the page, for the grid to follow. */
async function keystrokeToGrid(page: Page, text: string, expectedFirst: string): Promise<number> {
  return page.evaluate(
    ({ selector, value, first }) =>
      new Promise<number>((resolve, reject) => {
        const box = document.querySelector<HTMLInputElement>(selector)!;
        const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
        const start = performance.now();
        setter.call(box, value);
        box.dispatchEvent(new Event('input', { bubbles: true }));
        const timeout = setTimeout(() => reject(new Error(`grid did not show ${first}`)), 10_000);
        const check = () => {
          const list = document.querySelector('[data-testid="product-list"]');
          const card = list?.querySelector('[data-testid="product-card"]');
          if (list?.getAttribute('data-pending') === 'false' && card?.textContent?.includes(first)) {
            clearTimeout(timeout);
            resolve(performance.now() - start);
          } else requestAnimationFrame(check);
        };
        check();
      }),
    { selector: SEARCH_BOX, value: text, first: expectedFirst },
  );
}

/** Notes the Enter of a burst and the moment the cart's line count changes. */
async function armScanWatch(page: Page): Promise<void> {
  await page.evaluate(() => {
    const host = window as unknown as { __scan?: { enter: number; line: number; lines: number } };
    const count = () => document.querySelectorAll('[data-testid="cart-column"] [data-testid="cart-line"]').length;
    host.__scan = { enter: 0, line: 0, lines: count() };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Enter') return;
      host.__scan!.enter = performance.now();
      window.removeEventListener('keydown', onKey, true);
    };
    // The window's capture phase runs before the reader's listener on the document.
    window.addEventListener('keydown', onKey, true);
    const observer = new MutationObserver(() => {
      if (count() !== host.__scan!.lines && host.__scan!.line === 0) {
        host.__scan!.line = performance.now();
        observer.disconnect();
      }
    });
    observer.observe(document.querySelector('[data-testid="cart-column"]')!, { childList: true, subtree: true });
  });
}

for (const size of CATALOGUES) {
  test(`product browser with ${size} products`, async ({ page, devhost }) => {
    await page.goto(devhost.url);
    await expect(page.getByTestId('app-frame')).toBeVisible();
    await seedShop(page, { settings: { name: 'Toko Grosir' }, admin: ADMIN, products: [] });
    await seedCatalogue(page, size);
    await page.reload();
    await loginByPin(page, ADMIN.pin);
    await expect(page.getByTestId('product-card').first()).toBeVisible({ timeout: 60_000 });

    const typing: number[] = [];
    for (let round = 0; round < ROUNDS; round += 1) {
      const index = (round * 7919) % size;
      // A name prefix narrowing step by step: "Barang Grosir 1", "Barang Grosir 12", ...
      const target = `Barang Grosir ${index}`;
      typing.push(await keystrokeToGrid(page, target, target));
    }
    await keystrokeToGrid(page, '', 'Barang Grosir');

    const scanning: number[] = [];
    for (let round = 0; round < ROUNDS; round += 1) {
      const code = `BULK${String((round * 104_729) % size).padStart(8, '0')}`;
      await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur?.());
      await armScanWatch(page);
      await page.keyboard.type(code);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => ((window as unknown as { __scan?: { line: number } }).__scan?.line ?? 0) > 0, undefined, { timeout: 10_000 });
      const { enter, line } = await page.evaluate(() => (window as unknown as { __scan: { enter: number; line: number } }).__scan);
      scanning.push(line - enter);
    }

    console.log(`[bench-browser] ${size} products`);
    console.log(`  ${report('keystroke to grid', typing)}`);
    console.log(`  ${report('scan to cart line', scanning)}`);
  });
}
