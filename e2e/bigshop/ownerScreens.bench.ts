// The owner's screens with a year of a large shop (scripts/bench-owner-screens), in Chromium
// against the dev host: the reports on "Semua", their transactions, top-products and deliveries
// panels and the way back from each, a sale's invoice from the transactions panel, a category
// drill-down, the stock take's history and the shift screen. Each step is timed on the page's
// clock from its click's (or key's) event time stamp to the first frame that shows its content,
// beside the longest task the page ran meanwhile; in ROUNDS rounds (default 3). A step that does
// not show within STEP_TIMEOUT seconds (default 180) is counted as timed out and the page is
// opened afresh for the next one. Prints, asserts no time.
import { mkdir } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { errors, test, type Browser, type BrowserContext, type Page } from '@playwright/test';
import type { Devhost } from '../fixtures/devhost';
import { printOwnerRun, saveOwnerRun, type GoalKind, type StepFigures, type StepRound } from './ownerFigures';
import {
  backToOverview, closeDialog, detailsButton, firstCategoryRow, firstOrderNumber, historyTab, OWNER_SHOWN, PANELS, shortcut, toOverview, toPanel,
  toSales, toStockTake, waitShown, type PanelKey, type Waits,
} from './ownerNav';
import { openOwnerPage, startOwnerShop, type OwnerShopSize } from './ownerShop';
import { longestTaskOfStep, noteArmed, observeLongTasks } from './ownerSteps.mjs';
import { armScript, stepTime } from './shopSteps.mjs';

const number = (name: string, fallback: number) => Number(process.env[name] ?? fallback);
const SIZE: OwnerShopSize = {
  products: number('PRODUCTS', 20_000),
  sales: number('SALES', 100_000),
  deliveries: number('DELIVERIES', 5_000),
  customers: number('CUSTOMERS', 300),
  stockTakes: number('STOCK_TAKES', 12),
  stockTakeLines: number('STOCK_TAKE_LINES', 20_000),
  activityLogs: number('LOG_ENTRIES', 5_000),
};
const ROUNDS = number('ROUNDS', 3);
const STEP_TIMEOUT = number('STEP_TIMEOUT', 180) * 1000;
/** How long after a step's content showed its long tasks still count (the rest of the screen drawing). */
const SETTLE_MS = number('SETTLE_MS', 1000);
const BIGSHOP_DIR = resolve(process.env.BIGSHOP_DIR ?? 'e2e/artifacts/bigshop');
const WAITS: Waits = { timeout: STEP_TIMEOUT };

interface Step {
  key: string;
  label: string;
  goal: GoalKind;
  /** Brings the page to where the step's press happens. */
  setup: (page: Page) => Promise<void>;
  shown: string;
  /** The press the step is timed from. */
  press: (page: Page) => Promise<void>;
  /** Leaves what the step opened, untimed. */
  after?: (page: Page) => Promise<void>;
}

const panelSteps = (key: PanelKey, name: string): Step[] => [
  {
    key: `${key}Panel`,
    label: `${name} panel ("Detail")`,
    goal: 'panel',
    setup: (page) => toOverview(page, WAITS),
    shown: OWNER_SHOWN.panel(key),
    press: (page) => detailsButton(page, PANELS[key].title).click({ timeout: STEP_TIMEOUT }),
  },
  {
    key: `${key}Back`,
    label: `${name} panel -> overview ("Kembali ke Ikhtisar")`,
    goal: 'panel',
    setup: (page) => toPanel(page, key, WAITS),
    shown: OWNER_SHOWN.overview,
    press: (page) => backToOverview(page).click({ timeout: STEP_TIMEOUT }),
  },
];

const [transactionsPanel, transactionsBack] = panelSteps('transactions', 'transactions');
const STEPS: Step[] = [
  {
    key: 'reports',
    label: 'reports opened on "Semua" (Ctrl+5)',
    goal: 'read',
    setup: (page) => toSales(page, WAITS),
    shown: OWNER_SHOWN.overview,
    press: (page) => shortcut(page, 'Control+5'),
  },
  transactionsPanel,
  {
    key: 'invoice',
    label: "a sale's invoice from the transactions panel",
    goal: 'panel',
    setup: (page) => toPanel(page, 'transactions', WAITS),
    shown: OWNER_SHOWN.invoice,
    press: (page) => firstOrderNumber(page).click({ timeout: STEP_TIMEOUT }),
    after: (page) => closeDialog(page, WAITS),
  },
  transactionsBack,
  ...panelSteps('topProducts', 'top products'),
  ...panelSteps('delivery', 'deliveries'),
  {
    key: 'categoryDrillDown',
    label: 'category drill-down (a category row)',
    goal: 'panel',
    setup: (page) => toOverview(page, WAITS),
    shown: OWNER_SHOWN.categoryDrillDown,
    press: (page) => firstCategoryRow(page).click({ timeout: STEP_TIMEOUT }),
    after: (page) => closeDialog(page, WAITS),
  },
  {
    key: 'stockTakeHistory',
    label: 'stock take: "Riwayat" as soon as it shows',
    goal: 'read',
    setup: (page) => toStockTake(page, WAITS),
    shown: OWNER_SHOWN.stockTakeHistory,
    press: (page) => historyTab(page).click({ timeout: STEP_TIMEOUT }),
  },
  {
    key: 'shiftScreen',
    label: 'shift screen (Ctrl+8), no shift open',
    goal: 'read',
    setup: (page) => toSales(page, WAITS),
    shown: OWNER_SHOWN.noOpenShift,
    press: (page) => shortcut(page, 'Control+8'),
  },
];

