// Starts the shell under the test's X display and looks at its window with the X tools
// (xdotool, xwininfo, ImageMagick's import).
import { execFile, spawn } from 'node:child_process';
import { promisify } from 'node:util';
import { sleep } from './webdriver.mjs';

const run = promisify(execFile);

export const SHELL_BINARY = process.env.MORVEL_SHELL ?? 'build/morvel-pos';
export const WINDOW_TITLE = 'Morvel POS';

/**
 * Starts morvel-pos with `env` laid over the current environment. With `inspector`
 * ("127.0.0.1:PORT") it runs with --automation and WebKit's inspector server there, so
 * WebKitWebDriver can attach. Resolves `exited` with the exit code (or the signal name).
 */
export function startShell({ env = {}, inspector, automation = true, args = [] } = {}) {
  const fullEnv = { ...process.env, ...env };
  for (const [key, value] of Object.entries(env)) if (value === undefined) delete fullEnv[key];
  const shellArgs = [...args];
  if (inspector) {
    fullEnv.WEBKIT_INSPECTOR_SERVER = inspector;
    if (automation) shellArgs.push('--automation');
  }
  const startedAt = Date.now();
  const child = spawn(SHELL_BINARY, shellArgs, { env: fullEnv, stdio: ['ignore', 'pipe', 'pipe'] });
  const output = { stdout: '', stderr: '' };
  child.stdout.on('data', (chunk) => (output.stdout += chunk));
  child.stderr.on('data', (chunk) => (output.stderr += chunk));
  const exited = new Promise((resolve) => {
    child.on('exit', (code, signal) => resolve(code ?? signal));
  });
  return { child, output, exited, startedAt };
}

/** Resolves with `promise`'s value, or rejects after `ms`. */
export function within(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms: ${what}`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

/** The X id of the shell's visible top-level window (the one titled "Morvel POS"). */
export async function findWindow(pid, timeoutMs = 20_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      const { stdout } = await run('xdotool', [
        'search', '--onlyvisible', '--pid', String(pid), '--name', `^${WINDOW_TITLE}$`,
      ]);
      const id = stdout.trim().split('\n').filter(Boolean)[0];
      if (id) return id;
    } catch {
      // xdotool exits 1 while nothing matches yet.
    }
    if (Date.now() > deadline) throw new Error('the shell window did not appear');
    await sleep(100);
  }
}

export async function windowName(id) {
  const { stdout } = await run('xdotool', ['getwindowname', id]);
  return stdout.replace(/\n$/, '');
}

/** One property of the window as xprop prints it. */
export async function windowProperty(id, name) {
  const { stdout } = await run('xprop', ['-id', id, name]);
  return stdout.trim();
}

/** The inner size of the window, from xwininfo. */
export async function windowSize(id) {
  const { stdout } = await run('xwininfo', ['-id', id]);
  const width = Number(/Width:\s+(\d+)/.exec(stdout)?.[1]);
  const height = Number(/Height:\s+(\d+)/.exec(stdout)?.[1]);
  return { width, height };
}

/** Asks for a new inner size (the window manager applies the window's size hints). */
export async function resizeWindow(id, width, height) {
  await run('xdotool', ['windowsize', '--sync', id, String(width), String(height)]).catch(() =>
    // --sync waits for a size change; a request refused outright changes nothing.
    run('xdotool', ['windowsize', id, String(width), String(height)]),
  );
  await sleep(300);
}

/** Saves a PNG of the window's contents. */
export async function screenshot(id, path) {
  await run('import', ['-window', id, path]);
}

/** The colour of one pixel and the image's colour statistics, from ImageMagick. */
export async function imageStats(path, x, y) {
  const { stdout } = await run('convert', [
    path,
    '-format',
    `%[pixel:p{${x},${y}}]|%k|%[fx:standard_deviation]|%w|%h`,
    'info:',
  ]);
  const [pixel, colours, deviation, width, height] = stdout.trim().split('|');
  return {
    pixel,
    colours: Number(colours),
    deviation: Number(deviation),
    width: Number(width),
    height: Number(height),
  };
}

/**
 * Closes the window the way a user does: the window manager's close shortcut (Alt+F4 in
 * openbox), which sends the window a delete request.
 */
export async function closeWindow(id) {
  await run('xdotool', ['windowactivate', '--sync', id]).catch(() => {});
  // Through the X test extension (not sent to the window): the window manager owns the key.
  await run('xdotool', ['key', '--clearmodifiers', 'alt+F4']);
}
