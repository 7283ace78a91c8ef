// The main road in the real window (run by scripts/test.d/40-window inside xvfb-run with
// openbox): the same sale as e2e/mainroad/sale.spec.ts, typed and clicked with xdotool into
// the shell's own window, so that the window's command channel, its scheme and its profile
// carry the sale: the PIN, a keyboard-wedge burst, a search, a cash payment, the row in
// morvelpos.sqlite3 and the drawer kick and receipt at a network printer on port 9100.
// WebKitWebDriver only reads the page and writes the shop's records before the sale.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';

import { startPrinter } from './loopbackPrinter.mjs';
import { click, xdo } from './pointer.mjs';
import { closeWindow, findWindow, startShell, within } from './shell.mjs';
import { WebDriver, freePort, until } from './webdriver.mjs';

const run = promisify(execFile);
const IDENTIFIER = 'com.morvel.pos.desktop';
const PIN = '2468';
const PIN_SALT = process.env.VITE_PIN_SALT?.trim() || 'morvel-pos-salt-v1';
const BARCODE = '8991234567890';
const KICK = Buffer.from([0x1b, 0x70, 0x00, 0x19, 0x19]);

let driver;
let root;

before(async () => {
  driver = await WebDriver.start();
  root = await mkdtemp(join(tmpdir(), 'morvel-mainroad-window-'));
});

after(async () => {
  await driver?.stop();
  if (root) await rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
});

// The page may be writing while the check reads: wait for its lock as the shell does.
async function sqliteRows(file, sql) {
  const { stdout } = await run('sqlite3', ['-cmd', '.timeout 5000', '-json', file, sql]);
  return stdout.trim() === '' ? [] : JSON.parse(stdout);
}

// Input goes through the X test extension to the focused window, as a keyboard's and a mouse's
// would (events sent to a window directly are marked synthetic and ignored by the toolkit).


/** The shop's records, written through the page's bridge into the shell's database. */
async function seedShop(session, printerHost) {
  const now = Date.now();
  const statements = [
    {
      sql: 'INSERT OR REPLACE INTO users (id, name, pinHash, role, isCloudUser, permissions, createdAt, updatedAt) VALUES (?, ?, ?, ?, 0, NULL, ?, ?)',
      params: ['U-window-admin', 'Admin Toko', createHash('sha256').update(`${PIN_SALT}${PIN}`, 'utf8').digest('hex'), 'admin', now, now],
    },
  ];
  for (const [id, name, price, stock, barcode] of [
    ['P-win-kopi', 'Kopi Susu', 18000, 5, BARCODE],
    ['P-win-roti', 'Roti Bakar', 12000, 10, null],
  ]) {
    statements.push(
      {
        sql: 'INSERT OR REPLACE INTO base_products (id, name, category, isActive, isFeature, onlineVisible, isUnlimited, hasVariants, variantGroups, createdAt, updatedAt) VALUES (?, ?, ?, 1, 0, 0, 0, 0, ?, ?, ?)',
        params: [id, name, 'Umum', '[]', now, now],
      },
      {
        sql: 'INSERT OR REPLACE INTO product_skus (id, productId, variantKey, variantLabel, barcode, price, cost, supplierId, stock, isUnlimited, isActive, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 1, ?, ?)',
        params: [`${id}_default`, id, 'default', '', barcode, price, 'self', stock, now, now],
      },
    );
  }
  const answer = await session.run(
    async (list, host) => {
      const bridge = window.AndroidBridge;
      const read = JSON.parse(await bridge.sqliteQuery("SELECT value FROM settings WHERE id = 'shopSettings'", '[]'));
      const settings = JSON.parse(read.rows[0].value);
      // A seeded shop is set up: the first-run wizard stays closed.
      settings.hasCompletedFirstRun = true;
      window.localStorage.setItem('morvel_app_version', '1.0.0');
      settings.name = 'Toko Morvel';
      settings.taxRate = 10;
      settings.printerConfig = { enabled: true, interface: 'network', paperWidth: '58mm', address: host, autoPrint: true };
      list.push({ sql: "UPDATE settings SET value = ? WHERE id = 'shopSettings'", params: [JSON.stringify(settings)] });
      return bridge.sqliteBatchExec(JSON.stringify(list));
    },
    statements,
    printerHost,
  );
  assert.match(answer, /"success":true/);
}

