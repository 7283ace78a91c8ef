// Start-up figures of the real window (printed, never asserted): the time from process start
// to the page's first script, and the resident memory of the whole process tree (the shell
// and WebKit's child processes) once the page is idle, each against a bare WebKitGTK window
// loading a one-line page, run in turn with the shell. Run by scripts/bench-startup.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { startBareWindow } from './bare-window.mjs';
import { treeMemory } from './processMemory.mjs';
import { findWindow, startShell } from './shell.mjs';
import { WebDriver, freePort, sleep } from './webdriver.mjs';

const RUNS = Number(process.env.RUNS ?? 5);
const IDLE_MS = Number(process.env.IDLE_MS ?? 3000);

async function oneRun(driver, env) {
  const port = await freePort();
  const shell = startShell({ env, inspector: `127.0.0.1:${port}` });
  try {
    await findWindow(shell.child.pid);
    const session = await driver.attach(`127.0.0.1:${port}`);
    await session.waitFor(() => document.readyState === 'complete', 'the page to load', 30_000);
    const page = await session.run(() => {
      const nav = performance.getEntriesByType('navigation')[0];
      return {
        origin: performance.timeOrigin,
        firstScript: nav.domContentLoadedEventStart, // module scripts have run by then
        loaded: nav.loadEventEnd,
      };
    });
    await sleep(IDLE_MS);
    const memory = await treeMemory(shell.child.pid);
    await session.end();
    return {
      navigationStart: page.origin - shell.startedAt,
      firstScript: page.origin + page.firstScript - shell.startedAt,
      loaded: page.origin + page.loaded - shell.startedAt,
      ...memory,
    };
  } finally {
    shell.child.kill('SIGTERM');
    await shell.exited;
  }
}

// The shell on its own, without WebDriver's session (whose automation costs memory too): its
// memory only, taken once the window is up, the page has had time to load and it has idled.
async function oneUnwatchedRun(env) {
  const shell = startShell({ env });
  try {
    await findWindow(shell.child.pid);
    await sleep(IDLE_MS + 2000);
    return await treeMemory(shell.child.pid);
  } finally {
    shell.child.kill('SIGTERM');
    await shell.exited;
  }
}

async function oneBareRun(env) {
  const bare = startBareWindow({ env });
  try {
    const page = await bare.timings;
    await sleep(IDLE_MS);
    const memory = await treeMemory(bare.child.pid);
    return {
      navigationStart: page.origin - bare.startedAt,
      firstScript: page.origin + page.firstScript - bare.startedAt,
      loaded: page.origin + page.loaded - bare.startedAt,
      ...memory,
    };
  } finally {
    bare.child.kill('SIGTERM');
    await bare.exited;
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => `${value.toFixed(0).padStart(6)} ms`;
const mib = (kib) => `${(kib / 1024).toFixed(1).padStart(7)} MiB`;

const root = await mkdtemp(join(tmpdir(), 'morvel-bench-'));
const driver = await WebDriver.start();
try {
  const env = { XDG_DATA_HOME: join(root, 'data'), XDG_CACHE_HOME: join(root, 'cache') };
  const bareEnv = { XDG_DATA_HOME: join(root, 'bare-data'), XDG_CACHE_HOME: join(root, 'bare-cache') };
  const runs = [];
  const bareRuns = [];
  const unwatchedRuns = [];
  const line = (run) =>
    `navigation ${ms(run.navigationStart)}, first script ${ms(run.firstScript)}, loaded ${ms(run.loaded)}, ` +
    `RSS ${mib(run.rss)}, PSS ${mib(run.pss)} (${run.processes.length} processes)`;
  // In turn, so that the machine's load falls on both alike.
  for (let i = 0; i < RUNS; i += 1) {
    const run = await oneRun(driver, env);
    runs.push(run);
    console.log(`run ${i + 1}${i === 0 ? ' (new profile)' : '              '}: ${line(run)}`);
    const bare = await oneBareRun(bareEnv);
    bareRuns.push(bare);
    console.log(`bare ${i + 1}${i === 0 ? ' (new profile)' : '              '}: ${line(bare)}`);
    const unwatched = await oneUnwatchedRun(env);
    unwatchedRuns.push(unwatched);
    console.log(`shell without WebDriver ${i + 1}: RSS ${mib(unwatched.rss)}, PSS ${mib(unwatched.pss)} (${unwatched.processes.length} processes)`);
  }
  for (const [label, list] of [['shell', runs], ['bare window', bareRuns]]) {
    console.log(`\nprocess tree of the ${label}'s last run once idle:`);
    for (const p of list[list.length - 1].processes) console.log(`  ${String(p.pid).padStart(7)} ${p.name.padEnd(20)} RSS ${mib(p.rss)}  PSS ${mib(p.pss)}`);
  }
  const figures = [
    ['process start -> navigation start      ', 'navigationStart', ms],
    ["process start -> page's first script   ", 'firstScript', ms],
    ['process start -> page loaded           ', 'loaded', ms],
    ['resident memory, whole tree, idle (RSS)', 'rss', mib],
    ['proportional share, whole tree (PSS)   ', 'pss', mib],
  ];
  console.log(`\nmedian of ${runs.length} runs each (process start = just before exec; the shell under WebDriver):`);
  console.log(`  ${''.padEnd(39)}       shell     bare window   ratio`);
  for (const [label, key, unit] of figures) {
    const shell = median(runs.map((r) => r[key]));
    const bare = median(bareRuns.map((r) => r[key]));
    console.log(`  ${label} ${unit(shell)}  ${unit(bare)}  ${(shell / bare).toFixed(2).padStart(5)}x`);
  }
  console.log('the shell without WebDriver (memory only):');
  for (const [label, key, unit] of figures.slice(3)) {
    const shell = median(unwatchedRuns.map((r) => r[key]));
    const bare = median(bareRuns.map((r) => r[key]));
    console.log(`  ${label} ${unit(shell)}  ${unit(bare)}  ${(shell / bare).toFixed(2).padStart(5)}x`);
  }
} finally {
  await driver.stop();
  await rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}
