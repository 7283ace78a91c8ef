// Figures of the payment road in the real window (printed, never asserted): SALES cash sales
// (default 30) in a row, each scanned with a keyboard-wedge burst typed by xdotool, the cash
// dialog opened with F8, 50000 typed and Enter; from that key to the stored transaction (the
// answer of the shell call that writes it) and to the success dialog, both on the page's
// clock. After each sale one bare sqlite_exec INSERT from the same page is the yardstick of
// one shell call in the same run. The shop holds CATALOGUE (default 20,000) more products.
// Run by scripts/bench-mainroad inside a virtual display.
import { createHash } from 'node:crypto';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { xdo } from './pointer.mjs';
import { findWindow, startShell } from './shell.mjs';
import { WebDriver, freePort, sleep } from './webdriver.mjs';

const SALES = Number(process.env.SALES ?? 30);
const CATALOGUE = Number(process.env.CATALOGUE ?? 20_000);
const PIN = '2468';
const PIN_SALT = process.env.VITE_PIN_SALT?.trim() || 'morvel-pos-salt-v1';
const BARCODE = '8991234567890';
const SUCCESS = 'Berhasil Terbayar|Payment Successful';

/** A network printer on port 9100 of a loopback address of its own; counts its connections. */
async function startPrinter() {
  const part = () => 1 + Math.floor(Math.random() * 254);
  const host = `127.${part()}.${part()}.${part()}`;
  const printer = { host, jobs: 0 };
  const server = createServer((socket) => {
    socket.on('data', () => {});
    socket.on('close', () => (printer.jobs += 1));
    socket.on('error', () => socket.destroy());
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(9100, host, resolve);
  });
  printer.close = () => new Promise((resolve) => server.close(resolve));
  return printer;
}

async function seedShop(session, printerHost) {
  const now = Date.now();
  const pinHash = createHash('sha256').update(`${PIN_SALT}${PIN}`, 'utf8').digest('hex');
  const statements = [
    {
      sql: 'INSERT OR REPLACE INTO users (id, name, pinHash, role, isCloudUser, permissions, createdAt, updatedAt) VALUES (?, ?, ?, ?, 0, NULL, ?, ?)',
      params: ['U-figures-admin', 'Admin Toko', pinHash, 'admin', now, now],
    },
    {
      sql: 'INSERT OR REPLACE INTO base_products (id, name, category, isActive, isFeature, onlineVisible, isUnlimited, hasVariants, variantGroups, createdAt, updatedAt) VALUES (?, ?, ?, 1, 0, 0, 0, 0, ?, ?, ?)',
      params: ['P-fig-kopi', 'Kopi Susu', 'Umum', '[]', now, now],
    },
    {
      sql: 'INSERT OR REPLACE INTO product_skus (id, productId, variantKey, variantLabel, barcode, price, cost, supplierId, stock, isUnlimited, isActive, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 1, ?, ?)',
      params: ['P-fig-kopi_default', 'P-fig-kopi', 'default', '', BARCODE, 18000, 'self', 1_000_000, now, now],
    },
    { sql: 'CREATE TABLE IF NOT EXISTS bench_probe (id INTEGER PRIMARY KEY, at INTEGER)', params: [] },
  ];
  const answer = await session.run(
    async (list, host, catalogue, now) => {
      const bridge = window.AndroidBridge;
      // The large catalogue, made here rather than sent: unlimited products of their own
      // category, as the Chromium side seeds them.
      for (let index = 0; index < catalogue; index += 1) {
        const id = `P-bulk-${index}`;
        list.push(
          {
            sql: 'INSERT OR REPLACE INTO base_products (id, name, category, isActive, isFeature, onlineVisible, isUnlimited, hasVariants, variantGroups, createdAt, updatedAt) VALUES (?, ?, ?, 1, 0, 0, 1, 0, ?, ?, ?)',
            params: [id, `Barang Grosir ${index}`, 'Grosir', '[]', now, now],
          },
          {
            sql: 'INSERT OR REPLACE INTO product_skus (id, productId, variantKey, variantLabel, barcode, price, cost, supplierId, stock, isUnlimited, isActive, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 1, 1, ?, ?)',
            params: [`${id}_default`, id, 'default', '', `BULK${String(index).padStart(8, '0')}`, 10_000, 'self', now, now],
          },
        );
      }
      const read = JSON.parse(await bridge.sqliteQuery("SELECT value FROM settings WHERE id = 'shopSettings'", '[]'));
      const settings = JSON.parse(read.rows[0].value);
      // A seeded shop is set up: the first-run wizard stays closed.
      settings.hasCompletedFirstRun = true;
      window.localStorage.setItem('morvel_app_version', '1.0.0');
      settings.name = 'Toko Morvel';
      settings.printerConfig = { enabled: true, interface: 'network', paperWidth: '58mm', address: host, autoPrint: true };
      list.push({ sql: "UPDATE settings SET value = ? WHERE id = 'shopSettings'", params: [JSON.stringify(settings)] });
      return bridge.sqliteBatchExec(JSON.stringify(list));
    },
    statements,
    printerHost,
    CATALOGUE,
    now,
  );
  if (!/"success":true/.test(answer)) throw new Error(`seeding failed: ${answer}`);
}

