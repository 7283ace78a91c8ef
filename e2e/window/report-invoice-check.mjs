// A sale's invoice from the reports screen in the real window (run by scripts/test.d/40-window
// inside xvfb-run with openbox): the PIN typed and the clicks given by xdotool, the report
// invoice dialog's PDF saved by the bridge's shareFile into the download folder, and the file
// read back with poppler's tools (one A4 page, the order number as its title, one picture of
// the dialog at scale 2 holding dark text on white).
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdir, mkdtemp, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';

import { click, xdo } from './pointer.mjs';
import { closeWindow, findWindow, startShell, within } from './shell.mjs';
import { WebDriver, freePort, until } from './webdriver.mjs';

const run = promisify(execFile);
const PIN = '2468';
const PIN_SALT = process.env.VITE_PIN_SALT?.trim() || 'morvel-pos-salt-v1';

let driver;
let root;

before(async () => {
  driver = await WebDriver.start();
  root = await mkdtemp(join(tmpdir(), 'morvel-report-invoice-window-'));
});

after(async () => {
  await driver?.stop();
  if (root) await rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
});


async function seedShop(session) {
  const now = Date.now();
  const items = [
    { skuId: 'P-kopi_default', productId: 'P-kopi', productName: 'Kopi Susu', variantLabel: '', price: 20000, cost: 0, stock: 0, image_url_1: '', quantity: 2, note: '', activePrice: 18000, discount: 0, discountType: 'nominal' },
  ];
  const statements = [
    {
      sql: 'INSERT OR REPLACE INTO users (id, name, pinHash, role, isCloudUser, permissions, createdAt, updatedAt) VALUES (?, ?, ?, ?, 0, NULL, ?, ?)',
      params: ['U-window-admin', 'Admin Toko', createHash('sha256').update(`${PIN_SALT}${PIN}`, 'utf8').digest('hex'), 'admin', now, now],
    },
    {
      sql: 'INSERT OR REPLACE INTO transactions (id, orderNumber, timestamp, items, total, paymentMethod, processedBy, status, isVoided, tenderedAmount, change, deliveryFee, createdAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, ?)',
      params: ['T-win-1', 'ORD-WIN-1', now - 60_000, JSON.stringify(items), 36000, 'cash', 'Admin Toko', 'completed', 40000, 4000, now],
    },
  ];
  const answer = await session.run(async (list) => {
    const bridge = window.AndroidBridge;
    const read = JSON.parse(await bridge.sqliteQuery("SELECT value FROM settings WHERE id = 'shopSettings'", '[]'));
    const settings = JSON.parse(read.rows[0].value);
    // A seeded shop is set up: the first-run wizard stays closed.
    settings.hasCompletedFirstRun = true;
    window.localStorage.setItem('morvel_app_version', '1.0.0');
    settings.name = 'Toko Morvel';
    list.push({ sql: "UPDATE settings SET value = ? WHERE id = 'shopSettings'", params: [JSON.stringify(settings)] });
    return bridge.sqliteBatchExec(JSON.stringify(list));
  }, statements);
  assert.match(answer, /"success":true/);
}

test('a sale\'s invoice from the reports screen becomes a PDF in the real window', async () => {
  const data = join(root, 'data');
  const config = join(root, 'config');
  const downloads = join(root, 'Unduhan');
  await mkdir(data, { recursive: true });
  await mkdir(config, { recursive: true });
  await mkdir(downloads, { recursive: true });
  await writeFile(join(config, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const port = await freePort();
  const shell = startShell({ env: { XDG_DATA_HOME: data, XDG_CACHE_HOME: join(root, 'cache'), XDG_CONFIG_HOME: config }, inspector: `127.0.0.1:${port}` });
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
    await seedShop(session);
    await session.run(() => location.reload());
    await session.waitFor(() => document.querySelector('[data-testid="pin-login"]') !== null, 'the PIN screen');
    await xdo('type', '--delay', '40', PIN);
    await xdo('key', 'Return');
    await session.waitFor(() => document.querySelector('[data-testid="app-frame"]')?.getAttribute('data-view') === 'sales', 'the sales view');

    await click(session, windowId, '[data-testid="nav-reports"]');
    await session.waitFor(() => document.querySelector('[data-testid="card-revenue"]')?.textContent?.includes('36.000'), 'the figures');
    await click(session, windowId, '[data-testid="section-transactions"] button', '^ORD-WIN-1$');
    await session.waitFor(() => document.querySelector('[role="dialog"] [data-invoice-export-root="true"]') !== null, 'the invoice dialog');
    const width = await session.run(() => Math.round(document.querySelector('[role="dialog"] [data-invoice-export-root="true"]').getBoundingClientRect().width));
    await click(session, windowId, '[role="dialog"] button', '^\\s*PDF$');

    const pdf = join(downloads, 'invoice-ORD-WIN-1.pdf');
    const images = await until(async () => {
      if (!(await readdir(downloads)).includes('invoice-ORD-WIN-1.pdf')) return null;
      const listed = await run('pdfimages', ['-list', pdf]).catch(() => ({ stdout: '' }));
      const lines = listed.stdout.split('\n').slice(2).filter((line) => line.trim() !== '');
      return lines.length > 0 && lines;
    }, 'the PDF written whole', 30_000);
    const info = (await run('pdfinfo', [pdf])).stdout;
    assert.match(info, /^Pages: +1$/m);
    assert.match(info, /^Title: +ORD-WIN-1$/m);
    assert.match(info, /^Page size: +595\.28 x 841\.89 pts \(A4\)$/m);
    assert.equal((await run('pdftotext', [pdf, '-'])).stdout.trim(), '');
    assert.equal(images.length, 1);
    const [pageNo, , type, imageWidth, , colour, , , encoding] = images[0].trim().split(/\s+/);
    assert.deepEqual([pageNo, type, colour, encoding], ['1', 'image', 'rgb', 'jpeg']);
    assert.ok(Number(imageWidth) <= 2 * width && Number(imageWidth) >= 2 * (width - 24), `image width ${imageWidth} for ${width}`);
    const pictures = join(root, 'pictures');
    await mkdir(pictures);
    await run('pdfimages', ['-j', pdf, join(pictures, 'capture')]);
    const [jpeg] = await readdir(pictures);
    const { stdout } = await run('convert', [join(pictures, jpeg), '-colorspace', 'Gray', '-format', '%[fx:minima]', 'info:']);
    assert.ok(Number(stdout) < 0.3, `darkest grey ${stdout}`);

    await session.end();
    session = undefined;
    await closeWindow(windowId);
    assert.equal(await within(shell.exited, 15_000, 'the shell to exit'), 0);
  } catch (error) {
    error.message += `\n--- shell stderr ---\n${shell.output.stderr}`;
    throw error;
  } finally {
    if (session) await session.end().catch(() => {});
    if (shell.child.exitCode === null) shell.child.kill('SIGKILL');
  }
});
