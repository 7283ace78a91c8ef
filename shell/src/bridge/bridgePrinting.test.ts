import { describe, expect, it } from 'vitest';
import { openBridgePage, printerList, type FakeCommand } from './bridgeTestPage';

const CONNECTED_KEY = 'morvel_windows_connected_printer';
const LAST_KEY = 'morvel_windows_last_printer';
const KIOSK = { name: 'Kasir', address: 'Kasir', type: 'windows-printer' };
const KITCHEN = { name: 'Dapur', address: 'Dapur', type: 'windows-printer' };
const PRINTED = '{"bytesLen":3,"interface":"usb","message":"Print job sent","mode":"raw","payloadType":"raw","printer":"Kasir","success":true}';

function sentPayload(page: { callsTo(cmd: string): Record<string, unknown>[] }): unknown {
  const calls = page.callsTo('native_print');
  expect(calls).toHaveLength(1);
  return JSON.parse(String(calls[0].payloadJson));
}

describe('print', () => {
  type Setup = { storage?: Record<string, string>; afterStart?: Record<string, string> };
  const choices: [string, Setup, Record<string, unknown>, string, string][] = [
    ['the payload address over a remembered printer',
      { storage: { [CONNECTED_KEY]: JSON.stringify(KIOSK) } },
      { type: 'raw', data: 'abc', address: '192.168.1.50', interface: 'network' }, '192.168.1.50', 'payload.address'],
    ['the printer remembered at start', { storage: { [CONNECTED_KEY]: JSON.stringify(KIOSK), [LAST_KEY]: JSON.stringify(KITCHEN) } },
      { type: 'raw', data: 'abc' }, 'Kasir', 'cache.connectedPrinter'],
    ['a printer stored after start', { afterStart: { [CONNECTED_KEY]: JSON.stringify(KITCHEN) } },
      { type: 'raw', data: 'abc' }, 'Dapur', 'CONNECTED_PRINTER_KEY'],
    ['the last printer', { storage: { [LAST_KEY]: JSON.stringify(KITCHEN) } },
      { type: 'raw', data: 'abc' }, 'Dapur', 'LAST_PRINTER_KEY'],
  ];

  it.each(choices)('prints on %s', async (_name, setup, payload, printer, source) => {
    const page = await openBridgePage({ storage: setup.storage, commands: { native_print: () => PRINTED } });
    for (const [key, value] of Object.entries(setup.afterStart ?? {})) page.window.localStorage.setItem(key, value);

    const answer = await page.bridge.print(JSON.stringify(payload));

    expect(JSON.parse(answer)).toEqual(JSON.parse(PRINTED));
    expect(sentPayload(page)).toEqual({ ...payload, printer });
    expect(page.logTexts('log')).toContain(`[WindowsBridge] print() → selectedSource: ${source}`);
  });

  it('replaces a printer the payload had and keeps its other fields', async () => {
    const page = await openBridgePage({ storage: { [CONNECTED_KEY]: JSON.stringify(KIOSK) }, commands: { native_print: () => PRINTED } });
    const payload = { type: 'base64', data: 'iVBORw0KGgo=', printer: 'Old', interface: 'usb', port: 9100 };
    await page.bridge.print(payload);
    expect(sentPayload(page)).toEqual({ ...payload, printer: 'Kasir' });
    expect(payload.printer).toBe('Old');
  });

  it('logs the printer, its type and the job', async () => {
    const page = await openBridgePage({ storage: { [LAST_KEY]: JSON.stringify(KITCHEN) }, commands: { native_print: () => PRINTED } });
    await page.bridge.print({ type: 'raw', data: 'hello', interface: 'usb' });
    expect(page.logTexts('log')).toContain(
      '[WindowsBridge] print() → printer: Dapur printerType: windows-printer payloadType: raw iface: usb dataLen: 5',
    );
    expect(page.logTexts('log')).toContain(`[WindowsBridge] print() → result: ${PRINTED}`);
  });

  it('answers "No printer connected" with nothing remembered and no address', async () => {
    const page = await openBridgePage();
    const results: unknown[] = [];
    page.window.onPrintResult = (result) => results.push(result);

    const answer = JSON.parse(await page.bridge.print({ type: 'raw', data: 'x' }));

    expect(answer).toEqual({ success: false, error: 'No printer connected' });
    expect(page.callsTo('native_print')).toEqual([]);
    expect(results).toEqual([]);
    expect(page.logTexts('warn')).toContain('[WindowsBridge] print() → No printer selected');
    expect(page.logTexts('log')).toContain('[WindowsBridge] print() → selectedSource: none');
  });

  // A rejection is answered with the channel's text alone, as the shell wrote it.
  const answers: [string, FakeCommand | undefined, unknown, boolean][] = [
    ['the shell answer', () => PRINTED, JSON.parse(PRINTED), true],
    ['a spooler failure', () => '{"error":"Printer not found","success":false}', { error: 'Printer not found', success: false }, true],
    ['an unreadable answer', () => 'garbage', { success: false, error: 'Native print failed' }, true],
    ['a rejected call', () => {
      throw new Error('invalid args `payloadJson` for command `native_print`');
    }, { success: false, error: 'invalid args `payloadJson` for command `native_print`' }, false],
    ['a command the shell does not know', undefined, { success: false, error: 'Command native_print not found' }, false],
  ];

  it.each(answers)('answers %s (onPrintResult only when the shell answered)', async (_name, fake, expected, called) => {
    const commands: Record<string, FakeCommand> = fake ? { native_print: fake } : {};
    const page = await openBridgePage({ storage: { [CONNECTED_KEY]: JSON.stringify(KIOSK) }, commands });
    const results: unknown[] = [];
    page.window.onPrintResult = (result) => results.push(result);

    expect(JSON.parse(await page.bridge.print({ type: 'raw', data: 'x' }))).toEqual(expected);
    expect(results).toEqual(called ? [expected] : []);
  });

  it('logs an exception and answers it as a failure', async () => {
    const page = await openBridgePage({
      storage: { [CONNECTED_KEY]: JSON.stringify(KIOSK) },
      commands: {
        native_print: () => {
          throw new Error('spooler gone');
        },
      },
    });
    await page.bridge.print({ type: 'raw', data: 'x' });
    expect(page.logTexts('error')).toContain('[WindowsBridge] print() → exception: Error: spooler gone');
  });

  it('rejects a payload text that is not JSON', async () => {
    const page = await openBridgePage({ storage: { [CONNECTED_KEY]: JSON.stringify(KIOSK) } });
    await expect(page.bridge.print('{type: raw')).rejects.toMatchObject({ name: 'SyntaxError' });
    expect(page.callsTo('native_print')).toEqual([]);
  });

  it('answers a finished print as printed even when the page callback throws', async () => {
    const page = await openBridgePage({ storage: { [CONNECTED_KEY]: JSON.stringify(KIOSK) }, commands: { native_print: () => PRINTED } });
    page.window.onPrintResult = () => {
      throw new Error('render failed');
    };
    expect(JSON.parse(await page.bridge.print({ type: 'raw', data: 'x' })).success).toBe(true);
    expect(page.logTexts('error')).toContain('[WindowsBridge] onPrintResult callback failed: Error: render failed');
  });

  it('prints on a printer chosen by connectPrinter', async () => {
    const page = await openBridgePage({ commands: { list_printers: () => printerList('Kasir'), native_print: () => PRINTED } });
    await page.bridge.getPairedDevices();
    await page.bridge.connectPrinter('Kasir');
    await page.bridge.print({ type: 'raw', data: 'x' });
    expect(sentPayload(page)).toEqual({ type: 'raw', data: 'x', printer: 'Kasir' });
  });
});