/** Notes on the page's clock each Enter, each sale write's answer and each success dialog. */
function watchSales(session) {
  return session.run((success) => {
    const clock = () => performance.timeOrigin + performance.now();
    const watch = { pressedAt: [], storedAt: [], successAt: [], drawnAt: [] };
    window.__figures = watch;
    const bridge = window.AndroidBridge;
    for (const method of ['sqliteExec', 'sqliteBatchExec']) {
      const original = bridge[method].bind(bridge);
      bridge[method] = async (...args) => {
        const answer = await original(...args);
        if (/INTO\s+transactions\b/i.test(args[0])) watch.storedAt.push(clock());
        return answer;
      };
    }
    window.addEventListener('keydown', (event) => event.key === 'Enter' && watch.pressedAt.push(clock()), true);
    const pattern = new RegExp(success);
    let shown = false;
    new MutationObserver(() => {
      // Where the time after the answer goes: the page's own work up to the dialog's nodes,
      // then the layout that reading the text needs (the paint needs it too).
      const drawn = clock();
      const now = pattern.test(document.body.innerText);
      if (now && !shown) {
        watch.successAt.push(clock());
        watch.drawnAt.push(drawn);
      }
      shown = now;
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
    return true;
  }, SUCCESS);
}

const counts = (session) => session.run(() => ({ ...Object.fromEntries(Object.entries(window.__figures).map(([k, v]) => [k, v.length])) }));

async function waitUntil(check, what, timeoutMs = 15_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(20);
  }
}

function figures(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (p) => sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))];
  return { median: at(50), p95: at(95), text: `median ${at(50).toFixed(1)} ms, p95 ${at(95).toFixed(1)} ms (n=${sorted.length})` };
}

