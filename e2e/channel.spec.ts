// The command channel from a real Chromium page: the dev host's start page defines the
// internal invoke function, and calls reach the shell's dispatcher and come back with its
// exact answers and rejection texts.
import { readFile } from 'node:fs/promises';
import { createServer, type Socket } from 'node:net';
import { join } from 'node:path';
import { invoke, waitForInvoke } from './fixtures/channel';
import { expect, test } from './fixtures/devhost';

const MADE_ID = /^WIN-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$/;

test.describe('command channel', () => {
  test.use({ devhostOptions: { env: { COMPUTERNAME: 'E2E-TILL' } } });

  test('device identity round trip from the page', async ({ page, devhost }) => {
    await page.goto(devhost.url);
    await waitForInvoke(page);

    const first = await invoke(page, 'get_device_id', {});
    expect(first.ok).toBe(true);
    if (!first.ok) return;
    expect(first.value).toMatch(MADE_ID);
    // The id is the one stored in the program's data folder, without a line end.
    expect(await readFile(join(devhost.appDataDir, 'device_id.txt'), 'utf8')).toBe(first.value);

    const info = await invoke(page, 'get_device_info');
    expect(info.ok).toBe(true);
    if (!info.ok) return;
    expect(info.value).toBe(
      `{"appVersion":"1.0.0","brand":"Morvel","deviceId":"${first.value}","deviceName":"E2E-TILL",` +
        '"manufacturer":"Microsoft","model":"Windows","osVersion":"windows","platform":"windows","sdk":0}',
    );
  });

  test('rejections reach the page with their exact texts', async ({ page, devhost }) => {
    await page.goto(devhost.url);
    await waitForInvoke(page);
    const cases: { cmd: string; args: unknown; error: string }[] = [
      {
        cmd: 'bluetooth_connect',
        args: { address: 'x' },
        error:
          'invalid args `identifier` for command `bluetooth_connect`: command bluetooth_connect missing required key identifier',
      },
      { cmd: 'Get_device_id', args: {}, error: 'Command Get_device_id not found' },
      // The name is taken whole: a NUL does not end it.
      { cmd: 'bluetooth_get_state\u0000x', args: {}, error: 'Command bluetooth_get_state\u0000x not found' },
      {
        cmd: 'sqlite_exec',
        args: ['SELECT 1'],
        error:
          'invalid args `sql` for command `sqlite_exec`: command sqlite_exec expected a value for key sql but the IPC call used a bytes payload',
      },
      {
        cmd: 'print_network',
        args: { address: '127.0.0.1', data: 'x', port: '9100' },
        error:
          'invalid args `port` for command `print_network`: invalid type: string "9100", expected a port from 0 to 65535',
      },
    ];
    for (const c of cases) {
      expect(await invoke(page, c.cmd, c.args), c.cmd).toEqual({ ok: false, error: c.error });
    }
    // Answers, not rejections, for a command whose arguments were read.
    expect(await invoke(page, 'bluetooth_connect', { identifier: 'Drücker "1"' })).toEqual({
      ok: true,
      value: '{"address":"Drücker \\"1\\"","connected":true,"ready":true,"success":true}',
    });
  });

  test('the start page also finds the bridge object', async ({ page, devhost }) => {
    await page.goto(devhost.url);
    await page.waitForFunction(() => 'AndroidBridge' in window);
  });

  test('calls without the token or from a foreign page run nothing', async ({ page, devhost }) => {
    await page.goto(devhost.url);
    await waitForInvoke(page);
    // Our own page, but without the token header.
    const status = await page.evaluate(async () => {
      const response = await fetch('/ipc/get_device_id', { method: 'POST', body: '{}' });
      return response.status;
    });
    expect(status).toBe(403);

    // A page of another origin tries to create a table, with and without the token.
    const foreign = await page.context().newPage();
    await foreign.route('http://foreign.test/**', (route) =>
      route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>foreign</title>' }),
    );
    await foreign.goto('http://foreign.test/');
    await foreign.evaluate(
      async ({ origin, token }) => {
        const body = JSON.stringify({ sql: 'CREATE TABLE intruder (x)' });
        const attempts = [
          fetch(`${origin}/ipc/sqlite_exec`, { method: 'POST', mode: 'no-cors', body }),
          fetch(`${origin}/ipc/sqlite_exec`, {
            method: 'POST',
            headers: { 'Content-Type': 'application/json', 'X-Devhost-Token': token },
            body,
          }),
        ];
        await Promise.allSettled(attempts);
      },
      { origin: devhost.origin, token: devhost.token },
    );
    const tables = await invoke(page, 'sqlite_query', {
      sql: "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'intruder'",
    });
    expect(tables.ok).toBe(true);
    if (tables.ok) expect(JSON.parse(tables.value)).toMatchObject({ rows: [], success: true });
  });

  test('two network prints answer in the order they finish', async ({ page, devhost }) => {
    // A printer that trickles until released: about 1 MB a second, so the large job keeps
    // waiting in its write for far longer than the quick one takes, yet the sender's buffer
    // drains often enough never to trip its 10 s no-progress guard on a loaded machine.
    const held: Socket[] = [];
    const trickles: ReturnType<typeof setInterval>[] = [];
    const SLICE_BYTES = 256 * 1024;
    let released = false;
    let slowBytes = 0;
    const slowPrinter = createServer((socket) => {
      let slice = 0;
      socket.on('data', (chunk: Buffer) => {
        slowBytes += chunk.length;
        slice += chunk.length;
        if (!released && slice >= SLICE_BYTES) socket.pause();
      });
      if (released) return;
      socket.pause();
      held.push(socket);
      trickles.push(
        setInterval(() => {
          slice = 0;
          if (!released) socket.resume();
        }, 250),
      );
    });
    await new Promise<void>((ready) => slowPrinter.listen(0, '127.0.0.1', ready));
    const quickJobs: Buffer[] = [];
    const quickPrinter = createServer((socket) => {
      const chunks: Buffer[] = [];
      socket.on('data', (chunk: Buffer) => chunks.push(chunk));
      socket.on('end', () => quickJobs.push(Buffer.concat(chunks)));
    });
    await new Promise<void>((ready) => quickPrinter.listen(0, '127.0.0.1', ready));
    const portOf = (server: typeof slowPrinter) => {
      const address = server.address();
      return typeof address === 'object' && address ? address.port : 0;
    };

    try {
      await page.goto(devhost.url);
      await waitForInvoke(page);
      const size = 24 * 1024 * 1024; // far more than the socket buffers hold
      await page.evaluate(
        ({ slowPort, quickPort, size }) => {
          const internals = (window as unknown as {
            __MORVEL_INTERNALS__: { invoke(cmd: string, args: unknown): Promise<string> };
          }).__MORVEL_INTERNALS__;
          const order: string[] = [];
          (window as unknown as { printOrder: string[] }).printOrder = order;
          const print = (label: string, port: number, data: string) =>
            internals.invoke('print_network', { address: '127.0.0.1', port, data }).then(
              (answer) => order.push(`${label} ${answer}`),
              (error: Error) => order.push(`${label} rejected ${error.message}`),
            );
          void print('first', slowPort, 'x'.repeat(size));
          void print('second', quickPort, 'ticket');
        },
        { slowPort: portOf(slowPrinter), quickPort: portOf(quickPrinter), size },
      );
      const order = () => page.evaluate(() => (window as unknown as { printOrder: string[] }).printOrder);
      await expect.poll(order, { timeout: 30_000 }).toEqual(['second {"success":true}']);
      expect(quickJobs.map(String)).toEqual(['ticket']);

      released = true;
      trickles.forEach(clearInterval);
      held.forEach((socket) => socket.resume());
      await expect.poll(order, { timeout: 30_000 }).toEqual(['second {"success":true}', 'first {"success":true}']);
      expect(slowBytes).toBe(size);
    } finally {
      trickles.forEach(clearInterval);
      held.forEach((socket) => socket.destroy());
      await new Promise((done) => slowPrinter.close(done));
      await new Promise((done) => quickPrinter.close(done));
    }
  });
});
