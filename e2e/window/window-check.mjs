// The real window under X (run by scripts/test.d/40-window inside xvfb-run with openbox):
// the shell starts, its window has its title and sizes, the page runs and reaches the shell
// through the command channel, the window shows the page, closing it ends the process with
// exit code 0, and what the page stored survives a restart.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:net';
import { after, before, test } from 'node:test';

import {
  closeWindow, findWindow, imageStats, resizeWindow, screenshot, startShell, within,
  windowName, windowProperty, windowSize,
} from './shell.mjs';
import { WebDriver, freePort } from './webdriver.mjs';

const IDENTIFIER = 'com.morvel.pos.desktop';
let driver;
let root;
let env;

before(async () => {
  driver = await WebDriver.start();
  root = await mkdtemp(join(tmpdir(), 'morvel-window-'));
  env = { XDG_DATA_HOME: join(root, 'data'), XDG_CACHE_HOME: join(root, 'cache') };
});

after(async () => {
  await driver?.stop();
  // WebKit's child processes may still be finishing their cache writes: retry briefly.
  if (root) await rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
});

// Starts the shell, waits for its window and for the page (with the bridge), runs `body`,
// then closes the window as a user does and returns the exit code.
async function withWindow(shellEnv, body, exitWithinMs = 15_000) {
  const port = await freePort();
  const shell = startShell({ env: shellEnv, inspector: `127.0.0.1:${port}` });
  let session;
  try {
    const window = await findWindow(shell.child.pid);
    session = await driver.attach(`127.0.0.1:${port}`);
    await session.waitFor(
      () => document.readyState === 'complete' && typeof window.AndroidBridge === 'object',
      'the page and the bridge',
    );
    await body({ shell, window, session });
    await session.end();
    session = undefined;
    await closeWindow(window);
    return await within(shell.exited, exitWithinMs, 'the shell to exit after its window closed');
  } catch (error) {
    error.message += `\n--- shell stderr ---\n${shell.output.stderr}`;
    throw error;
  } finally {
    if (session) await session.end().catch(() => {});
    if (shell.child.exitCode === null) shell.child.kill('SIGKILL');
  }
}

const TOKEN = randomUUID();

