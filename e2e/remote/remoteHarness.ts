// The page's dispatch module as one classic script, built with the test build's service
// addresses (scripts/standin.env), for the whole-program scenarios of the remote services.
import { readFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from '@playwright/test';
import { build, type Rollup } from 'vite';
import type { PageRemote } from './pageEntry';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');

let bundle: Promise<string> | null = null;

async function standinDefines(): Promise<Record<string, string>> {
  const text = await readFile(join(root, 'scripts/standin.env'), 'utf8');
  const defines: Record<string, string> = {};
  for (const line of text.split('\n')) {
    const match = /^(VITE_[A-Z_]+)=(.*)$/.exec(line.trim());
    if (match) defines[`import.meta.env.${match[1]}`] = JSON.stringify(match[2]);
  }
  return defines;
}

function remoteBundle(): Promise<string> {
  bundle ??= (async () => {
    const output = await build({
      configFile: false,
      logLevel: 'silent',
      root,
      define: await standinDefines(),
      build: {
        write: false,
        minify: false,
        lib: { entry: join(here, 'pageEntry.ts'), formats: ['iife'], name: 'MorvelRemoteUnderTest', fileName: () => 'remote.js' },
      },
    });
    const results = (Array.isArray(output) ? output : [output]) as Rollup.RollupOutput[];
    const chunk = results.flatMap((result) => result.output).find((item) => item.type === 'chunk');
    if (!chunk || chunk.type !== 'chunk') throw new Error('remote bundle: no script produced');
    return chunk.code;
  })();
  return bundle;
}

export async function loadPageRemote(page: Page): Promise<void> {
  const loaded = await page.evaluate(() => '__morvelRemote' in window);
  if (!loaded) await page.evaluate(await remoteBundle());
  await page.waitForFunction(() => '__morvelRemote' in window);
}

export type RemoteWindow = Window & { __morvelRemote?: PageRemote };