const SHIFT_OPEN_STEP: Step = {
  key: 'shiftScreenOpen',
  label: 'shift screen (Ctrl+8), a shift open',
  goal: 'read',
  setup: (page) => toSales(page, WAITS),
  shown: OWNER_SHOWN.openShift,
  press: (page) => shortcut(page, 'Control+8'),
};

/** Opens a shift from the shift screen with a quick amount. */
async function openShift(page: Page): Promise<void> {
  await toSales(page, WAITS);
  await shortcut(page, 'Control+8');
  await waitShown(page, OWNER_SHOWN.noOpenShift, WAITS);
  await page.getByRole('button', { name: 'Buka Shift' }).first().click({ timeout: STEP_TIMEOUT });
  const dialog = page.getByRole('dialog', { name: 'Buka Shift' });
  await dialog.getByRole('button', { name: /100[.,]000/ }).click({ timeout: STEP_TIMEOUT });
  await dialog.getByRole('button', { name: 'Buka Shift' }).click({ timeout: STEP_TIMEOUT });
  await waitShown(page, OWNER_SHOWN.openShift, WAITS);
}

const isTimeout = (error: unknown) => error instanceof errors.TimeoutError;

/** The page the steps run in; opened afresh (a context of its own) after a step timed out. */
class OwnerSession {
  private context: BrowserContext | null = null;
  page: Page | null = null;
  private steps = 0;

  constructor(
    private readonly browser: Browser,
    private readonly devhost: Devhost,
  ) {}

  async open(): Promise<void> {
    ({ context: this.context, page: this.page } = await openOwnerPage(this.browser, this.devhost, `(${observeLongTasks})();`, STEP_TIMEOUT));
  }

  async close(): Promise<void> {
    const context = this.context;
    this.context = null;
    this.page = null;
    await context?.close();
  }

  async reopen(): Promise<void> {
    console.log('[bench] opening the shop afresh after a timeout');
    await this.close();
    await this.open();
  }

  /** One round of `step`: its setup, the timed press, its content and longest task, then its way out. */
  async run(step: Step): Promise<StepRound> {
    const page = this.page!;
    const began = Date.now();
    try {
      await step.setup(page);
    } catch (error) {
      if (!isTimeout(error)) throw error;
      const waited = Date.now() - began;
      await this.reopen();
      return { timedOutAfter: waited, beforeClick: true };
    }
    const name = `owner-${step.key}-${(this.steps += 1)}`;
    await page.evaluate(armScript(name, step.shown));
    await page.evaluate(`(${noteArmed})(${JSON.stringify(name)})`);
    const pressed = Date.now();
    try {
      await step.press(page);
      const left = Math.max(1_000, STEP_TIMEOUT - (Date.now() - pressed));
      await page.waitForFunction(`(${stepTime})(${JSON.stringify(name)}) !== null`, undefined, { timeout: left, polling: 100 });
    } catch (error) {
      if (!isTimeout(error)) throw error;
      const waited = Date.now() - pressed;
      await this.reopen();
      return { timedOutAfter: waited, beforeClick: false };
    }
    const content = (await page.evaluate(`(${stepTime})(${JSON.stringify(name)})`)) as number;
    const longestTask = (await page.evaluate(`(${longestTaskOfStep})(${JSON.stringify({ name, settleMs: SETTLE_MS })})`)) as number | null;
    if (step.after) {
      try {
        await step.after(page);
      } catch (error) {
        if (!isTimeout(error)) throw error;
        await this.reopen();
      }
    }
    return { content, longestTask };
  }
}

test("the owner's screens of a year's shop", async ({ browser }) => {
  await mkdir(BIGSHOP_DIR, { recursive: true });
  const shop = await startOwnerShop(browser, BIGSHOP_DIR, SIZE, process.env.RESEED === '1');
  const origin = 'kept' in shop.origin ? `copied from ${shop.origin.kept}` : `seeded in ${shop.origin.seededSeconds} s and kept`;
  console.log(`[bench] the owner's shop: ${origin}, ${(shop.dbBytes / 1048576).toFixed(1)} MiB`);
  const session = new OwnerSession(browser, shop.devhost);
  const figures: StepFigures[] = [...STEPS, SHIFT_OPEN_STEP].map(({ key, label, goal }) => ({ key, label, goal, rounds: [] }));
  const note = (step: Step, round: StepRound) => {
    figures.find((figure) => figure.key === step.key)!.rounds.push(round);
    console.log(`[bench] ${step.label}: ${'content' in round ? `${Math.round(round.content)} ms, longest task ${round.longestTask === null ? '-' : `${Math.round(round.longestTask)} ms`}` : `timed out after ${Math.round(round.timedOutAfter / 1000)} s${round.beforeClick ? ' before its press' : ''}`}`);
  };
  let longTaskTiming = false;
  try {
    await session.open();
    longTaskTiming = (await session.page!.evaluate('window.__ownerTasks?.supported === true')) as boolean;
    for (let round = 0; round < ROUNDS; round += 1) {
      for (const step of STEPS) note(step, await session.run(step));
    }
    let shiftOpened = true;
    try {
      await openShift(session.page!);
    } catch (error) {
      if (!isTimeout(error)) throw error;
      console.log('[bench] no shift could be opened in time: the open shift screen is not measured');
      shiftOpened = false;
      await session.reopen();
    }
    for (let round = 0; shiftOpened && round < ROUNDS; round += 1) note(SHIFT_OPEN_STEP, await session.run(SHIFT_OPEN_STEP));
  } finally {
    await session.close().catch(() => undefined);
    await shop.stop();
  }
  const run = { size: { ...SIZE }, dbBytes: shop.dbBytes, origin, rounds: ROUNDS, settleMs: SETTLE_MS, longTaskTiming, steps: figures };
  await saveOwnerRun(join(BIGSHOP_DIR, 'owner-screens.json'), run);
  printOwnerRun(run);
});