test('one sale in the real window, typed and clicked by xdotool', async () => {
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
    // The first start writes the default settings; then the shop's own records.
    await session.waitFor(() => document.querySelector('[data-testid="app-frame"]') !== null, 'the first start');
    await session.waitFor(
      async () => JSON.parse(await window.AndroidBridge.sqliteQuery("SELECT count(*) AS n FROM settings WHERE id = 'shopSettings'", '[]')).rows[0].n === 1,
      'the default settings',
    );
    await seedShop(session, printer.host);
    await session.run(() => location.reload());
    await session.waitFor(() => document.querySelector('[data-testid="pin-login"]') !== null, 'the PIN screen');

    await xdo('type', '--delay', '40', PIN);
    await xdo('key', 'Return');
    await session.waitFor(() => document.querySelector('[data-testid="app-frame"]')?.getAttribute('data-view') === 'sales', 'the sales view');
    await session.waitFor(() => document.querySelector('[data-testid="main-area"]')?.textContent?.includes('Kopi Susu'), 'the catalogue');

    // A keyboard-wedge burst: 13 digits a few milliseconds apart and Enter, nothing focused.
    await session.run(() => document.activeElement?.blur?.());
    await xdo('type', '--delay', '4', BARCODE);
    await xdo('key', 'Return');
    await session.waitFor(() => document.querySelector('[data-testid="cart-column"]')?.textContent?.includes('Kopi Susu'), 'the scanned line');

    await click(session, windowId, '[data-product-search]');
    await xdo('type', '--delay', '30', 'roti');
    await click(session, windowId, '[data-testid="main-area"] button', 'Roti Bakar');
    await session.waitFor(() => document.querySelector('[data-testid="cart-column"]')?.textContent?.includes('Roti Bakar'), 'the searched line');

    await click(session, windowId, '[data-testid="cart-column"] button', '^(Tunai|Cash)$');
    await click(session, windowId, '[data-testid="cart-column"] button', 'Bayar Sekarang|Pay Now');
    await session.waitFor(() => [...document.querySelectorAll('[role="dialog"]')].some((d) => d.textContent?.includes('Uang Pas')), 'the cash dialog');
    const paidFrom = Date.now();
    await click(session, windowId, '[role="dialog"] button', 'Uang Pas');

    const file = join(data, IDENTIFIER, 'morvelpos.sqlite3');
    const [sale] = await until(async () => {
      const rows = await sqliteRows(file, 'SELECT orderNumber, total, tax, tenderedAmount, change, paymentMethod, processedBy FROM transactions');
      return rows.length === 1 ? rows : null;
    }, 'the stored sale', 15_000);
    const numbered = Number(/^ORD-(\d{13})$/.exec(sale.orderNumber)?.[1]);
    assert.ok(numbered >= paidFrom && numbered <= Date.now(), `order number ${sale.orderNumber}`);
    assert.deepEqual(
      { ...sale, orderNumber: undefined },
      { orderNumber: undefined, total: 33000, tax: 3000, tenderedAmount: 33000, change: 0, paymentMethod: 'cash', processedBy: 'Admin Toko' },
    );
    assert.deepEqual(await sqliteRows(file, "SELECT id, stock FROM product_skus WHERE id LIKE 'P-win-%' ORDER BY id"), [
      { id: 'P-win-kopi_default', stock: 4 },
      { id: 'P-win-roti_default', stock: 9 },
    ]);

    await until(() => printer.jobs.length >= 2, 'the drawer kick and the receipt', 20_000);
    assert.deepEqual(printer.jobs[0], KICK);
    const receipt = printer.jobs[1].toString('utf8');
    assert.ok(receipt.includes(`Order ID : ${sale.orderNumber}\n`), receipt);
    assert.match(receipt, /\nTotal {2,}Rp 33\.000\n/);
    assert.ok(receipt.endsWith('\n\n\n\n\n'));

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
