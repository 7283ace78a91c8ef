// The owner's shop of the benchmark (scripts/bench-owner-screens): a year of a large shop's
// records (e2e/wholeday/earlierRecords.ts with its customers, deliveries, stock takes and log)
// and the shop's own settings and admin. Seeding it takes minutes, so its database file is kept
// in BIGSHOP_DIR under a name made of its sizes; a later run with the same sizes starts the dev
// host on a copy of that file instead.
import { copyFile, mkdir, rm, stat } from 'node:fs/promises';
import { execFile } from 'node:child_process';
import { join } from 'node:path';
import { promisify } from 'node:util';
import type { Browser, BrowserContext, Page } from '@playwright/test';
import { APP_IDENTIFIER, startDevhost, type Devhost } from '../fixtures/devhost';
import { seedShop } from '../mainroad/fixtures/mainroad';
import { databaseFile, openStartPage } from '../storage/storageHarness';
import { seedCouriers, seedEarlierRecords, type EarlierRecords } from '../wholeday/earlierRecords';
import { ADMIN, SHOWN } from './shopSteps.mjs';

export interface OwnerShopSize {
  products: number;
  sales: number;
  deliveries: number;
  customers: number;
  stockTakes: number;
  stockTakeLines: number;
  activityLogs: number;
}

/** Raised whenever the seeded records change, so that an older kept file is not taken for this shop. */
const SEEDING = 1;

export function keptFileName(size: OwnerShopSize): string {
  const { products, sales, deliveries, customers, stockTakes, stockTakeLines, activityLogs } = size;
  return `owner-v${SEEDING}-${products}p-${sales}s-${deliveries}d-${customers}c-${stockTakes}x${stockTakeLines}st-${activityLogs}l.sqlite3`;
}

export function earlierRecordsOf(size: OwnerShopSize): EarlierRecords {
  return {
    products: size.products,
    sales: size.sales,
    timezoneId: 'Asia/Jakarta',
    days: 365,
    customers: size.customers,
    deliveries: size.deliveries,
    stockTakes: { sessions: size.stockTakes, lines: size.stockTakeLines },
    activityLogs: size.activityLogs,
  };
}

const run = promisify(execFile);

/** A consistent copy of the database file while the dev host holds it open. */
async function copyDatabase(from: string, to: string): Promise<number> {
  await rm(to, { force: true });
  await run('sqlite3', ['-cmd', '.timeout 5000', from, `.backup '${to}'`]);
  return (await stat(to)).size;
}

async function exists(file: string): Promise<boolean> {
  return stat(file).then(
    () => true,
    () => false,
  );
}

/** The shop's settings (the shift and stock-take screens on) and its admin, who logs in by PIN. */
async function seedOwnersSettings(browser: Browser, devhost: Devhost): Promise<void> {
  const context = await browser.newContext({ timezoneId: 'Asia/Jakarta' });
  try {
    const page = await context.newPage();
    await openStartPage(page, devhost.url);
    await seedShop(page, {
      settings: { name: 'Toko Setahun', taxRate: 0, serviceChargeRate: 0, shiftEnabled: true, stockOpnameEnabled: true },
      admin: ADMIN,
      products: [],
    });
  } finally {
    await context.close();
  }
}

export interface OwnerShop {
  devhost: Devhost;
  stop: () => Promise<void>;
  /** How the database came about: seeded now (with its seconds) or copied from the kept file. */
  origin: { seededSeconds: number } | { kept: string };
  dbBytes: number;
}

/**
 * The dev host on the owner's shop, in a data folder of its own under `dir`: on a copy of the
 * kept file when there is one (and `reseed` is off), else seeded now and kept for the next run.
 */
export async function startOwnerShop(browser: Browser, dir: string, size: OwnerShopSize, reseed: boolean): Promise<OwnerShop> {
  const kept = join(dir, keptFileName(size));
  const dataHome = join(dir, 'devhost-owner');
  await rm(dataHome, { recursive: true, force: true });
  const appData = join(dataHome, APP_IDENTIFIER);
  await mkdir(appData, { recursive: true });
  const useKept = !reseed && (await exists(kept));
  if (useKept) await copyFile(kept, databaseFile(appData));
  const { host, stop: stopHost } = await startDevhost({ dataHome });
  const stop = async () => {
    await stopHost();
    await rm(dataHome, { recursive: true, force: true });
  };
  try {
    if (useKept) return { devhost: host, stop, origin: { kept }, dbBytes: (await stat(kept)).size };
    const seeding = Date.now();
    await seedEarlierRecords(browser, host, earlierRecordsOf(size));
    await seedOwnersSettings(browser, host);
    const dbBytes = await copyDatabase(databaseFile(host.appDataDir), kept);
    return { devhost: host, stop, origin: { seededSeconds: Math.round((Date.now() - seeding) / 1000) }, dbBytes };
  } catch (error) {
    await stop();
    throw error;
  }
}

const VERSION_KEY_SCRIPT = "window.localStorage.setItem('morvel_app_version', '1.0.0');";

/**
 * A browser context of its own on the shop, its couriers in its IndexedDB, and its page on the
 * sales screen: logged in by PIN on a first start, resumed when the shop remembers its user.
 * `initScript` runs in every document before the page's own scripts.
 */
export async function openOwnerPage(browser: Browser, devhost: Devhost, initScript: string, timeout: number): Promise<{ context: BrowserContext; page: Page }> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });
  try {
    await seedCouriers(context, devhost);
    await context.addInitScript({ content: `${VERSION_KEY_SCRIPT}\n${initScript}` });
    const page = await context.newPage();
    await page.goto(devhost.url, { waitUntil: 'commit', timeout });
    await page.waitForFunction(`(${SHOWN.pinScreen})() || (${SHOWN.salesScreen})()`, undefined, { timeout, polling: 100 });
    if (await page.evaluate(`(${SHOWN.pinScreen})()`)) {
      await page.keyboard.type(ADMIN.pin);
      await page.keyboard.press('Enter');
      await page.waitForFunction(`(${SHOWN.salesScreen})()`, undefined, { timeout, polling: 100 });
    }
    return { context, page };
  } catch (error) {
    await context.close();
    throw error;
  }
}
