// Figures of the report statistics in Chromium: computeReportStats over SALES sales (default
// 100,000) of 5 lines each, the screen's filter chain before it, and the history's filter at the
// same size (what one keystroke in its search costs). Prints medians; asserts no time.
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from '@playwright/test';
import { build, type Rollup } from 'vite';
import type { ReportBench } from './pageEntry';

const here = dirname(fileURLToPath(import.meta.url));
const SALES = Number(process.env.SALES ?? 100_000);
const LINES = 5;
const ROUNDS = Number(process.env.ROUNDS ?? 15);

async function benchBundle(): Promise<string> {
  const output = await build({
    configFile: false,
    logLevel: 'silent',
    root: resolve(here, '../..'),
    // The payment-method helpers pull in React, which reads the build mode.
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    build: { write: false, minify: true, lib: { entry: join(here, 'pageEntry.ts'), formats: ['iife'], name: 'MorvelReportBench', fileName: () => 'bench.js' } },
  });
  const results = (Array.isArray(output) ? output : [output]) as Rollup.RollupOutput[];
  const chunk = results.flatMap((result) => result.output).find((item) => item.type === 'chunk');
  if (!chunk || chunk.type !== 'chunk') throw new Error('report bench bundle: no script produced');
  return chunk.code;
}

test.use({ timezoneId: 'Asia/Jakarta' });

test('report statistics over a large shop', async ({ page }) => {
  await page.goto('about:blank');
  await page.evaluate(await benchBundle());
  const figures = await page.evaluate(
    ({ sales, lines, rounds }) => {
      const bench = (window as unknown as { __reportBench: ReportBench }).__reportBench;
      const now = Date.now();
      const shop = bench.makeShop(sales, lines, now);
      const sources = bench.getActiveReportSources(shop.catalogue.shopSettings);
      const filters = { period: 'all', from: '', to: '', showVoided: true, orderType: 'all', source: 'all' };
      const median = (samples: number[]) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)];
      const time = (body: () => unknown) => {
        const samples: number[] = [];
        for (let round = 0; round < rounds; round += 1) {
          const start = performance.now();
          body();
          samples.push(performance.now() - start);
        }
        return { median: median(samples), min: Math.min(...samples), max: Math.max(...samples) };
      };
      const stats = bench.computeReportStats(shop.transactions, shop.expenses, shop.catalogue);
      const settings = { locale: 'id', orderSources: [], paymentMethods: undefined };
      const context = { resolveSource: bench.historySourceResolver(bench.historySources(settings)), payments: bench.paymentOptions(settings) };
      return {
        check: { transactions: stats.totalTransactions, items: stats.totalItems, products: stats.topProducts.length, categories: stats.topCategories.length },
        stats: time(() => bench.computeReportStats(shop.transactions, shop.expenses, shop.catalogue)),
        filterChain: time(() => bench.filterReportTransactions(shop.transactions, filters, sources, now)),
        weekStats: time(() => bench.computeReportStats(bench.filterReportTransactions(shop.transactions, { ...filters, period: 'week', showVoided: false }, sources, now), shop.expenses, shop.catalogue)),
        historySearch: time(() => bench.filterHistory(shop.transactions, { ...bench.INITIAL_HISTORY_FILTERS, search: 'ord-99' }, context)),
      };
    },
    { sales: SALES, lines: LINES, rounds: ROUNDS },
  );
  const line = (label: string, f: { median: number; min: number; max: number }) =>
    `${label.padEnd(58)} median ${f.median.toFixed(1).padStart(7)} ms  min ${f.min.toFixed(1).padStart(7)}  max ${f.max.toFixed(1).padStart(7)}  (n=${ROUNDS})`;
  console.log(`report figures over ${SALES} sales of ${LINES} lines (${figures.check.items} items, ${figures.check.products} product rows)`);
  console.log(line('computeReportStats, every sale (target under 200 ms)', figures.stats));
  console.log(line('the screen filter chain, every sale', figures.filterChain));
  console.log(line('filter chain + computeReportStats, this week', figures.weekStats));
  console.log(line('history filter, one search keystroke', figures.historySearch));
});
