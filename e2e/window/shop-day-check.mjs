// The core of a shop day in the real window (run by scripts/test.d/40-window inside xvfb-run with
// openbox), clicked and typed with xdotool into the shell's own window: a first start through
// the wizard in Indonesian making a new store with its PIN, a cash sale and a split sale with
// their drawer kicks and receipts at a network printer, a local backup, a full reset and the
// restore of that backup bringing the sales back. WebKitWebDriver reads the page, writes the
// printer and one product into the store before the sales, and picks the split's method option.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { startPrinter } from './loopbackPrinter.mjs';
import { click, xdo } from './pointer.mjs';
import { closeWindow, findWindow, startShell, within } from './shell.mjs';
import { WebDriver, freePort, until } from './webdriver.mjs';

const PIN = '2580';
const KICK = Buffer.from([0x1b, 0x70, 0x00, 0x19, 0x19]);
const WIZARD = '[data-testid="first-run-wizard"]';
const DIALOG = '[role="dialog"]';
const CART = '[data-testid="cart-column"]';

let driver;
let root;

before(async () => {
  driver = await WebDriver.start();
  root = await mkdtemp(join(tmpdir(), 'morvel-shopday-window-'));
});

after(async () => {
  await driver?.stop();
  if (root) await rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
});


/** Rows read through the page's bridge (the shell's own database). */
function rows(session, sql) {
  return session.run(async (query) => JSON.parse(await window.AndroidBridge.sqliteQuery(query, '[]')).rows, sql);
}



/** Replaces the text of the field at `selector` with `value`, typed. */
async function typeInto(session, windowId, selector, value) {
  await click(session, windowId, selector);
  await xdo('key', 'ctrl+a');
  await xdo('type', '--delay', '30', value);
  await session.waitFor(new Function(`return document.querySelector(${JSON.stringify(selector)})?.value === ${JSON.stringify(value)}`), `${value} in ${selector}`);
}

const dialogWith = (text) => new Function(`return [...document.querySelectorAll('${DIALOG}')].some((d) => d.textContent?.includes(${JSON.stringify(text)}))`);

/** The first start: Indonesian, a new store in rupiah and the owner's PIN, typed twice on the pad. */
async function newStoreThroughWizard(session, windowId) {
  await session.waitFor(() => document.querySelector('[data-testid="first-run-wizard"]') !== null, 'the wizard', 30_000);
  await click(session, windowId, `${WIZARD} button`, 'Indonesia');
  await click(session, windowId, `${WIZARD} button`, '^(Next|Lanjut)$');
  await click(session, windowId, `${WIZARD} button`, 'Buat Toko Baru');
  await click(session, windowId, `${WIZARD} button`, '^Lanjut$');
  await click(session, windowId, `${WIZARD} button`, 'IDR');
  await click(session, windowId, `${WIZARD} button`, '^Lanjut$');
  for (let round = 0; round < 2; round += 1) {
    // The pad shows one dot per digit; wait for it to be empty (the confirm round) before typing.
    for (const digit of PIN) await click(session, windowId, `${WIZARD} button`, `^${digit}$`);
    await click(session, windowId, `${WIZARD} button`, '^OK$');
    if (round === 0) await session.waitFor(() => /Konfirmasi|Ulangi|ulang/i.test(document.querySelector('[data-testid="first-run-wizard"]')?.textContent ?? ''), 'the PIN confirmation step');
  }
  await session.waitFor(() => document.querySelector('[data-testid="first-run-wizard"]')?.textContent?.includes('Toko baru telah dibuat!') || document.querySelector('[data-testid="first-run-wizard"]') === null, 'the new store');
  await session.waitFor(() => document.querySelector('[data-testid="first-run-wizard"]') === null, 'the wizard to close', 20_000);
}

/** The cashier screen, after the PIN when the program asks for one. */
async function reachSales(session) {
  await until(async () => {
    const state = await session
      .run(() => (document.querySelector('[data-testid="pin-login"]') ? 'pin' : document.querySelector('[data-testid="app-frame"]')?.getAttribute('data-view') ?? ''))
      .catch(() => '');
    if (state === 'sales') return true;
    if (state === 'pin') {
      await xdo('type', '--delay', '40', PIN);
      await xdo('key', 'Return');
      await session.waitFor(() => !document.querySelector('[data-testid="pin-login"]'), 'the PIN screen to close').catch(() => {});
    }
    return false;
  }, 'the sales view', 30_000);
}

