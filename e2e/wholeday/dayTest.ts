// The shop day's test: the main road's dev host with its network printer, and the remote
// services' stand-in speaking the merchant catalogue (online orders), routed as in
// fixtures/standin.ts.
import { test as mainroadTest } from '../mainroad/fixtures/mainroad';
import { STANDIN_BUILD_ORIGIN } from '../fixtures/standin';
import { merchantService } from '../standin/merchantService';
import { startStandin, type Standin } from '../standin/server';
import { dayBenchFixtures } from './dayBench';

export const test = mainroadTest.extend<{ standin: Standin }>({
  standin: async ({ context }, use) => {
    const standin = await startStandin({ services: [merchantService] });
    await context.route(`${STANDIN_BUILD_ORIGIN}/**`, (route) =>
      route.continue({ url: standin.origin + route.request().url().slice(STANDIN_BUILD_ORIGIN.length) }),
    );
    try {
      await use(standin);
    } finally {
      await standin.stop();
    }
  },
}).extend(dayBenchFixtures);

export { expect } from '@playwright/test';
