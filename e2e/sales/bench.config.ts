// The product browser benchmark (scripts/bench-browser): one worker, Debian's Chromium, the dev host.
import { defineConfig } from '@playwright/test';
import base, { CHROMIUM_FLAGS } from '../playwright.config';

export default defineConfig({
  ...base,
  testDir: '.',
  testMatch: '*.bench.ts',
  outputDir: '../artifacts/bench',
  fullyParallel: false,
  workers: 1,
  timeout: 1_800_000,
  use: {
    ...base.use,
    launchOptions: { executablePath: process.env.MORVEL_CHROMIUM ?? '/usr/bin/chromium', args: CHROMIUM_FLAGS },
    trace: 'off',
    screenshot: 'off',
  },
});
