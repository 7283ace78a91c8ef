// The shop day's test: the main road's dev host with its network printer and CUPS queue, a
// kitchen printer of its own (a second network printer on port 9100 of another loopback
// address), and the remote services' stand-in speaking the merchant catalogue (online orders),
// routed as in fixtures/standin.ts.
import { NETWORK_PORT, test as mainroadTest } from '../mainroad/fixtures/mainroad';
import { STANDIN_BUILD_ORIGIN } from '../fixtures/standin';
import { randomLoopbackHost, startTcpPrinter, type TcpPrinter } from '../fixtures/tcpPrinter';
import { merchantService } from '../standin/merchantService';
import { startStandin, type Standin } from '../standin/server';

export const test = mainroadTest.extend<{ standin: Standin; kitchenPrinter: TcpPrinter }>({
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
  kitchenPrinter: async ({}, use) => {
    const printer = await startTcpPrinter(randomLoopbackHost(), NETWORK_PORT);
    try {
      await use(printer);
    } finally {
      await printer.close();
    }
  },
});

export { expect } from '@playwright/test';
