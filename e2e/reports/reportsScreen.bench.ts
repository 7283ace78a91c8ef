// Figures of the reports screen with many sales, in Chromium against the dev host: SALES sales
// (default 100,000) of five lines each in the database; from the press of the sidebar's
// Reports entry to the overview showing its figures and charts, and from a period chip to the
// figures of that period. ROUNDS rounds each (default 5). Prints the median and the worst;
// asserts no time.
import type { Page } from '@playwright/test';
import { expect, test } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';
import { ADMIN, seedManySales, seedReportShop } from './reportsSeed';

const SALES = Number(process.env.SALES ?? 100_000);
const ROUNDS = Number(process.env.ROUNDS ?? 5);

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });

function report(label: string, values: number[]): string {
  const sorted = values.map(Math.round).sort((a, b) => a - b);
  return `${label}: median ${sorted[Math.floor(sorted.length / 2)]} ms, worst ${sorted[sorted.length - 1]} ms (n=${sorted.length})`;
}

type Ready = { kind: 'figures' } | { kind: 'chip'; label: string };

/** Milliseconds from a click to the first frame in which the screen is ready, measured in the page. */
async function timeToFrame(page: Page, click: () => Promise<void>, ready: Ready): Promise<number> {
  await page.evaluate((wanted) => {
    const host = window as unknown as { __benchStart?: number; __benchDone?: Promise<number> };
    const isReady = (): boolean => {
      if (wanted.kind === 'chip') return document.querySelector('[aria-pressed="true"]')?.textContent === wanted.label;
      const items = document.querySelector('[data-testid="card-items"]');
      const chart = document.querySelector('[data-testid="chart-revenue"] .recharts-area');
      return !!items && !!chart && (items.textContent ?? '').replace(/\D/g, '') !== '0';
    };
    host.__benchStart = undefined;
    host.__benchDone = new Promise((resolve) => {
      const check = () => {
        if (host.__benchStart !== undefined && isReady()) resolve(performance.now() - host.__benchStart);
        else requestAnimationFrame(check);
      };
      requestAnimationFrame(check);
    });
    document.addEventListener('click', () => (host.__benchStart = performance.now()), { capture: true, once: true });
  }, ready);
  await click();
  return page.evaluate(() => (window as unknown as { __benchDone: Promise<number> }).__benchDone);
}

test(`reports screen with ${SALES} sales`, async ({ page, devhost }) => {
  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedReportShop(page, {}, []);
  await seedManySales(page, SALES);
  const reloaded = Date.now();
  await page.reload();
  // Boot loads every sale into the state before the PIN screen shows.
  await expect(page.getByTestId('pin-login')).toBeVisible({ timeout: 600_000 });
  console.log(`[bench] boot to the PIN screen (${SALES} sales): ${Date.now() - reloaded} ms`);
  await loginByPin(page, ADMIN.pin);

  const opened: number[] = [];
  const period: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    // Away to the sales screen (the brand mark), so that every round opens the reports anew.
    await page.getByTestId('sidebar').getByRole('button', { name: 'Kasir' }).first().click();
    await expect(page.getByTestId('reports-view')).toHaveCount(0);
    opened.push(await timeToFrame(page, () => page.getByTestId('nav-reports').click(), { kind: 'figures' }));
    const chip = round % 2 === 0 ? 'Tahunan' : 'Bulan ini';
    period.push(
      await timeToFrame(
        page,
        () => page.getByRole('group', { name: 'Periode' }).getByRole('button', { name: chip }).click(),
        { kind: 'chip', label: chip },
      ),
    );
  }
  console.log(`[bench] ${report(`open reports (${SALES} sales)`, opened)}`);
  console.log(`[bench] ${report(`period chip (${SALES} sales)`, period)}`);
});
