// The owner's screens' benchmark (scripts/bench-owner-screens): one test that seeds (or takes
// the kept copy of) a year of a large shop and prints each screen's figures.
import { defineConfig } from '@playwright/test';
import { benchConfig } from '../benchConfig';

export default defineConfig({
  ...benchConfig(10_800_000),
  testMatch: 'ownerScreens.bench.ts',
  reporter: [['list']],
});
