// Helpers of the storage scenarios and the storage benchmark: the page's storage module as
// one script, evaluated in a page of the dev host, and reading the database file with the
// sqlite3 command.
import { execFile } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { dirname, join, resolve } from 'node:path';
import { promisify } from 'node:util';
import type { Page } from '@playwright/test';
import { build, type Rollup } from 'vite';
import type { PageStorage } from './pageEntry';

const here = dirname(fileURLToPath(import.meta.url));
const run = promisify(execFile);

let bundle: Promise<string> | null = null;

/** The storage module and its imports as one classic script (built once per worker). */
export function storageBundle(): Promise<string> {
  bundle ??= (async () => {
    const output = await build({
      configFile: false,
      logLevel: 'silent',
      root: resolve(here, '../..'),
      build: {
        write: false,
        minify: false,
        lib: { entry: join(here, 'pageEntry.ts'), formats: ['iife'], name: 'MorvelStorageUnderTest', fileName: () => 'storage.js' },
      },
    });
    const results = (Array.isArray(output) ? output : [output]) as Rollup.RollupOutput[];
    const chunk = results.flatMap((result) => result.output).find((item) => item.type === 'chunk');
    if (!chunk || chunk.type !== 'chunk') throw new Error('storage bundle: no script produced');
    return chunk.code;
  })();
  return bundle;
}

/**
 * Opens the dev host's start page (its invoke function and the bridge script) without the
 * application's own entry script, so that only the storage module under test touches the
 * databases and no boot of the application races it.
 */
export async function openStartPage(page: Page, url: string): Promise<void> {
  await page.route(/\/assets\/[^/]+\.js(\?.*)?$/, (route) => route.abort());
  await page.goto(url);
}

/** Evaluates the storage module in the page (not as an inline tag, so no page policy blocks it). */
export async function loadStorage(page: Page): Promise<void> {
  await page.evaluate(await storageBundle());
  await page.waitForFunction(() => '__morvelStorage' in window);
}

export type { PageStorage };

export function databaseFile(appDataDir: string): string {
  return join(appDataDir, 'morvelpos.sqlite3');
}

// The page may be writing while a test reads: wait for its lock as the shell does, rather than fail.
const WAIT_FOR_LOCK = ['-cmd', '.timeout 5000'];

/** Rows of one query on the database file, read by the sqlite3 command (a shop's many sales fit). */
export async function sqliteRows(file: string, sql: string): Promise<Record<string, unknown>[]> {
  const { stdout } = await run('sqlite3', [...WAIT_FOR_LOCK, '-json', file, sql], { maxBuffer: 1024 * 1024 * 1024 });
  return stdout.trim() === '' ? [] : (JSON.parse(stdout) as Record<string, unknown>[]);
}

export async function sqliteScript(file: string, sql: string): Promise<void> {
  await run('sqlite3', [...WAIT_FOR_LOCK, file, sql]);
}

/** Records the SQL texts the page sends through the bridge's exec method from now on. */
export async function recordExecCalls(page: Page): Promise<void> {
  await page.waitForFunction(
    () => typeof (window as unknown as { AndroidBridge?: { sqliteExec?: unknown } }).AndroidBridge?.sqliteExec === 'function',
  );
  await page.evaluate(() => {
    const host = window as unknown as {
      AndroidBridge: { sqliteExec(sql: string, params?: string): Promise<string> };
      __execLog: string[];
    };
    const original = host.AndroidBridge.sqliteExec.bind(host.AndroidBridge);
    host.__execLog = [];
    host.AndroidBridge.sqliteExec = (sql, params) => {
      host.__execLog.push(sql);
      return original(sql, params);
    };
  });
}

export async function execLog(page: Page): Promise<string[]> {
  return page.evaluate(() => (window as unknown as { __execLog: string[] }).__execLog);
}
