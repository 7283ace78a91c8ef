// The large shop's figures in the real window (printed, never asserted), on the database files
// the Chromium part left in BIGSHOP_DIR (the same shops as they were before its steps): for the
// empty and the large shop, RUNS starts to the PIN screen and RUNS starts to the sales screen
// with the session resumed (from the page's navigation to the poll that sees the screen), the
// window's process tree's memory after such a start, then the steps clicked and
// typed with xdotool, each timed on the page's clock; beside them the sqlite3 tool's time for
// the same full reads of the same file. Then both runs' tables with their goals. Run by
// scripts/bench-bigshop inside a virtual display.
import { copyFile, mkdir, mkdtemp, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { loadFigures, median, printRun, saveFigures, toolTimes } from '../bigshop/shopFigures.mjs';
import { ADMIN, SHOWN, armScript, countShown, interactionFigures, interactionsSeen, observeInteractions, readAllSales, stepTime } from '../bigshop/shopSteps.mjs';
import { click, xdo } from './pointer.mjs';
import { closeWindow, findWindow, startShell } from './shell.mjs';
import { treeMemory } from './processMemory.mjs';
import { WebDriver, freePort, sleep } from './webdriver.mjs';

const RUNS = Number(process.env.ROUNDS ?? 3);
// The empty shop's stock take has five lines.
const COUNTS = Math.min(Number(process.env.COUNTS ?? 3), 5);
const IDLE_MS = Number(process.env.IDLE_MS ?? 3000);
const BIGSHOP_DIR = resolve(process.env.BIGSHOP_DIR ?? 'e2e/artifacts/bigshop');
const STEP_TIMEOUT = 600_000;

/** The page function `fn` (shopSteps.mjs) called with `args`, as a function for Session.run. */
const call = (fn, ...args) => `() => (${fn})(${args.map((arg) => JSON.stringify(arg)).join(', ')})`;

async function started(driver, env) {
  const port = await freePort();
  const shell = startShell({ env, inspector: `127.0.0.1:${port}` });
  const windowId = await findWindow(shell.child.pid, 60_000);
  const session = await driver.attach(`127.0.0.1:${port}`, 60_000);
  return { shell, windowId, session };
}

/** Closes the window as a user does, so that the web view writes its local storage out. */
async function stop({ shell, windowId, session }) {
  await session.end().catch(() => {});
  await closeWindow(windowId).catch(() => {});
  const exited = await Promise.race([shell.exited.then(() => true), sleep(15_000).then(() => false)]);
  if (!exited) {
    shell.child.kill('SIGKILL');
    await shell.exited;
  }
}

/**
 * A start: milliseconds on the page's clock from its navigation to the poll that first sees
 * `shown` (polls about every 100 ms), and from the process start to that navigation (under
 * automation the shell loads the page once WebDriver's session is there).
 */
async function startTo(driver, env, shown) {
  const run = await started(driver, env);
  const ms = await run.session.waitFor(`() => ((${shown})() ? performance.now() : 0)`, 'the start screen', STEP_TIMEOUT);
  const navigation = (await run.session.run(() => performance.timeOrigin)) - run.shell.startedAt;
  return { ms, navigation, run };
}

/** Arms the step in the page, takes the action and waits for the frame that shows it. */
async function timed(session, shown, action) {
  const name = `step-${Math.random().toString(36).slice(2)}`;
  await session.run(`() => ${armScript(name, shown)}`);
  await action();
  await session.waitFor(`() => (${stepTime})(${JSON.stringify(name)}) !== null`, name, STEP_TIMEOUT);
  return session.run(call(stepTime, name));
}

async function key(windowId, ...keys) {
  await xdo('windowactivate', '--sync', windowId).catch(() => {});
  await xdo('key', '--clearmodifiers', ...keys);
}

async function measureShop(driver, shop) {
  const source = join(BIGSHOP_DIR, `${shop}.sqlite3`);
  const root = await mkdtemp(join(tmpdir(), `morvel-bigshop-${shop}-`));
  const say = (text) => console.log(`[bench] window, ${shop} shop: ${text}`);
  try {
    const appData = join(root, 'data', 'com.morvel.pos.desktop');
    await mkdir(appData, { recursive: true });
    const file = join(appData, 'morvelpos.sqlite3');
    await copyFile(source, file);
    const dbBytes = (await stat(file)).size;
    const tool = await toolTimes(file);
    say(`sqlite3 -json: ${Object.entries(tool).map(([table, read]) => `${table} ${Math.round(read.ms)} ms`).join(', ')}`);
    const env = { XDG_DATA_HOME: join(root, 'data'), XDG_CACHE_HOME: join(root, 'cache') };
    const steps = {};
    const note = (stepKey, value) => {
      (steps[stepKey] ??= []).push(value);
      say(`${stepKey} ${Math.round(value)} ms`);
    };

    // The first start of this profile: the device's version key, as after the wizard.
    const first = await started(driver, env);
    await first.session.run(() => window.localStorage.setItem('morvel_app_version', '1.0.0'));
    await first.session.waitFor(`() => (${SHOWN.pinScreen})()`, 'the PIN screen', STEP_TIMEOUT);
    await stop(first);

    const navigations = [];
    for (let round = 0; round < RUNS; round += 1) {
      const { ms, navigation, run } = await startTo(driver, env, SHOWN.pinScreen);
      note('pin', ms);
      navigations.push(navigation);
      if (round === RUNS - 1) {
        await xdo('windowactivate', '--sync', run.windowId).catch(() => {});
        await xdo('type', '--delay', '40', ADMIN.pin);
        await xdo('key', 'Return');
        await run.session.waitFor(`() => (${SHOWN.salesScreen})()`, 'the sales screen', STEP_TIMEOUT);
      }
      await stop(run);
    }

    let memory = null;
    let last = null;
    for (let round = 0; round < RUNS; round += 1) {
      const { ms, navigation, run } = await startTo(driver, env, SHOWN.salesScreen);
      note('resumed', ms);
      navigations.push(navigation);
      if (round < RUNS - 1) await stop(run);
      else last = run;
    }
    const { session, windowId } = last;
    try {
      await sleep(IDLE_MS);
      const tree = await treeMemory(last.shell.child.pid);
      memory = { rss: tree.rss, pss: tree.pss, processes: tree.processes.length };
      say(`process tree after the start: PSS ${(tree.pss / 1024).toFixed(1)} MiB, RSS ${(tree.rss / 1024).toFixed(1)} MiB (${tree.processes.length} processes)`);

      await session.run(call(observeInteractions));
      for (let round = 0; round < RUNS; round += 1) {
        note('shiftScreen', await timed(session, SHOWN.noOpenShift, () => key(windowId, 'ctrl+8')));
        await key(windowId, 'ctrl+1');
        await session.waitFor(`() => !(${SHOWN.noOpenShift})()`, 'the sales screen again', STEP_TIMEOUT);
      }
      await key(windowId, 'ctrl+8');
      await session.waitFor(`() => (${SHOWN.noOpenShift})()`, 'the shift screen', STEP_TIMEOUT);
      await click(session, windowId, 'button', '^Buka Shift$');
      await click(session, windowId, '[role="dialog"] button', '100[.,]000');
      note('shiftOpened', await timed(session, SHOWN.openShift, () => click(session, windowId, '[role="dialog"] button', '^Buka Shift$')));

      await key(windowId, 'ctrl+9');
      await session.waitFor(`() => (${SHOWN.startButton})()`, 'the start button', STEP_TIMEOUT);
      note('linesDrawn', await timed(session, SHOWN.linesDrawn, () => click(session, windowId, 'button', '^Mulai Opname$')));
      for (let line = 1; line <= COUNTS; line += 1) {
        const label = await session.run((index) => document.querySelectorAll('input[aria-label^="Hitung "]')[index]?.getAttribute('aria-label') ?? null, line - 1);
        await click(session, windowId, 'input', `^${label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`);
        note('countTyped', await timed(session, countShown(line), () => xdo('type', '7')));
      }

      // The shortcuts leave a focused field alone: the count field gives the focus back first.
      await session.run(() => document.activeElement?.blur());
      note('reports', await timed(session, SHOWN.reportsShown, () => key(windowId, 'ctrl+5')));
      note('allPeriod', await timed(session, SHOWN.allChosen, () => click(session, windowId, '[role="group"][aria-label="Periode"] button', '^Semua$')));

      const salesRead = await session.run(call(readAllSales));
      say(`sqlite_query SELECT * FROM transactions: answer ${Math.round(salesRead.answerMs)} ms, parsed ${Math.round(salesRead.parsedMs)} ms`);
      const interactions = interactionFigures(await session.run(call(interactionsSeen)));
      const sales = Number((await session.run(() => window.AndroidBridge.sqliteQuery('SELECT COUNT(*) AS n FROM transactions', '[]').then((a) => JSON.parse(a).rows[0].n))) ?? 0);
      const products = Number((await session.run(() => window.AndroidBridge.sqliteQuery('SELECT COUNT(*) AS n FROM base_products', '[]').then((a) => JSON.parse(a).rows[0].n))) ?? 0);
      return { shop, products, sales, dbBytes, steps, tool, salesRead, interactions, memory, navigation: median(navigations) };
    } finally {
      await stop(last);
    }
  } finally {
    await rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}

const driver = await WebDriver.start();
const figures = {};
try {
  figures.empty = await measureShop(driver, 'empty');
  figures.large = await measureShop(driver, 'large');
  await saveFigures(join(BIGSHOP_DIR, 'window.json'), figures);
} finally {
  await driver.stop();
}
printRun('Chromium through the dev host', await loadFigures(join(BIGSHOP_DIR, 'chromium.json')), 3);
printRun('the real window', figures, 2);
