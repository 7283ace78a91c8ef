// The main-road benchmark (scripts/bench-mainroad): one worker, Debian's Chromium, the dev host.
import { defineConfig } from '@playwright/test';
import base, { CHROMIUM_FLAGS } from '../playwright.config';

export default defineConfig({
  ...base,
  testDir: '.',
  testMatch: '*.bench.ts',
  outputDir: '../artifacts/bench',
  fullyParallel: false,
  workers: 1,
  retries: 0, // a retried run would hide a failed sale behind a figure
  timeout: 1_800_000,
  use: {
    ...base.use,
    launchOptions: { executablePath: process.env.MORVEL_CHROMIUM ?? '/usr/bin/chromium', args: CHROMIUM_FLAGS },
    trace: 'off',
    screenshot: 'off',
  },
});
