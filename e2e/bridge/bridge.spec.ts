// window.AndroidBridge in Chromium against the real shell (the dev host): the bridge the
// start page gets, the device id of device_id.txt, a fresh bridge per document, the SQL
// methods' answers, the printer paths that need no CUPS queue, and the page helpers that
// the browser carries out itself.
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { BRIDGE_METHODS, CONNECTED_PRINTER_KEY } from '../../shell/src/bridge/bridgeApi';
import { callBridge, waitForBridge, waitForDeviceId, type BridgeWindow } from '../fixtures/bridge';
import { invoke } from '../fixtures/channel';
import { expect, test } from '../fixtures/devhost';
import { randomLoopbackHost, startTcpPrinter } from '../fixtures/tcpPrinter';

test.describe('bridge object', () => {
  test.use({ devhostOptions: { env: { COMPUTERNAME: 'E2E-TILL' } } });

  test('the start page gets one bridge with every method and the scrollbar style', async ({ page, devhost }) => {
    await page.goto(devhost.url);
    await waitForBridge(page);
    const found = await page.evaluate(() => {
      const bridge = (window as BridgeWindow).AndroidBridge as unknown as Record<string, unknown>;
      return {
        methods: Object.keys(bridge).filter((name) => typeof bridge[name] === 'function'),
        styles: document.querySelectorAll('head > style#windows-bridge-css').length,
        ping: (window as BridgeWindow).AndroidBridge?.ping(),
      };
    });
    expect(found).toEqual({ methods: [...BRIDGE_METHODS], styles: 1, ping: 'pong' });
  });

  test('getDeviceId answers the id stored in device_id.txt', async ({ page, devhost }) => {
    await mkdir(devhost.appDataDir, { recursive: true });
    await writeFile(join(devhost.appDataDir, 'device_id.txt'), '  WIN-E2E-FIXED-0001 \n');

    await page.goto(devhost.url);
    await waitForBridge(page);
    expect(await waitForDeviceId(page)).toBe('WIN-E2E-FIXED-0001');
    const info = await callBridge(page, 'getDeviceInfo');
    expect(info.ok && JSON.parse(String(info.value))).toEqual({
      appVersion: '1.0.0', brand: 'Morvel', deviceId: 'WIN-E2E-FIXED-0001', deviceName: 'E2E-TILL',
      manufacturer: 'Microsoft', model: 'Windows', osVersion: 'windows', platform: 'windows', sdk: 0,
    });
  });

  test('a reload makes a fresh bridge that keeps only the remembered printer', async ({ page, devhost }) => {
    await page.goto(devhost.url);
    await waitForBridge(page);
    const id = await waitForDeviceId(page);
    await page.evaluate(
      ({ key }) => {
        Object.assign((window as BridgeWindow).AndroidBridge as object, { leftOver: true });
        localStorage.setItem(key, JSON.stringify({ name: 'Kasir', address: '10.0.0.7', type: 'network' }));
      },
      { key: CONNECTED_PRINTER_KEY },
    );

    await page.reload();
    await waitForBridge(page);
    expect(await page.evaluate(() => 'leftOver' in ((window as BridgeWindow).AndroidBridge as object))).toBe(false);
    expect(await waitForDeviceId(page)).toBe(id);
    expect(await callBridge(page, 'isPrinterConnected')).toEqual({ ok: true, value: true });
    const printer = await callBridge(page, 'getConnectedPrinter');
    expect(printer.ok && JSON.parse(String(printer.value))).toEqual({
      connected: true, name: 'Kasir', address: '10.0.0.7', type: 'network',
    });
  });

  test('the SQL methods hand back the shell answers and rejections unchanged', async ({ page, devhost }) => {
    await page.goto(devhost.url);
    await waitForBridge(page);
    const steps: { method: 'sqliteExec' | 'sqliteBatchExec'; args: unknown[] }[] = [
      { method: 'sqliteExec', args: ['CREATE TABLE menu (id INTEGER PRIMARY KEY, name TEXT, price REAL)'] },
      { method: 'sqliteExec', args: ['INSERT INTO menu (name, price) VALUES (?, ?)', '["Kopi Susu ü", 18000.5]'] },
      { method: 'sqliteBatchExec',
        args: [JSON.stringify([{ sql: 'INSERT INTO menu (name, price) VALUES (?, ?)', params: ['Teh "Manis"', 9000] }])] },
    ];
    for (const step of steps) {
      const viaBridge = await callBridge(page, step.method, ...step.args);
      expect(viaBridge.ok, `${step.method} ${JSON.stringify(viaBridge)}`).toBe(true);
      expect(typeof (viaBridge.ok && viaBridge.value)).toBe('string');
      expect(JSON.parse(String(viaBridge.ok && viaBridge.value)).success).toBe(true);
    }
    // The same query straight through the channel gives the same text, byte for byte.
    const query = await callBridge(page, 'sqliteQuery', 'SELECT name, price FROM menu ORDER BY id', '[]');
    expect(query).toEqual(await invoke(page, 'sqlite_query', { sql: 'SELECT name, price FROM menu ORDER BY id', paramsJson: '[]' }));
    expect(JSON.parse(String(query.ok && query.value)).rows).toEqual([
      { name: 'Kopi Susu ü', price: 18000.5 },
      { name: 'Teh "Manis"', price: 9000 },
    ]);
    // A rejection of the channel reaches the page with its text.
    const missing = await callBridge(page, 'sqliteExec');
    expect(missing).toEqual({
      ok: false,
      error: 'invalid args `sql` for command `sqlite_exec`: command sqlite_exec missing required key sql',
    });
    expect(await invoke(page, 'sqlite_exec', {})).toEqual(missing);
  });
});

