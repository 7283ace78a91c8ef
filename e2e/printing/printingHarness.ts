// Helpers of the printing scenarios: the page's print layer as one script evaluated in a dev host
// page, and zbarimg reading the rasters that reached a network printer.
import { execFile } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import type { Page } from '@playwright/test';
import { build, type Rollup } from 'vite';
import { rasterToPbm, type EscPosItem } from '../../React/test/escposDecoder';
import type { PagePrinting } from './pageEntry';

const here = dirname(fileURLToPath(import.meta.url));
const run = promisify(execFile);

export type { PagePrinting };
export type PrintingWindow = Window & { __morvelPrinting: PagePrinting };

let bundle: Promise<string> | null = null;

/** The print layer and its imports as one classic script (built once per worker). */
export function printingBundle(): Promise<string> {
  bundle ??= (async () => {
    const output = await build({
      configFile: false,
      logLevel: 'silent',
      root: resolve(here, '../..'),
      // Some imports of the print layer reach React, which reads the mode from process.env.
      define: { 'process.env.NODE_ENV': JSON.stringify('production') },
      build: {
        write: false,
        minify: false,
        lib: { entry: join(here, 'pageEntry.ts'), formats: ['iife'], name: 'MorvelPrintingUnderTest', fileName: () => 'printing.js' },
      },
    });
    const results = (Array.isArray(output) ? output : [output]) as Rollup.RollupOutput[];
    const chunk = results.flatMap((result) => result.output).find((item) => item.type === 'chunk');
    if (!chunk || chunk.type !== 'chunk') throw new Error('printing bundle: no script produced');
    return chunk.code;
  })();
  return bundle;
}

/**
 * The dev host's start page (its invoke function and the bridge script) without the
 * application's own entry, so that only the print layer under test uses `onPrintResult`,
 * then the print layer evaluated in it.
 */
export async function openPrintingPage(page: Page, url: string): Promise<void> {
  await page.route(/\/assets\/[^/]+\.js(\?.*)?$/, (route) => route.abort());
  await page.goto(url);
  await page.waitForFunction(() => typeof (window as unknown as { AndroidBridge?: { print?: unknown } }).AndroidBridge?.print === 'function');
  await page.evaluate(await printingBundle());
  await page.waitForFunction(() => '__morvelPrinting' in window);
}

type Raster = Extract<EscPosItem, { kind: 'raster' }>;

/** What zbarimg reads from each raster, as "TYPE:data" lists. */
export async function zbarRead(rasters: Raster[]): Promise<string[][]> {
  const folder = await mkdtemp(join(tmpdir(), 'morvel-e2e-labels-'));
  try {
    const files = await Promise.all(
      rasters.map(async (raster, i) => {
        const file = join(folder, `label-${i}.pbm`);
        await writeFile(file, rasterToPbm(raster));
        return file;
      }),
    );
    return await Promise.all(
      files.map(async (file) => {
        const { stdout } = await run('zbarimg', ['-q', file]).catch((error: { stdout?: string }) => ({ stdout: error.stdout ?? '' }));
        return stdout.split('\n').filter((line) => line !== '');
      }),
    );
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}