describe('printNetwork', () => {
  const sent: [string, unknown, Record<string, unknown>][] = [
    ['a full payload', { address: '10.0.0.7', data: 'abc', port: 9101, type: 'base64' }, { address: '10.0.0.7', data: 'abc', port: 9101, printType: 'base64' }],
    ['port 0 (counts as absent)', { address: '10.0.0.7', data: 'abc', port: 0 }, { address: '10.0.0.7', data: 'abc', port: 9100, printType: 'raw' }],
    ['no port or type', { address: '10.0.0.7', data: 'abc' }, { address: '10.0.0.7', data: 'abc', port: 9100, printType: 'raw' }],
    ['nothing', {}, { address: '', data: '', port: 9100, printType: 'raw' }],
    ['a JSON text', JSON.stringify({ address: '10.0.0.8', data: 'z' }), { address: '10.0.0.8', data: 'z', port: 9100, printType: 'raw' }],
    ['an unreadable text', 'not json', { address: '', data: '', port: 9100, printType: 'raw' }],
  ];

  it.each(sent)('sends %s', async (_name, payload, args) => {
    const page = await openBridgePage({ commands: { print_network: () => '{"success":true}' } });
    await expect(page.bridge.printNetwork(payload as object)).resolves.toBeUndefined();
    expect(page.callsTo('print_network')).toEqual([args]);
  });

  const results: [string, FakeCommand, unknown][] = [
    ['the shell answer', () => '{"bytesLen":3,"message":"Sent","success":true}', { bytesLen: 3, message: 'Sent', success: true }],
    ['an unreadable answer', () => '', { success: false, error: 'Print network failed' }],
  ];

  it.each(results)('hands %s to onPrintResult', async (_name, fake, expected) => {
    const page = await openBridgePage({ commands: { print_network: fake } });
    const seen: unknown[] = [];
    page.window.onPrintResult = (result) => seen.push(result);
    await page.bridge.printNetwork({ address: '10.0.0.7', data: 'x' });
    expect(seen).toEqual([expected]);
  });

  it('rejects when the call is rejected, without a callback', async () => {
    const page = await openBridgePage({
      commands: {
        print_network: () => {
          throw new Error('invalid args `port` for command `print_network`');
        },
      },
    });
    const seen: unknown[] = [];
    page.window.onPrintResult = (result) => seen.push(result);
    await expect(page.bridge.printNetwork({ address: 'a', data: 'b', port: '9100' })).rejects.toThrow('invalid args `port`');
    expect(seen).toEqual([]);
  });
});