/** The printer and one product in the new store, written through the page's bridge. */
async function seedShop(session, printerHost) {
  const now = Date.now();
  const answer = await session.run(
    async (host, stamp) => {
      const bridge = window.AndroidBridge;
      const read = JSON.parse(await bridge.sqliteQuery("SELECT value FROM settings WHERE id = 'shopSettings'", '[]'));
      const settings = JSON.parse(read.rows[0].value);
      // Prices as shown: no tax or service charge on top.
      settings.taxRate = 0;
      settings.serviceChargeRate = 0;
      settings.printerConfig = { enabled: true, interface: 'network', paperWidth: '58mm', address: host, autoPrint: true };
      return bridge.sqliteBatchExec(
        JSON.stringify([
          { sql: "UPDATE settings SET value = ? WHERE id = 'shopSettings'", params: [JSON.stringify(settings)] },
          {
            sql: 'INSERT OR REPLACE INTO base_products (id, name, category, isActive, isFeature, onlineVisible, isUnlimited, hasVariants, variantGroups, createdAt, updatedAt) VALUES (?, ?, ?, 1, 0, 0, 0, 0, ?, ?, ?)',
            params: ['P-day-kopi', 'Kopi Susu', 'Umum', '[]', stamp, stamp],
          },
          {
            sql: 'INSERT OR REPLACE INTO product_skus (id, productId, variantKey, variantLabel, barcode, price, cost, supplierId, stock, isUnlimited, isActive, createdAt, updatedAt) VALUES (?, ?, ?, ?, NULL, ?, 0, ?, ?, 0, 1, ?, ?)',
            params: ['P-day-kopi_default', 'P-day-kopi', 'default', '', 20000, 'self', 50, stamp, stamp],
          },
        ]),
      );
    },
    printerHost,
    now,
  );
  assert.match(answer, /"success":true/);
}

async function addKopi(session, windowId) {
  await click(session, windowId, '[data-product-search]');
  await xdo('key', 'ctrl+a');
  await xdo('type', '--delay', '30', 'kopi');
  await click(session, windowId, '[data-testid="main-area"] button', 'Kopi Susu');
}

const saleCount = async (session) => Number((await rows(session, 'SELECT COUNT(*) AS n FROM transactions'))[0].n);

/** After a payment: the sale stored, no dialog left (the automatic print closes the success dialog) and the cart empty. */
async function saleDone(session, count) {
  await until(async () => (await saleCount(session).catch(() => -1)) === count, `sale ${count} stored`, 15_000);
  await session.waitFor(() => document.querySelectorAll('[role="dialog"]').length === 0 && document.querySelectorAll('[data-testid="cart-line"]').length === 0, 'the cart to clear', 15_000);
}

/**
 * Picks a method in the split dialog. The list opens as a native popup outside the page, so
 * WebDriver's element click on the option picks it, as a choice in that popup does.
 */
async function chooseSplitMethod(session, methodId) {
  const css = `[role="dialog"] select option[value="${methodId}"]`;
  const found = await session.driver.request('POST', `/session/${session.id}/element`, { using: 'css selector', value: css });
  await session.driver.request('POST', `/session/${session.id}/element/${Object.values(found)[0]}/click`, {});
  await session.waitFor(new Function(`return document.querySelector('[role="dialog"] select')?.value === ${JSON.stringify(methodId)}`), `the ${methodId} method`);
}

async function openSettingsTab(session, windowId, tab) {
  await click(session, windowId, '[data-testid="nav-settings"]');
  await click(session, windowId, 'button', `^${tab}$`);
}

const recordIds = async (session) => ({
  transactions: (await rows(session, 'SELECT id, total, paymentMethod FROM transactions ORDER BY id')),
  products: (await rows(session, 'SELECT id, stock FROM product_skus ORDER BY id')),
});

