// The large shop's benchmark (scripts/bench-bigshop), its Chromium part: one test that seeds
// and measures the empty shop, then the large one (PRODUCTS products, default 20,000, and
// SALES earlier sales, default 100,000) and prints the figures.
import { defineConfig } from '@playwright/test';
import { benchConfig } from '../benchConfig';

export default defineConfig({
  ...benchConfig(3_600_000),
  testMatch: 'bigshop.bench.ts',
  reporter: [['list']],
});