test.describe('bridge printing through the shell', () => {
  test('printNetwork and the cash drawer reach a network printer', async ({ page, devhost }) => {
    const receipts = await startTcpPrinter();
    const drawer = await startTcpPrinter(randomLoopbackHost(), 9100);
    try {
      await page.goto(devhost.url);
      await waitForBridge(page);
      const results = await page.evaluate(
        async ({ port }) => {
          const seen: unknown[] = [];
          Object.assign(window, { onPrintResult: (result: unknown) => seen.push(result) });
          await (window as BridgeWindow).AndroidBridge?.printNetwork({ address: '127.0.0.1', port, data: 'STRUK #1\n', type: 'raw' });
          return seen;
        },
        { port: receipts.port },
      );
      expect(results).toHaveLength(1);
      expect(results[0]).toMatchObject({ success: true });
      expect((await receipts.waitForJobs(1))[0].toString('utf8')).toBe('STRUK #1\n');

      await page.evaluate(
        ({ host }) => {
          Object.assign(window, { __SHOP_SETTINGS__: { printerConfig: { interface: 'network', address: host } } });
          (window as BridgeWindow).AndroidBridge?.openCashDrawer();
        },
        { host: drawer.host },
      );
      expect([...(await drawer.waitForJobs(1))[0]]).toEqual([0x1b, 0x70, 0x00, 0x19, 0x19]);
    } finally {
      await receipts.close();
      await drawer.close();
    }
  });

  test('printer listing and printing without a printer answer as failures, not errors', async ({ page, devhost }) => {
    await page.goto(devhost.url);
    await waitForBridge(page);
    const listed = await callBridge(page, 'getPairedDevices');
    expect(listed.ok && JSON.parse(String(listed.value))).toMatchObject({ success: true, scanning: true });

    const printed = await callBridge(page, 'print', JSON.stringify({ type: 'raw', data: 'x' }));
    expect(printed.ok && JSON.parse(String(printed.value))).toEqual({ success: false, error: 'No printer connected' });

    const tested = await callBridge(page, 'testNetworkPrinter', 'not-an-ip', 9100);
    expect(tested.ok && JSON.parse(String(tested.value))).toMatchObject({ success: false });
  });
});

test.describe('bridge page helpers in the browser', () => {
  test('shareFile saves a download, named download.bin without a name', async ({ page, devhost }) => {
    await page.goto(devhost.url);
    await waitForBridge(page);
    const cases = [
      { name: 'laporan.csv', expected: 'laporan.csv' },
      { name: undefined, expected: 'download.bin' },
    ];
    for (const c of cases) {
      const download = page.waitForEvent('download');
      await callBridge(page, 'shareFile', c.name, 'text/csv', Buffer.from('a,b\r\n1,2').toString('base64'));
      const saved = await download;
      expect(saved.suggestedFilename()).toBe(c.expected);
      const stream = await saved.createReadStream();
      const chunks: Buffer[] = [];
      for await (const chunk of stream) chunks.push(chunk as Buffer);
      expect(Buffer.concat(chunks).toString('utf8')).toBe('a,b\r\n1,2');
    }
  });

  test('openExternalUrl asks for a new window with the address', async ({ page, devhost, context }) => {
    await context.route('https://maps.example/**', (route) =>
      route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>map</title>' }),
    );
    await page.goto(devhost.url);
    await waitForBridge(page);
    const popup = context.waitForEvent('page');
    await callBridge(page, 'openExternalUrl', 'https://maps.example/?q=-6.2,106.8');
    const opened = await popup;
    await opened.waitForLoadState();
    expect(opened.url()).toBe('https://maps.example/?q=-6.2,106.8');
  });
});