test('a shop day in the real window: the wizard, two sales with receipts, a backup, a reset and the restore', async () => {
  const data = join(root, 'data');
  await mkdir(data, { recursive: true });
  const env = { XDG_DATA_HOME: data, XDG_CACHE_HOME: join(root, 'cache'), XDG_CONFIG_HOME: join(root, 'config') };
  const printer = await startPrinter();
  const port = await freePort();
  const shell = startShell({ env, inspector: `127.0.0.1:${port}` });
  let session;
  try {
    const windowId = await findWindow(shell.child.pid);
    await xdo('windowactivate', '--sync', windowId).catch(() => {});
    session = await driver.attach(`127.0.0.1:${port}`);

    await newStoreThroughWizard(session, windowId);
    // The wizard closes as its last settings write goes out: wait for that write before reading on.
    const settings = await until(async () => {
      const [stored] = await rows(session, "SELECT value FROM settings WHERE id = 'shopSettings'").catch(() => []);
      const value = stored ? JSON.parse(stored.value) : null;
      return value?.hasCompletedFirstRun ? value : null;
    }, 'the new store settings', 15_000);
    assert.equal(settings.currency, 'IDR');
    assert.equal(settings.locale, 'id');
    assert.deepEqual((await rows(session, 'SELECT name, role FROM users')), [{ name: 'Admin', role: 'admin' }]);

    await seedShop(session, printer.host);
    await session.run(() => location.reload());
    await reachSales(session);
    await session.waitFor(() => document.querySelector('[data-testid="main-area"]')?.textContent?.includes('Kopi Susu'), 'the catalogue');

    // A cash sale, paid exactly.
    await addKopi(session, windowId);
    await session.waitFor(() => document.querySelector('[data-testid="cart-column"]')?.textContent?.includes('Kopi Susu'), 'the cash sale line');
    await click(session, windowId, `${CART} button`, '^(Tunai|Cash)$');
    await click(session, windowId, `${CART} button`, 'Bayar Sekarang');
    await session.waitFor(dialogWith('Uang Pas'), 'the cash dialog');
    await click(session, windowId, `${DIALOG} button`, 'Uang Pas');
    await saleDone(session, 1);

    // A split sale of two coffees: 15,000 by card with its reference and 30,000 in cash, 5,000 back.
    await addKopi(session, windowId);
    await addKopi(session, windowId);
    await session.waitFor(() => /Rp\s?40[.,]000/.test(document.querySelector('[data-testid="cart-column"]')?.textContent ?? ''), 'two coffees in the cart');
    await click(session, windowId, `${CART} button`, 'Split$');
    await click(session, windowId, `${CART} button`, 'Bayar Sekarang');
    await session.waitFor(() => document.querySelector('[role="dialog"] select') !== null, 'the split dialog');
    await chooseSplitMethod(session, 'card');
    await typeInto(session, windowId, '[role="dialog"] input[type="number"]', '15000');
    await typeInto(session, windowId, '[role="dialog"] input[type="text"]', 'APPR-77');
    await click(session, windowId, `${DIALOG} button`, '^Tambah$');
    await session.waitFor(() => document.querySelector('[role="dialog"] ul')?.textContent?.includes('APPR-77'), 'the card part');
    await chooseSplitMethod(session, 'cash');
    await typeInto(session, windowId, '[role="dialog"] input[type="number"]', '30000');
    await click(session, windowId, `${DIALOG} button`, '^Tambah$');
    await click(session, windowId, `${DIALOG} button`, 'Konfirmasi & Bayar');
    await saleDone(session, 2);

    const sales = await rows(session, 'SELECT orderNumber, total, paymentMethod, tenderedAmount, change FROM transactions ORDER BY createdAt');
    assert.deepEqual(
      sales.map((sale) => ({ ...sale, orderNumber: undefined })),
      [
        { orderNumber: undefined, total: 20000, paymentMethod: 'cash', tenderedAmount: 20000, change: 0 },
        { orderNumber: undefined, total: 40000, paymentMethod: 'split', tenderedAmount: 45000, change: 5000 },
      ],
    );
    // A drawer kick and a receipt for each sale (both took cash).
    await until(() => printer.jobs.length >= 4, 'two drawer kicks and two receipts', 20_000);
    assert.equal(printer.jobs.filter((job) => job.equals(KICK)).length, 2);
    const receipts = printer.jobs.filter((job) => !job.equals(KICK)).map((job) => job.toString('utf8'));
    for (const sale of sales) assert.equal(receipts.filter((text) => text.includes(`Order ID : ${sale.orderNumber}\n`)).length, 1, receipts.join('\n---\n'));
    assert.ok(receipts.some((text) => /\nTotal {2,}Rp 40\.000\n/.test(text)), receipts.join('\n---\n'));

    // A local backup, a full reset, the store made again and the backup restored.
    const kept = await recordIds(session);
    assert.equal(kept.transactions.length, 2);
    assert.deepEqual(kept.products, [{ id: 'P-day-kopi_default', stock: 47 }]);
    await openSettingsTab(session, windowId, 'Backup');
    await click(session, windowId, '[data-testid="local-backup-panel"] button', 'Backup Sekarang');
    await session.waitFor(() => !/Belum ada/.test(document.querySelector('[data-testid="local-snapshot-status"]')?.textContent ?? 'Belum ada'), 'the local backup');

    await openSettingsTab(session, windowId, 'Toko');
    await click(session, windowId, '[data-testid="reset-data-panel"] button', 'Reset Data');
    await click(session, windowId, `${DIALOG} input`);
    await xdo('type', '--delay', '40', 'reset');
    await session.waitFor(() => document.querySelector('[role="dialog"] input')?.value === 'RESET', 'the confirmation word');
    await click(session, windowId, `${DIALOG} button`, '^Reset Data$');
    await until(async () => (await saleCount(session).catch(() => -1)) === 0, 'the reset', 20_000);

    await newStoreThroughWizard(session, windowId);
    await reachSales(session);
    await openSettingsTab(session, windowId, 'Backup');
    await click(session, windowId, '[data-testid="local-backup-panel"] button', 'Pulihkan Backup Lokal');
    await session.waitFor(dialogWith('Pulihkan Backup Lokal'), 'the restore dialog');
    await click(session, windowId, `${DIALOG} button`, '^Pulihkan$');
    await until(async () => {
      const now = await recordIds(session).catch(() => null);
      return now !== null && JSON.stringify(now) === JSON.stringify(kept);
    }, 'the restored sales', 30_000);
    await reachSales(session);
    assert.deepEqual(await recordIds(session), kept);

    await session.end();
    session = undefined;
    await closeWindow(windowId);
    assert.equal(await within(shell.exited, 10_000, 'the shell to exit'), 0);
  } finally {
    if (session) await session.end().catch(() => {});
    if (shell.child.exitCode === null) shell.child.kill('SIGKILL');
    await printer.close();
  }
});
