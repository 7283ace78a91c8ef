// The large shop's figures in Chromium against the dev host (scripts/bench-bigshop): a shop
// with PRODUCTS products and SALES earlier sales in its database file (the shop day's large
// shop, e2e/wholeday/earlierRecords.ts) beside the same shop nearly empty, each step timed on
// the page's clock from its key or pointer press (a start: from the navigation) to the first
// frame that shows its result; beside them the sqlite3 tool's time for the same full reads of
// the same file. Leaves each shop's database file as it was before the steps in BIGSHOP_DIR
// for the window's run, with these figures. Prints, asserts no time.
import { mkdir, rm, stat } from 'node:fs/promises';
import { execFile } from 'node:child_process';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import { test, type Browser, type Page } from '@playwright/test';
import { startDevhost, type Devhost } from '../fixtures/devhost';
import { seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import { databaseFile, openStartPage } from '../storage/storageHarness';
import { seedEarlierRecords } from '../wholeday/earlierRecords';
import { printRun, saveFigures, toolTimes, type RunFigures, type ShopFigures, type StepKey } from './shopFigures.mjs';
import { ADMIN, armScript, countShown, interactionFigures, interactionsSeen, observeInteractions, readAllSales, SHOWN, stepTime, type PageTiming, type SalesRead } from './shopSteps.mjs';

const run = promisify(execFile);
const PRODUCTS = Number(process.env.PRODUCTS ?? 20_000);
const SALES = Number(process.env.SALES ?? 100_000);
const ROUNDS = Number(process.env.ROUNDS ?? 3);
const COUNTS = Math.min(Number(process.env.COUNTS ?? 3), 5);
const BIGSHOP_DIR = resolve(process.env.BIGSHOP_DIR ?? 'e2e/artifacts/bigshop');
/** A step of the large shop may take minutes today; the benchmark measures the wait, it does not fail it. */
const STEP_TIMEOUT = 600_000;

/** The shop's own few products: the empty shop's stock take has a line for each count typed. */
const OWN_PRODUCTS = ['Kopi Susu', 'Teh Manis', 'Roti Bakar', 'Es Jeruk', 'Pisang Goreng'].map((name, index) =>
  simpleProduct({ id: `P-own-${index}`, name, price: 10_000 + 1_000 * index, stock: 100, category: 'Menu' }),
);
const VERSION_KEY_SCRIPT = "window.localStorage.setItem('morvel_app_version', '1.0.0');";

/** The shop both runs use: its settings with the shift and stock-take screens on, an admin and five products. */
async function seedTheShop(browser: Browser, devhost: Devhost): Promise<void> {
  const context = await browser.newContext({ timezoneId: 'Asia/Jakarta' });
  try {
    const page = await context.newPage();
    await openStartPage(page, devhost.url);
    await seedShop(page, {
      settings: { name: 'Toko Besar', taxRate: 0, serviceChargeRate: 0, shiftEnabled: true, stockOpnameEnabled: true },
      admin: ADMIN,
      products: OWN_PRODUCTS,
    });
  } finally {
    await context.close();
  }
}

/** A consistent copy of the database file while the dev host holds it open. */
async function copyDatabase(from: string, to: string): Promise<number> {
  await rm(to, { force: true });
  await run('sqlite3', ['-cmd', '.timeout 5000', from, `.backup '${to}'`]);
  return (await stat(to)).size;
}

async function waitForStep(page: Page, name: string): Promise<number> {
  await page.waitForFunction(`(${stepTime})(${JSON.stringify(name)}) !== null`, undefined, { timeout: STEP_TIMEOUT, polling: 100 });
  return (await page.evaluate(`(${stepTime})(${JSON.stringify(name)})`)) as number;
}

/** Arms the step, takes the action that starts it and waits for the frame that shows it. */
async function timed(page: Page, shown: string, action: () => Promise<void>): Promise<number> {
  const name = `step-${Math.random().toString(36).slice(2)}`;
  await page.evaluate(armScript(name, shown));
  await action();
  return waitForStep(page, name);
}

/** A start of the program: the page reloaded, timed from its navigation to the screen `watch` waits for. */
async function start(page: Page, watch: 'start-pin' | 'start-sales'): Promise<number> {
  await page.reload({ waitUntil: 'commit', timeout: STEP_TIMEOUT });
  return waitForStep(page, watch);
}

async function measureShop(browser: Browser, shop: 'empty' | 'large'): Promise<ShopFigures> {
  const dataHome = join(BIGSHOP_DIR, `devhost-${shop}`);
  await rm(dataHome, { recursive: true, force: true });
  await mkdir(dataHome, { recursive: true });
  const { host: devhost, stop } = await startDevhost({ dataHome });
  const say = (text: string) => console.log(`[bench] ${shop} shop: ${text}`);
  try {
    const seeding = Date.now();
    if (shop === 'large') await seedEarlierRecords(browser, devhost, { products: PRODUCTS, sales: SALES, timezoneId: 'Asia/Jakarta' });
    await seedTheShop(browser, devhost);
    const file = databaseFile(devhost.appDataDir);
    const dbBytes = await copyDatabase(file, join(BIGSHOP_DIR, `${shop}.sqlite3`));
    say(`seeded in ${Math.round((Date.now() - seeding) / 1000)} s, ${(dbBytes / 1048576).toFixed(1)} MiB`);
    const tool = await toolTimes(file);
    say(`sqlite3 -json: ${Object.entries(tool).map(([table, read]) => `${table} ${Math.round(read.ms)} ms`).join(', ')}`);

    const steps: Partial<Record<StepKey, number[]>> = {};
    const note = (key: StepKey, value: number) => {
      (steps[key] ??= []).push(value);
      say(`${key} ${Math.round(value)} ms`);
    };
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });
    try {
      // Every document watches for both start screens from its navigation on.
      await context.addInitScript({ content: `${VERSION_KEY_SCRIPT}\n${armScript('start-pin', SHOWN.pinScreen, true)};\n${armScript('start-sales', SHOWN.salesScreen, true)};` });
      const page = await context.newPage();
      await page.goto(devhost.url, { waitUntil: 'commit' });
      await waitForStep(page, 'start-pin');
      for (let round = 0; round < ROUNDS; round += 1) note('pin', await start(page, 'start-pin'));
      await page.keyboard.type(ADMIN.pin);
      await page.keyboard.press('Enter');
      await page.waitForFunction(`(${SHOWN.salesScreen})()`, undefined, { timeout: STEP_TIMEOUT });
      for (let round = 0; round < ROUNDS; round += 1) note('resumed', await start(page, 'start-sales'));

      await page.evaluate(`(${observeInteractions})()`);
      for (let round = 0; round < ROUNDS; round += 1) {
        note('shiftScreen', await timed(page, SHOWN.noOpenShift, () => page.keyboard.press('Control+8')));
        await page.keyboard.press('Control+1');
        await page.waitForFunction(`!(${SHOWN.noOpenShift})()`, undefined, { timeout: STEP_TIMEOUT });
      }
      await page.keyboard.press('Control+8');
      await page.getByText('Tidak ada shift aktif').waitFor({ timeout: STEP_TIMEOUT });
      await page.getByRole('button', { name: 'Buka Shift' }).first().click();
      const opening = page.getByRole('dialog', { name: 'Buka Shift' });
      await opening.getByRole('button', { name: /100[.,]000/ }).click();
      note('shiftOpened', await timed(page, SHOWN.openShift, () => opening.getByRole('button', { name: 'Buka Shift' }).click()));

      await page.keyboard.press('Control+9');
      await page.waitForFunction(`(${SHOWN.startButton})()`, undefined, { timeout: STEP_TIMEOUT });
      note('linesDrawn', await timed(page, SHOWN.linesDrawn, () => page.getByRole('button', { name: 'Mulai Opname' }).click()));
      for (let line = 1; line <= COUNTS; line += 1) {
        const field = page.locator('input[aria-label^="Hitung "]').nth(line - 1);
        await field.click({ timeout: STEP_TIMEOUT });
        note('countTyped', await timed(page, countShown(line), () => page.keyboard.type('7')));
      }

      // The shortcuts leave a focused field alone: the count field gives the focus back first.
      await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
      note('reports', await timed(page, SHOWN.reportsShown, () => page.keyboard.press('Control+5')));
      const periods = page.getByRole('group', { name: 'Periode' });
      note('allPeriod', await timed(page, SHOWN.allChosen, () => periods.getByRole('button', { name: 'Semua', exact: true }).click()));

      const salesRead = (await page.evaluate(`(${readAllSales})()`)) as SalesRead;
      say(`sqlite_query SELECT * FROM transactions: answer ${Math.round(salesRead.answerMs)} ms, parsed ${Math.round(salesRead.parsedMs)} ms`);
      const interactions = interactionFigures((await page.evaluate(`(${interactionsSeen})()`)) as PageTiming | null);
      return { shop, products: OWN_PRODUCTS.length + (shop === 'large' ? PRODUCTS : 0), sales: shop === 'large' ? SALES : 0, dbBytes, steps, tool, salesRead, interactions };
    } finally {
      await context.close();
    }
  } finally {
    await stop();
    await rm(dataHome, { recursive: true, force: true });
  }
}

test('the large shop beside the empty one', async ({ browser }) => {
  await mkdir(BIGSHOP_DIR, { recursive: true });
  const figures: RunFigures = {};
  figures.empty = await measureShop(browser, 'empty');
  figures.large = await measureShop(browser, 'large');
  await saveFigures(join(BIGSHOP_DIR, 'chromium.json'), figures);
  printRun('Chromium through the dev host', figures, 3);
});