const root = await mkdtemp(join(tmpdir(), 'morvel-payment-figures-'));
const driver = await WebDriver.start();
const printer = await startPrinter();
const data = join(root, 'data');
await mkdir(data, { recursive: true });
const port = await freePort();
const shell = startShell({ env: { XDG_DATA_HOME: data, XDG_CACHE_HOME: join(root, 'cache'), XDG_CONFIG_HOME: join(root, 'config') }, inspector: `127.0.0.1:${port}` });
let session;
try {
  const windowId = await findWindow(shell.child.pid);
  await xdo('windowactivate', '--sync', windowId).catch(() => {});
  session = await driver.attach(`127.0.0.1:${port}`);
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
  await session.waitFor(() => Number(document.querySelector('[data-testid="product-list"]')?.getAttribute('data-count')) > 0, 'the catalogue', 60_000);
  await watchSales(session);

  const toStored = [];
  const toSuccess = [];
  const toDrawn = [];
  const toLaidOut = [];
  const bare = [];
  for (let sale = 0; sale < SALES; sale += 1) {
    // On a busy machine a burst can reach the page stretched past the reader's gap: scan again.
    for (let attempt = 1; ; attempt += 1) {
      await session.run(() => document.activeElement?.blur?.());
      await xdo('type', '--delay', '4', BARCODE);
      await xdo('key', 'Return');
      try {
        await session.waitFor(() => document.querySelector('[data-testid="cart-column"]')?.textContent?.includes('Kopi Susu'), 'the scanned line', 3_000);
        break;
      } catch (error) {
        if (attempt >= 3) throw error;
      }
    }
    await xdo('key', 'F8');
    await session.waitFor(() => [...document.querySelectorAll('[role="dialog"]')].some((d) => d.textContent?.includes('Uang Pas')), 'the cash dialog');
    await xdo('type', '--delay', '80', '50000');
    // A busy machine may deliver the digits late: pay once the dialog shows the whole tender.
    await session.waitFor(() => [...document.querySelectorAll('[role="dialog"]')].some((d) => d.textContent?.includes('50.000')), 'the typed tender');
    const before = await counts(session);
    const jobs = printer.jobs;
    await xdo('key', 'Return');
    let now = before;
    const paid = () =>
      waitUntil(async () => {
        now = await counts(session);
        return now.storedAt > before.storedAt && now.successAt > before.successAt;
      }, 'the stored sale and the success dialog', 5_000);
    // A key lost by a very busy display server is pressed again; the time counts from the last press.
    await paid().catch(async () => {
      await xdo('key', 'Return');
      await paid();
    }).catch((error) => {
      throw new Error(`${error.message}: ${JSON.stringify({ before, now })}`);
    });
    const seen = await session.run(
      (c) => {
        const w = window.__figures;
        const success = w.successAt[c.successAt];
        const pressed = w.pressedAt.filter((at) => at <= success).at(-1);
        return { pressed, stored: w.storedAt[c.storedAt], success, drawn: w.drawnAt[c.successAt] };
      },
      before,
    );
    toStored.push(seen.stored - seen.pressed);
    toSuccess.push(seen.success - seen.pressed);
    toDrawn.push(seen.drawn - seen.stored);
    toLaidOut.push(seen.success - seen.drawn);
    await waitUntil(async () => printer.jobs >= jobs + 2, 'the drawer kick and the receipt', 20_000);
    await waitUntil(async () => !(await session.run((pattern) => new RegExp(pattern).test(document.body.innerText), SUCCESS)), 'the success dialog to close');
    bare.push(
      await session.run(async () => {
        const start = performance.now();
        await window.AndroidBridge.sqliteExec('INSERT INTO bench_probe (at) VALUES (?)', JSON.stringify([Date.now()]));
        return performance.now() - start;
      }),
    );
  }
  const line = (text) => console.log(`[bench-mainroad] window, ${CATALOGUE.toLocaleString('en-US')} more products: ${text}`);
  const success = figures(toSuccess);
  const call = figures(bare);
  line(`payment key to stored transaction: ${figures(toStored).text}`);
  line(`payment key to success dialog: ${success.text}`);
  line(`stored transaction to the dialog's nodes: ${figures(toDrawn).text}; their layout: ${figures(toLaidOut).text}`);
  line(`one bare sqlite_exec INSERT from the page: ${call.text}`);
  line(`success dialog p95 in bare calls (median): ${(success.p95 / call.median).toFixed(1)} (budget 4 = ${(4 * call.median).toFixed(1)} ms)`);
} finally {
  if (session) await session.end().catch(() => {});
  if (shell.child.exitCode === null) shell.child.kill('SIGKILL');
  await printer.close();
  await driver.stop();
  await rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}