test('first run: window, page, command channel, screenshot, normal close', async () => {
  const code = await withWindow(env, async ({ window, session }) => {
    // The window as the settings make it.
    assert.equal(await windowName(window), 'Morvel POS');
    assert.deepEqual(await windowSize(window), { width: 1280, height: 800 });
    // The class the desktop entry matches, and the 32 x 32 window icon.
    assert.match(await windowProperty(window, 'WM_CLASS'), /"morvel-pos"/);
    assert.match(await windowProperty(window, '_NET_WM_ICON'), /Icon \(32 x 32\)/);

    // The start page of the embedded files on our own secure origin, with its scripts run.
    const page = await session.run(() => ({
      href: location.href,
      title: document.title,
      lang: document.documentElement.lang,
      mounted: (document.getElementById('root')?.childElementCount ?? 0) > 0,
      secure: window.isSecureContext && typeof crypto.subtle === 'object',
      noGlobalObject: typeof window.__MORVEL__ === 'undefined',
    }));
    assert.deepEqual(page, {
      href: 'morvel://localhost/index.html', title: 'MORVEL POS', lang: 'id', mounted: true,
      secure: true, noGlobalObject: true,
    });

    // Files as the scheme serves them: content types (header included) and the start page
    // for any unknown path.
    const served = await session.run(async () => {
      const head = async (url) => {
        const response = await fetch(url);
        return { type: response.headers.get('content-type'), text: await response.text() };
      };
      const start = await head('./index.html');
      const unknown = await head('./no/such/page');
      const script = document.querySelector('script[type="module"]');
      const style = document.querySelector('link[rel="stylesheet"]');
      return {
        start: start.type,
        unknown: unknown.type,
        unknownIsStart: unknown.text === start.text,
        script: script ? (await head(script.src)).type : 'no module script',
        style: style ? (await head(style.href)).type : 'no stylesheet',
      };
    });
    assert.deepEqual(served, {
      start: 'text/html', unknown: 'text/html', unknownIsStart: true,
      script: 'text/javascript', style: 'text/css',
    });

    // The command channel: rejections as Error objects with the shell's texts, answers as
    // the command's text.
    const rejections = [
      ['x', {}, 'Command x not found'],
      ['Bluetooth_get_state', {}, 'Command Bluetooth_get_state not found'],
      // The name is taken whole: a NUL does not end it, in the call or in the rejection text.
      ['bluetooth_get_state\u0000x', {}, 'Command bluetooth_get_state\u0000x not found'],
      ['sqlite_exec', {}, 'invalid args `sql` for command `sqlite_exec`: command sqlite_exec missing required key sql'],
      ['sqlite_exec', new Uint8Array([1, 2, 3]), 'invalid args `sql` for command `sqlite_exec`: command sqlite_exec expected a value for key sql but the IPC call used a bytes payload'],
      ['sqlite_exec', ['SELECT 1'], 'invalid args `sql` for command `sqlite_exec`: command sqlite_exec expected a value for key sql but the IPC call used a bytes payload'],
    ];
    for (const [command, args, text] of rejections) {
      assert.deepEqual(await session.invoke(command, args), { ok: false, error: text, isError: true }, command);
    }

    for (const args of [{}, undefined, { unknownKey: 1 }]) {
      const state = await session.invoke('bluetooth_get_state', args);
      assert.equal(state.ok, true, JSON.stringify(state));
      assert.equal(JSON.parse(state.value).success, true);
    }

    const id = await session.invoke('get_device_id', {});
    assert.equal(id.ok, true, JSON.stringify(id));
    assert.match(id.value, /^WIN-[0-9A-F-]{36}$/);
    const stored = await readFile(join(env.XDG_DATA_HOME, IDENTIFIER, 'device_id.txt'), 'utf8');
    assert.equal(stored.trim(), id.value);

    // Text crosses the channel unchanged both ways.
    const text = 'Kopi susu ✓ Rp 15.000 — 🧾 "quoted" \\ back';
    const query = await session.invoke('sqlite_query', {
      sql: 'SELECT ? AS v', paramsJson: JSON.stringify([text]),
    });
    assert.equal(query.ok, true, JSON.stringify(query));
    assert.ok(query.value.includes(JSON.stringify(text).slice(1, -1)), query.value);

    // Answers from the worker threads (network commands) and from the main thread, many at
    // once: every call is answered, each with its own answer.
    const many = await session.run(async () => {
      const invoke = window.__MORVEL_INTERNALS__.invoke;
      const calls = [];
      for (let i = 0; i < 8; i += 1) {
        calls.push(invoke('test_network_printer', { address: '127.0.0.1', port: 1 }).then(JSON.parse));
        calls.push(invoke('bluetooth_get_scan_results', {}).then(JSON.parse));
        calls.push(invoke('nope' + i, {}).catch((error) => error.message));
      }
      return Promise.all(calls);
    });
    assert.equal(many.length, 24);
    for (let i = 0; i < 8; i += 1) {
      assert.equal(many[3 * i].success, false, JSON.stringify(many[3 * i]));
      assert.equal(typeof many[3 * i + 1], 'object');
      assert.equal(many[3 * i + 2], `Command nope${i} not found`);
    }

    // A reload: a new document gets the invoke function and a fresh bridge.
    await session.run(() => {
      window.__beforeReload = true;
      setTimeout(() => location.reload(), 0);
    });
    await session.waitFor(
      () => !window.__beforeReload && document.readyState === 'complete' &&
        typeof window.AndroidBridge === 'object',
      'the reloaded page and its bridge',
    );
    assert.deepEqual(await session.invoke('x', {}), { ok: false, error: 'Command x not found', isError: true });

    // What the next run must see.
    const wrote = await session.run(async (token) => {
      localStorage.setItem('morvel-window-test', token);
      const db = await new Promise((resolve, reject) => {
        const open = indexedDB.open('morvel-window-test', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('kv');
        open.onsuccess = () => resolve(open.result);
        open.onerror = () => reject(open.error);
      });
      await new Promise((resolve, reject) => {
        const tx = db.transaction('kv', 'readwrite');
        tx.objectStore('kv').put(token, 'token');
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
      });
      db.close();
      return localStorage.getItem('morvel-window-test');
    }, TOKEN);
    assert.equal(wrote, TOKEN);

    // The window shows what the page draws: a probe box in a colour of its own.
    await session.run(async () => {
      const probe = document.createElement('div');
      probe.id = 'window-test-probe';
      probe.style.cssText =
        'position:fixed;left:0;top:0;width:200px;height:120px;background:rgb(220,38,38);z-index:2147483647';
      document.body.appendChild(probe);
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      await new Promise((resolve) => setTimeout(resolve, 300));
    });
    const shot = join(root, 'window.png');
    // The page may still be booting (storage preparation) when the probe is added: the window
    // repaints once the page's thread is free, so look again for a few seconds.
    let stats;
    for (let attempt = 0; attempt < 20; attempt += 1) {
      await screenshot(window, shot);
      stats = await imageStats(shot, 100, 60);
      if (/^srgba?\(220,38,38/.test(stats.pixel)) break;
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
    assert.equal(stats.width, 1280);
    assert.equal(stats.height, 800);
    assert.match(stats.pixel, /^srgba?\(220,38,38(,1)?\)$/, `probe pixel ${stats.pixel}`);
    assert.ok(stats.colours >= 2 && stats.deviation > 0, `a blank image: ${JSON.stringify(stats)}`);
    const beside = await imageStats(shot, 640, 600);
    assert.doesNotMatch(beside.pixel, /^srgba?\(220,38,38/, 'the probe covers the window');
    await session.run(() => document.getElementById('window-test-probe')?.remove());

    // The minimum size holds; larger sizes are free.
    await resizeWindow(window, 600, 400);
    const shrunk = await windowSize(window);
    assert.ok(shrunk.width >= 1024 && shrunk.height >= 700, `shrunk to ${JSON.stringify(shrunk)}`);
    await resizeWindow(window, 1400, 900);
    assert.deepEqual(await windowSize(window), { width: 1400, height: 900 });
  });
  assert.equal(code, 0, 'exit code after closing the window');
});

test('second run sees the local storage and IndexedDB of the first', async () => {
  const code = await withWindow(env, async ({ session }) => {
    const seen = await session.run(async () => {
      const db = await new Promise((resolve, reject) => {
        const open = indexedDB.open('morvel-window-test', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('kv');
        open.onsuccess = () => resolve(open.result);
        open.onerror = () => reject(open.error);
      });
      const value = await new Promise((resolve, reject) => {
        const get = db.transaction('kv').objectStore('kv').get('token');
        get.onsuccess = () => resolve(get.result ?? null);
        get.onerror = () => reject(get.error);
      });
      db.close();
      return { local: localStorage.getItem('morvel-window-test'), indexed: value };
    });
    assert.deepEqual(seen, { local: TOKEN, indexed: TOKEN });
  });
  assert.equal(code, 0);
});

test('a data folder that cannot be created: the window opens and the page works', async () => {
  const blocker = join(root, 'not-a-folder');
  await writeFile(blocker, 'a file where the data folder would go');
  const code = await withWindow(
    { XDG_DATA_HOME: blocker, XDG_CACHE_HOME: join(root, 'cache-2') },
    async ({ session }) => {
      assert.deepEqual(await session.invoke('x', {}), { ok: false, error: 'Command x not found', isError: true });
      const id = await session.invoke('get_device_id', {});
      assert.equal(id.ok, false, JSON.stringify(id));
      assert.match(id.error, /^Failed to create app data dir: /);
      const state = await session.invoke('bluetooth_get_state', {});
      assert.equal(state.ok, true);
    },
  );
  assert.equal(code, 0);
});

test('closing the window while a print job is stuck still ends the process with 0', async () => {
  // A printer that takes the connection and never reads: the job blocks its worker thread.
  const accepted = [];
  const printer = createServer((socket) => {
    socket.pause();
    accepted.push(socket);
  });
  await new Promise((resolve) => printer.listen(0, '127.0.0.1', resolve));
  const { port } = printer.address();
  try {
    const code = await withWindow(env, async ({ session }) => {
      await session.run((printerPort) => {
        window.__stuck = window.__MORVEL_INTERNALS__.invoke('print_network', {
          address: '127.0.0.1', port: printerPort, data: 'x'.repeat(48 * 1024 * 1024),
        });
      }, port);
      const deadline = Date.now() + 10_000;
      while (accepted.length === 0 && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
      assert.equal(accepted.length, 1, 'the job reached the printer');
    }, 6_000);  // well before the sender would give up on the stalled printer by itself
    assert.equal(code, 0);
  } finally {
    for (const socket of accepted) socket.destroy();
    printer.close();
  }
});

test('without --automation no driver can take the window', async () => {
  const port = await freePort();
  const shell = startShell({ env, inspector: `127.0.0.1:${port}`, automation: false });
  try {
    const window = await findWindow(shell.child.pid);
    await assert.rejects(driver.attach(`127.0.0.1:${port}`, 4_000));
    await closeWindow(window);
    assert.equal(await within(shell.exited, 15_000, 'the shell to exit'), 0);
  } finally {
    if (shell.child.exitCode === null) shell.child.kill('SIGKILL');
  }
});

test('no display: start-up fails with exit code 101 and says why', async () => {
  const shell = startShell({ env: { ...env, DISPLAY: undefined, WAYLAND_DISPLAY: undefined } });
  const code = await within(shell.exited, 15_000, 'the shell to give up without a display');
  assert.equal(code, 101);
  assert.match(shell.output.stderr, /error while running Morvel POS Windows app: /);
});
