// The invoice capture in the real window (run by scripts/test.d/40-window inside xvfb-run with
// openbox): in WebKitGTK an element styled by the built stylesheet (an OKLCH palette, OKLab
// mixes for opacity) becomes a one-page PDF, saved by the bridge's shareFile into the user's
// download folder, whose picture poppler's pdfimages lists and whose pixels keep the colours.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';
import { build } from 'vite';

import { closeWindow, findWindow, startShell, within } from './shell.mjs';
import { WebDriver, freePort, until } from './webdriver.mjs';

const run = promisify(execFile);
const IDENTIFIER = 'com.morvel.pos.desktop';

let driver;
let root;

before(async () => {
  driver = await WebDriver.start();
  root = await mkdtemp(join(tmpdir(), 'morvel-invoice-window-'));
});

after(async () => {
  await driver?.stop();
  if (root) await rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
});

/** The page's print layer as one classic script, the same entry the browser checks use. */
async function printingBundle() {
  const output = await build({
    configFile: false,
    logLevel: 'silent',
    root: resolve('.'),
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    build: {
      write: false,
      minify: false,
      lib: { entry: resolve('e2e/printing/pageEntry.ts'), formats: ['iife'], name: 'MorvelPrintingUnderTest', fileName: () => 'printing.js' },
    },
  });
  const chunk = (Array.isArray(output) ? output : [output]).flatMap((result) => result.output).find((item) => item.type === 'chunk');
  assert.ok(chunk, 'printing bundle: no script produced');
  return chunk.code;
}

/** The colour at (x, y) of a picture, as [r, g, b]. */
async function pixel(file, x, y) {
  const { stdout } = await run('convert', [file, '-format', `%[fx:int(255*p{${x},${y}}.r)],%[fx:int(255*p{${x},${y}}.g)],%[fx:int(255*p{${x},${y}}.b)]`, 'info:']);
  return stdout.trim().split(',').map(Number);
}

test('an invoice styled by the built stylesheet becomes a PDF with its picture in the real window', async () => {
  const bundle = await printingBundle();
  const data = join(root, 'data');
  const config = join(root, 'config');
  const downloads = join(root, 'Unduhan');
  await mkdir(join(data, IDENTIFIER), { recursive: true });
  await mkdir(config, { recursive: true });
  await mkdir(downloads, { recursive: true });
  await writeFile(join(config, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const port = await freePort();
  const shell = startShell({ env: { XDG_DATA_HOME: data, XDG_CACHE_HOME: join(root, 'cache'), XDG_CONFIG_HOME: config }, inspector: `127.0.0.1:${port}` });
  let session;
  try {
    const window = await findWindow(shell.child.pid);
    session = await driver.attach(`127.0.0.1:${port}`);
    await session.waitFor(() => typeof window.AndroidBridge === 'object' && document.querySelector('link[rel="stylesheet"]') !== null, 'the bridge and the stylesheet');
    await session.execute(bundle);
    await session.waitFor(() => '__morvelPrinting' in window, 'the print layer');

    const computed = await session.run(() => {
      const root = document.createElement('div');
      root.setAttribute('data-invoice-export-root', 'true');
      root.style.cssText = 'position: fixed; left: 0; top: 0; width: 400px; z-index: 100000;';
      root.className = 'bg-white text-gray-900 p-4';
      root.innerHTML =
        '<div data-part="band" class="bg-purple-600 text-white rounded-xl shadow-sm border border-gray-200" style="height: 120px">ORD-1 Total Rp 30.000</div>' +
        '<div data-part="shade" class="bg-black/50" style="height: 60px"></div>';
      document.body.appendChild(root);
      return getComputedStyle(root.querySelector('[data-part="band"]')).backgroundColor;
    });
    // The web view answers the palette in its own notation; whichever, the capture must work.
    assert.match(computed, /^(oklch|oklab|rgb|color)\(/);

    const answer = await session.run(() => window.__morvelPrinting.exportInvoicePDF({ id: 'tx-1', orderNumber: 'ORD-1' }));
    assert.deepEqual(answer, { success: true, message: 'PDF downloaded' });
    const pdf = join(downloads, 'invoice-ORD-1.pdf');
    await until(async () => (await readdir(downloads)).includes('invoice-ORD-1.pdf'), 'the PDF in the download folder');
    const images = await until(async () => {
      const listed = await run('pdfimages', ['-list', pdf]).catch(() => ({ stdout: '' }));
      const lines = listed.stdout.split('\n').slice(2).filter((line) => line.trim() !== '');
      return lines.length > 0 && lines;
    }, 'the PDF written whole');
    assert.equal(images.length, 1);
    const [pageNo, , type, width, height, colour, , , encoding] = images[0].trim().split(/\s+/);
    assert.deepEqual([pageNo, type, colour, encoding], ['1', 'image', 'rgb', 'jpeg']);
    assert.equal(Number(width), 800);
    assert.ok(Number(height) > 2 * 180, `image height ${height}`);

    const pictures = join(root, 'pictures');
    await mkdir(pictures);
    await run('pdfimages', ['-j', pdf, join(pictures, 'capture')]);
    const [jpeg] = await readdir(pictures);
    const [r, g, b] = await pixel(join(pictures, jpeg), 400, 2 * (16 + 60));
    assert.ok(r > 120 && r < 185 && g < 60 && b > 215, `band colour ${r},${g},${b}`);
    const shade = await pixel(join(pictures, jpeg), 400, 2 * (16 + 120 + 30));
    assert.ok(shade.every((channel) => Math.abs(channel - 128) < 20), `shade colour ${shade}`);

    await session.end();
    session = undefined;
    await closeWindow(window);
    assert.equal(await within(shell.exited, 15_000, 'the shell to exit'), 0);
  } catch (error) {
    error.message += `\n--- shell stderr ---\n${shell.output.stderr}`;
    throw error;
  } finally {
    if (session) await session.end().catch(() => {});
    if (shell.child.exitCode === null) shell.child.kill('SIGKILL');
  }
});
