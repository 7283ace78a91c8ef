// The Playwright configuration every benchmark script shares: one worker, Debian's Chromium,
// the dev host, no retries (a retried run would hide a failure behind a figure) and no traces.
// Each folder's bench.config.ts calls it, so the paths stay relative to that folder.
import { defineConfig } from '@playwright/test';
import base, { CHROMIUM_FLAGS } from './playwright.config';

export function benchConfig(timeoutMs: number) {
  return defineConfig({
    ...base,
    testDir: '.',
    testMatch: '*.bench.ts',
    outputDir: '../artifacts/bench',
    fullyParallel: false,
    workers: 1,
    retries: 0,
    timeout: timeoutMs,
    use: {
      ...base.use,
      launchOptions: { executablePath: process.env.MORVEL_CHROMIUM ?? '/usr/bin/chromium', args: CHROMIUM_FLAGS },
      trace: 'off',
      screenshot: 'off',
    },
  });
}