describe('testNetworkPrinter', () => {
  const cases: [string, number | undefined, FakeCommand, Record<string, unknown>, unknown][] = [
    ['the default port', undefined, () => '{"message":"Connected","success":true}', { address: '10.0.0.7', port: 9100 }, { message: 'Connected', success: true }],
    ['a given port', 9200, () => '{"error":"Connection refused","success":false}', { address: '10.0.0.7', port: 9200 }, { error: 'Connection refused', success: false }],
    ['an unreadable answer', 9100, () => '<html>', { address: '10.0.0.7', port: 9100 }, { success: false, error: 'Invalid response' }],
  ];

  it.each(cases)('tests with %s', async (_name, port, fake, args, expected) => {
    const page = await openBridgePage({ commands: { test_network_printer: fake } });
    const answer = await (port === undefined
      ? page.bridge.testNetworkPrinter('10.0.0.7')
      : page.bridge.testNetworkPrinter('10.0.0.7', port));
    expect(JSON.parse(answer)).toEqual(expected);
    expect(page.callsTo('test_network_printer')).toEqual([args]);
  });

  it('rejects when the call is rejected', async () => {
    const page = await openBridgePage();
    await expect(page.bridge.testNetworkPrinter('10.0.0.7')).rejects.toThrow('Command test_network_printer not found');
  });
});

describe('openCashDrawer', () => {
  const KICK = '\x1bp\x00\x19\x19';

  it('sends the five pulse bytes 1B 70 00 19 19', async () => {
    const page = await openBridgePage({ storage: { [CONNECTED_KEY]: JSON.stringify(KIOSK) }, commands: { native_print: () => PRINTED } });
    page.bridge.openCashDrawer();
    const payload = sentPayload(page) as { data: string };
    expect([...Buffer.from(payload.data, 'utf8')]).toEqual([0x1b, 0x70, 0x00, 0x19, 0x19]);
  });

  type Drawer = { config?: unknown; storage?: Record<string, string> };
  const routes: [string, Drawer, string | null, Record<string, unknown> | null][] = [
    ['a network printer', { config: { interface: 'Network', address: '10.0.0.7' } },
      'print_network', { address: '10.0.0.7', data: KICK, port: 9100, printType: 'raw' }],
    ['a network configuration without address (falls through)', { config: { interface: 'network', address: '' }, storage: { [LAST_KEY]: JSON.stringify(KIOSK) } },
      'native_print', { type: 'raw', data: KICK, interface: 'network', printer: 'Kasir' }],
    ['a configured printer', { config: { interface: 'USB', address: 'Dapur' }, storage: { [CONNECTED_KEY]: JSON.stringify(KIOSK) } },
      'native_print', { type: 'raw', data: KICK, interface: 'usb', printer: 'Dapur' }],
    ['no configuration and a remembered printer', { storage: { [CONNECTED_KEY]: JSON.stringify(KIOSK) } },
      'native_print', { type: 'raw', data: KICK, interface: 'windows-printer', printer: 'Kasir' }],
    ['a configured address without interface or printer type', { config: { address: 'Kasir' } },
      'native_print', { type: 'raw', data: KICK, interface: 'bluetooth', printer: 'Kasir' }],
    ['nothing at all', {}, null, null],
  ];

  it.each(routes)('kicks the drawer through %s', async (_name, setup, cmd, expected) => {
    const page = await openBridgePage({
      storage: setup.storage,
      commands: { native_print: () => PRINTED, print_network: () => '{"success":true}' },
      prepare: (window) => {
        if (setup.config !== undefined) window.__SHOP_SETTINGS__ = { printerConfig: setup.config };
      },
    });
    page.calls.length = 0;
    page.bridge.openCashDrawer();

    expect(page.calls.map((call) => call.cmd)).toEqual(cmd ? [cmd] : []);
    if (cmd === 'native_print') expect(sentPayload(page)).toEqual(expected);
    if (cmd === 'print_network') expect(page.callsTo('print_network')).toEqual([expected]);
  });

  it('logs a rejected network kick', async () => {
    const page = await openBridgePage({
      commands: {
        print_network: () => {
          throw new Error('pool stopped');
        },
      },
      prepare: (window) => {
        window.__SHOP_SETTINGS__ = { printerConfig: { interface: 'network', address: '10.0.0.7' } };
      },
    });
    page.bridge.openCashDrawer();
    await new Promise<void>((resolve) => setImmediate(resolve));
    expect(page.logTexts('error')).toContain('[WindowsBridge] Cash drawer print failed: Error: pool stopped');
  });
});
