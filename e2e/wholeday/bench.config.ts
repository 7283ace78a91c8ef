// The shop day benchmark (scripts/bench-day): the whole day of shopDay.spec.ts twice, from an
// empty start and with a shop's past already in the database (PRODUCTS products, default
// 20,000, and SALES sales before today, default 100,000), the page's slow interactions
// recorded; dayFigures.ts prints the figures.
import { defineConfig } from '@playwright/test';
import { benchConfig } from '../benchConfig';
import type { DayBenchOptions } from './dayBench';

const PRODUCTS = Number(process.env.PRODUCTS ?? 20_000);
const SALES = Number(process.env.SALES ?? 100_000);
const base = benchConfig(600_000);

export default defineConfig<DayBenchOptions>({
  ...base,
  testMatch: 'shopDay.spec.ts',
  // A check that waits on the screen without a time of its own waits as long as a large shop
  // needs: the benchmark measures the wait, it does not fail it. Checks with their own time keep it.
  expect: { ...base.expect, timeout: 60_000 },
  reporter: [['list'], ['./dayFigures.ts']],
  projects: [
    { name: 'empty start', use: { interactionTiming: true } },
    {
      name: `${PRODUCTS} products, ${SALES} sales`,
      use: { interactionTiming: true, earlierRecords: { products: PRODUCTS, sales: SALES, timezoneId: 'Asia/Jakarta' } },
    },
  ],
});
