// The media store's picture encoding in the real window (run by scripts/test.d/40-window inside
// xvfb-run with openbox): WebKitGTK's canvas, asked for WebP, may hand back PNG; the store then
// keeps JPEG. Either way a 4000 × 3000 photo is stored at 1000 × 750 and an 800 × 600 one keeps
// its size, in a format far smaller than PNG, and the check prints which format the window used.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { build } from 'vite';

import { closeWindow, findWindow, startShell, within } from './shell.mjs';
import { WebDriver, freePort } from './webdriver.mjs';

const IDENTIFIER = 'com.morvel.pos.desktop';
const SIGNATURES = {
  'image/webp': [0x52, 0x49, 0x46, 0x46],
  'image/jpeg': [0xff, 0xd8, 0xff],
};

let driver;
let root;

before(async () => {
  driver = await WebDriver.start();
  root = await mkdtemp(join(tmpdir(), 'morvel-media-window-'));
});

after(async () => {
  await driver?.stop();
  if (root) await rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
});

async function mediaBundle() {
  const output = await build({
    configFile: false,
    logLevel: 'silent',
    root: resolve('.'),
    build: { write: false, minify: false, lib: { entry: resolve('e2e/catalogue/mediaEntry.ts'), formats: ['iife'], name: 'MorvelMediaUnderTest', fileName: () => 'media.js' } },
  });
  const chunk = (Array.isArray(output) ? output : [output]).flatMap((result) => result.output).find((item) => item.type === 'chunk');
  assert.ok(chunk, 'media bundle: no script produced');
  return chunk.code;
}

test('pictures are stored at most 1000 pixels a side, as WebP or else JPEG, in the real window', async () => {
  const bundle = await mediaBundle();
  const data = join(root, 'data');
  await mkdir(join(data, IDENTIFIER), { recursive: true });
  const port = await freePort();
  const shell = startShell({ env: { XDG_DATA_HOME: data, XDG_CACHE_HOME: join(root, 'cache'), XDG_CONFIG_HOME: join(root, 'config') }, inspector: `127.0.0.1:${port}` });
  let session;
  try {
    const window = await findWindow(shell.child.pid);
    session = await driver.attach(`127.0.0.1:${port}`);
    await session.waitFor(() => typeof window.AndroidBridge === 'object', 'the bridge');
    await session.execute(bundle);
    await session.waitFor(() => '__morvelMedia' in window, 'the media encoder');
    const forms = await session.run(async () => [await window.__morvelMedia.storedFormOf(4000, 3000), await window.__morvelMedia.storedFormOf(800, 600)]);
    console.log(`[media-image-check] the window stores pictures as ${forms[0].type}: ${forms[0].bytes} bytes for 1000 x 750 (PNG ${forms[0].pngBytes} bytes at 4000 x 3000)`);
    assert.deepEqual(forms.map(({ width, height }) => [width, height]), [[1000, 750], [800, 600]]);
    for (const form of forms) {
      assert.ok(form.type in SIGNATURES, `stored type ${form.type}`);
      assert.deepEqual(form.head.slice(0, SIGNATURES[form.type].length), SIGNATURES[form.type]);
      assert.ok(form.bytes < form.pngBytes, `${form.bytes} bytes stored, PNG ${form.pngBytes}`);
    }
    assert.equal(forms[0].type, forms[1].type);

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
