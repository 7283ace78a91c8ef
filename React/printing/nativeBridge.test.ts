import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as NativeBridge from './nativeBridge';
import {
  CASH_DRAWER_ESCPOS_COMMAND,
  SAVED_PRINTER_KEY,
  getSavedPrinter,
  normalizeNativeResult,
  openCashDrawer,
  setSavedPrinter,
  testNetworkPrinter,
  triggerNetworkPrint,
  triggerPrint,
} from './nativeBridge';
import { installPrintShell, settle, type PrintShell } from '../test/printShell';

type Host = Window & { AndroidBridge?: unknown; onPrintResult?: unknown; onBarcodeScanned?: unknown; __DEVICE_ID__?: string; __DEVICE_NAME__?: string };
const host = window as unknown as Host;

const never = () => new Promise<string>(() => undefined);

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

afterEach(() => {
  vi.useRealTimers();
  delete host.AndroidBridge;
  delete host.onPrintResult;
  delete host.onBarcodeScanned;
  delete host.__DEVICE_ID__;
  delete host.__DEVICE_NAME__;
  localStorage.clear();
});

describe('fallbacks without the bridge or its methods', () => {
  const missing = 'Native bridge not available';
  // Each wrapper, what it answers; run once with no bridge and once with a bridge lacking the method.
  const cases: [string, () => unknown, unknown][] = [
    ['getPairedDevices', () => NativeBridge.getPairedDevices(), { success: false, devices: [], error: missing }],
    ['scanBluetoothDevices', () => NativeBridge.scanBluetoothDevices(), { success: false, devices: [], error: missing }],
    ['connectPrinter', () => NativeBridge.connectPrinter('AA:BB'), { success: false, error: missing }],
    ['disconnectPrinter', () => NativeBridge.disconnectPrinter(), { success: false, error: missing }],
    ['disconnectPrinterByAddress', () => NativeBridge.disconnectPrinterByAddress('AA:BB'), { success: false, error: missing }],
    ['isPrinterConnected', () => NativeBridge.isPrinterConnected(), false],
    ['getConnectedPrinter', () => NativeBridge.getConnectedPrinter(), { connected: false }],
    ['getConnectedPrinters', () => NativeBridge.getConnectedPrinters(), { connected: false, devices: [], activeAddress: null }],
    ['getLastConnectedPrinter', () => NativeBridge.getLastConnectedPrinter(), { exists: false }],
    ['isBluetoothSupported', () => NativeBridge.isBluetoothSupported(), false],
    ['isBluetoothEnabled', () => NativeBridge.isBluetoothEnabled(), true],
    ['hasBluetoothPermission', () => NativeBridge.hasBluetoothPermission(), true],
    ['hasNativePrintBridge', () => NativeBridge.hasNativePrintBridge(), false],
    ['isCashDrawerAvailable', () => NativeBridge.isCashDrawerAvailable(), false],
    ['isBarcodeAvailable', () => NativeBridge.isBarcodeAvailable(), false],
    ['getDeviceId', () => NativeBridge.getDeviceId(), null],
    ['getDeviceName', () => NativeBridge.getDeviceName(), null],
    ['openExternalUrl', () => NativeBridge.openExternalUrl('https://example.test/'), false],
    ['showNativeToast', () => NativeBridge.showNativeToast('hello'), undefined],
    ['openCashDrawer', () => openCashDrawer({ interface: 'usb' }), { success: false, error: 'Cash drawer not available' }],
    ['openCashDrawer bluetooth', () => openCashDrawer({ interface: 'bluetooth', address: 'AA:BB' }), { success: false, error: 'Cash drawer not available' }],
    ['getPlatform', () => NativeBridge.getPlatform(), 'windows'],
    ['isDesktop', () => NativeBridge.isDesktop(), true],
    ['isAndroid', () => NativeBridge.isAndroid(), false],
  ];

  describe.each([
    ['no bridge', undefined],
    ['a bridge without the method', {}],
  ])('%s', (_name, bridge) => {
    beforeEach(() => {
      if (bridge) host.AndroidBridge = { ...bridge };
    });
    it.each(cases)('%s', async (_wrapper, call, expected) => {
      await expect(Promise.resolve(call())).resolves.toEqual(expected);
    });

    it('triggerNetworkPrint rejects, triggerExportPdf rejects', async () => {
      await expect(triggerNetworkPrint({ address: '10.0.0.9', data: 'x' })).rejects.toThrow('Network printing not available on this platform.');
      await expect(NativeBridge.triggerExportPdf({ a: 1 })).rejects.toThrow('Export PDF not supported on this platform');
    });

    it('testNetworkPrinter answers its failure after half a second', async () => {
      vi.useFakeTimers();
      let answer: unknown;
      void testNetworkPrinter('10.0.0.9').then((value) => (answer = value));
      await vi.advanceTimersByTimeAsync(499);
      expect(answer).toBeUndefined();
      await vi.advanceTimersByTimeAsync(1);
      expect(answer).toEqual({ success: false, error: 'Network printing not supported on current platform API' });
    });

    it('triggerPrint opens the page print dialog', async () => {
      const print = vi.spyOn(window, 'print').mockImplementation(() => undefined);
      await expect(triggerPrint({ type: 'text', data: 'x', interface: 'usb' })).resolves.toBe(true);
      expect(print).toHaveBeenCalledTimes(1);
    });

    it('getNativeDeviceInfo and getStableDeviceName use the fallback device', async () => {
      await expect(NativeBridge.getNativeDeviceInfo('WIN-ab-9c1b')).resolves.toEqual({
        platform: 'windows', deviceId: 'WIN-ab-9c1b', deviceName: 'WINDOWS 9C1B', appVersion: '0.0.0', buildNumber: '',
        osVersion: 'WINDOWS', brand: 'Morvel', model: 'WINDOWS', manufacturer: 'Generic', sdk: 0,
      });
    });

    it('openBarcodeScanner does nothing and never calls back', () => {
      const callback = vi.fn();
      NativeBridge.openBarcodeScanner(callback);
      expect(callback).not.toHaveBeenCalled();
      expect(host.onBarcodeScanned).toBeUndefined();
    });
  });

  it('a bridge method that throws gives the failure answer with its text', async () => {
    const boom = () => {
      throw new Error('bridge broke');
    };
    host.AndroidBridge = {
      getPairedDevices: boom, connectPrinter: boom, disconnectPrinter: boom, isPrinterConnected: boom,
      getConnectedPrinter: boom, getLastConnectedPrinter: boom, getDeviceId: boom, getDeviceName: boom,
      getDeviceInfo: boom, openExternalUrl: boom, testNetworkPrinter: boom, print: boom,
    };
    expect(await NativeBridge.getPairedDevices()).toEqual({ success: false, devices: [], error: 'bridge broke' });
    expect(await NativeBridge.connectPrinter('x')).toEqual({ success: false, error: 'bridge broke' });
    expect(await NativeBridge.disconnectPrinter()).toEqual({ success: false, error: 'bridge broke' });
    expect(NativeBridge.isPrinterConnected()).toBe(false);
    expect(await NativeBridge.getConnectedPrinter()).toEqual({ connected: false });
    expect(await NativeBridge.getLastConnectedPrinter()).toEqual({ exists: false });
    expect(NativeBridge.getDeviceId()).toBeNull();
    expect(NativeBridge.getDeviceName()).toBeNull();
    expect((await NativeBridge.getNativeDeviceInfo('WIN-1234')).deviceName).toBe('WINDOWS 1234');
    expect(NativeBridge.openExternalUrl('https://example.test/')).toBe(false);
    expect(await testNetworkPrinter('10.0.0.9')).toEqual({ success: false, error: 'bridge broke' });
    expect(await triggerPrint({ type: 'text', data: 'x', interface: 'usb' })).toBe(false);
    expect(host.onPrintResult).toBeUndefined();
  });

  it.each([
    ['an answer that is not an object', () => 42, { success: false, devices: [], error: 'Invalid response' }],
    ['a text that is not JSON', () => 'not json', { success: false, devices: [], error: expect.stringContaining('JSON') as string }],
    ['a failure answer', () => '{"success":false,"error":"scan failed"}', { success: false, devices: [], error: 'scan failed' }],
    ['an answer without success or devices', () => '{}', { success: true, devices: [] }],
  ])('getPairedDevices with %s', async (_name, answer, expected) => {
    host.AndroidBridge = { getPairedDevices: answer };
    expect(await NativeBridge.getPairedDevices()).toEqual(expected);
  });

  it.each([
    [true, { success: true }],
    ['"text"', { success: false, error: 'Invalid response from native bridge' }],
    ['{"success":false,"error":"Printer tidak ditemukan"}', { success: false, error: 'Printer tidak ditemukan' }],
  ])('connectPrinter normalises the answer %s', async (answer, expected) => {
    host.AndroidBridge = { connectPrinter: () => answer };
    expect(await NativeBridge.connectPrinter('AA:BB')).toEqual(expected);
    expect(localStorage.getItem(SAVED_PRINTER_KEY)).toBeNull();
  });
});

describe('normalizeNativeResult', () => {
  const object = { success: true, message: 'kept' };
  it.each<[string, unknown, unknown]>([
    ['an object unchanged', object, object],
    ['a boolean unchanged', false, false],
    ['undefined unchanged', undefined, undefined],
    ['"true" with blanks', '  true \n', { success: true }],
    ['"false"', 'false', { success: false, error: 'Operation failed (Native)' }],
    ['a JSON object text', ' {"success":false,"error":"Connect failed: refused"} ', { success: false, error: 'Connect failed: refused' }],
    ['a JSON array text', '[1,2]', [1, 2]],
    ['a brace that is not JSON', '{oops', { success: false, error: '{oops' }],
    ['any other text', 'Printer offline', { success: false, error: 'Printer offline' }],
    ['an empty text', '', { success: false, error: '' }],
  ])('%s', (_name, value, expected) => {
    const result = normalizeNativeResult(value);
    expect(result).toEqual(expected);
    if (typeof value === 'object') expect(result).toBe(value);
  });
});

describe('saved printer', () => {
  it.each<[string, string | null, unknown]>([
    ['nothing stored', null, null],
    ['a name and an address', '{"name":"Kasir","address":"AA:BB"}', { name: 'Kasir', address: 'AA:BB' }],
    ['an address only', '{"address":"AA:BB","type":"ble"}', { address: 'AA:BB' }],
    ['a name that is not a text', '{"name":7,"address":"AA:BB"}', { address: 'AA:BB' }],
    ['a blank address', '{"name":"Kasir","address":"  "}', null],
    ['an address that is not a text', '{"address":12}', null],
    ['broken JSON', '{"address":', null],
  ])('%s', (_name, stored, expected) => {
    if (stored !== null) localStorage.setItem(SAVED_PRINTER_KEY, stored);
    expect(getSavedPrinter()).toEqual(expected);
  });

  it('stores a printer and removes it when there is no address', () => {
    setSavedPrinter({ name: 'Kasir', address: 'AA:BB' });
    expect(JSON.parse(localStorage.getItem(SAVED_PRINTER_KEY) ?? 'null')).toEqual({ name: 'Kasir', address: 'AA:BB' });
    setSavedPrinter({ name: 'BT', address: 'CC:DD', type: 'ble' });
    expect(JSON.parse(localStorage.getItem(SAVED_PRINTER_KEY) ?? 'null')).toEqual({ name: 'BT', address: 'CC:DD', type: 'ble' });
    expect(getSavedPrinter()).toEqual({ name: 'BT', address: 'CC:DD' });
    setSavedPrinter({ name: 'Kasir' });
    expect(localStorage.getItem(SAVED_PRINTER_KEY)).toBeNull();
  });
});

describe('printing through the bridge script', () => {
  let shell: PrintShell;
  beforeEach(() => {
    shell = installPrintShell();
  });
  afterEach(() => shell.uninstall());

  it('a USB job names its printer and reports the spooler answer', async () => {
    expect(await triggerPrint({ type: 'text', data: 'Halo\n', interface: 'usb', address: 'Kasir' })).toBe(true);
    expect(shell.nativeJobs()).toEqual([{ type: 'text', data: 'Halo\n', interface: 'usb', address: 'Kasir', printer: 'Kasir' }]);
    expect(host.onPrintResult).toBeUndefined();
  });

  it.each([
    ['the spooler refuses the job', () => '{"error":"Printer not found: Kasir","success":false}'],
    ['the shell rejects the call', () => Promise.reject(new Error('payloadJson: expected a text'))],
    ['an answer that is no JSON object', () => 'garbage'],
  ])('%s: false', async (_name, answer) => {
    shell.answer('native_print', answer);
    expect(await triggerPrint({ type: 'text', data: 'x', interface: 'usb', address: 'Kasir' })).toBe(false);
    expect(host.onPrintResult).toBeUndefined();
  });

  it('no printer chosen or remembered: false without spooling', async () => {
    expect(await triggerPrint({ type: 'text', data: 'x', interface: 'usb' })).toBe(false);
    expect(shell.nativeJobs()).toEqual([]);
  });

  it('an earlier result handler gets the answer object, is put back, then gets the answer text', async () => {
    const earlier = vi.fn();
    host.onPrintResult = earlier;
    expect(await triggerPrint({ type: 'text', data: 'x', interface: 'usb', address: 'Kasir' })).toBe(true);
    await settle();
    expect(host.onPrintResult).toBe(earlier);
    expect(earlier).toHaveBeenCalledTimes(2);
    expect(earlier.mock.calls[0][0]).toMatchObject({ success: true, message: 'Print job sent' });
    expect(typeof earlier.mock.calls[1][0]).toBe('string');
    expect(JSON.parse(earlier.mock.calls[1][0] as string)).toMatchObject({ success: true });
  });

  it('an earlier handler that throws does not spoil the print', async () => {
    host.onPrintResult = () => {
      throw new Error('old handler');
    };
    expect(await triggerPrint({ type: 'text', data: 'x', interface: 'usb', address: 'Kasir' })).toBe(true);
  });

  it.each([
    ['usb', 5_000],
    ['network', 5_000],
    ['bluetooth', 8_000],
  ] as const)('no answer on %s: false after %i ms, a late answer is ignored', async (printInterface, limit) => {
    vi.useFakeTimers();
    let answerShell!: (text: string) => void;
    shell.answer('bluetooth_get_connection', () => '{"address":"AA:BB","connected":true,"name":"BT","ready":true,"success":true}');
    shell.answer('native_print', () => new Promise<string>((resolve) => (answerShell = resolve)));
    let printed: boolean | undefined;
    void triggerPrint({ type: 'text', data: 'x', interface: printInterface, address: printInterface === 'bluetooth' ? 'AA:BB' : 'Kasir' }).then(
      (value) => (printed = value),
    );
    await vi.advanceTimersByTimeAsync(limit - 1);
    expect(printed).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    expect(printed).toBe(false);
    expect(host.onPrintResult).toBeUndefined();
    answerShell('{"success":true}');
    await vi.advanceTimersByTimeAsync(10);
    expect(printed).toBe(false);
  });

  it('bluetooth with no printer asked or remembered: false at once, nothing spooled', async () => {
    expect(await triggerPrint({ type: 'text', data: 'x', interface: 'bluetooth' })).toBe(false);
    expect(shell.nativeJobs()).toEqual([]);
  });

  it('bluetooth connects the remembered printer first and waits until it is ready', async () => {
    vi.useFakeTimers();
    localStorage.setItem(SAVED_PRINTER_KEY, '{"name":"BT","address":"AA:BB"}');
    let polls = 0;
    shell.answer('bluetooth_get_connection', () => {
      polls += 1;
      return polls < 3 ? '{"connected":false,"success":true}' : '{"address":"AA:BB","connected":true,"name":"BT","ready":true,"success":true}';
    });
    let printed: boolean | undefined;
    void triggerPrint({ type: 'text', data: 'x', interface: 'bluetooth' }).then((value) => (printed = value));
    await vi.advanceTimersByTimeAsync(2_000);
    expect(printed).toBe(true);
    expect(shell.nativeJobs()).toHaveLength(1);
    expect(shell.nativeJobs()[0].printer).toBe('AA:BB');
  });

  it('printText and printImage send text and the base64 of a data URL', async () => {
    await NativeBridge.printText('Halo', 'network');
    await NativeBridge.printImage('data:image/png;base64,iVBORw0KGgo=');
    await NativeBridge.printImage('AAAA');
    await NativeBridge.printImage('x,BBBB,rest');
    expect(shell.calls.filter((call) => call.cmd === 'native_print')).toHaveLength(0);
    // No printer chosen: the bridge refuses before spooling, so read what the page handed over.
    const handed: unknown[] = [];
    const bridge = host.AndroidBridge as { print(payload: string): Promise<string> };
    const print = bridge.print.bind(bridge);
    bridge.print = (payload) => {
      handed.push(JSON.parse(payload));
      return print(payload);
    };
    await NativeBridge.printText('Halo', 'network');
    await NativeBridge.printImage('data:image/png;base64,iVBORw0KGgo=');
    await NativeBridge.printImage('AAAA');
    await NativeBridge.printImage('x,BBBB,rest');
    expect(handed).toEqual([
      { type: 'text', data: 'Halo', interface: 'network' },
      { type: 'base64', data: 'iVBORw0KGgo=', interface: 'usb' },
      { type: 'base64', data: 'AAAA', interface: 'usb' },
      { type: 'base64', data: 'BBBB', interface: 'usb' },
    ]);
  });
});

describe('network printing through the bridge script', () => {
  let shell: PrintShell;
  beforeEach(() => {
    shell = installPrintShell();
  });
  afterEach(() => shell.uninstall());

  it('sends the job and answers the printer answer', async () => {
    expect(await triggerNetworkPrint({ address: '10.0.0.9', data: 'Halo', type: 'text' })).toEqual({ success: true });
    expect(shell.networkJobs()).toEqual([{ address: '10.0.0.9', data: 'Halo', port: 9100, printType: 'text' }]);
    expect(host.onPrintResult).toBeUndefined();
  });

  it('a failure answer is a failure', async () => {
    shell.answer('print_network', () => '{"error":"Connect failed: Connection refused","success":false}');
    expect(await triggerNetworkPrint({ address: '10.0.0.9', data: 'x' })).toEqual({ success: false, error: 'Connect failed: Connection refused' });
  });

  it('a call the shell refuses is a failure with its text', async () => {
    shell.answer('print_network', () => Promise.reject(new Error('invalid args `port`')));
    expect(await triggerNetworkPrint({ address: '10.0.0.9', data: 'x' })).toEqual({ success: false, error: 'invalid args `port`' });
  });

  it('no answer within five seconds is a failure, and the earlier handler is put back', async () => {
    vi.useFakeTimers();
    const earlier = vi.fn();
    host.onPrintResult = earlier;
    shell.answer('print_network', never);
    let answer: unknown;
    void triggerNetworkPrint({ address: '10.0.0.9', data: 'x' }).then((value) => (answer = value));
    await vi.advanceTimersByTimeAsync(4_999);
    expect(answer).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    expect(answer).toEqual({ success: false, error: 'Print callback timeout' });
    expect(host.onPrintResult).toBe(earlier);
  });

  it.each([
    ['a listening printer', '{"success":true}', { success: true }],
    ['a refused connection', '{"error":"Connect failed: refused","success":false}', { success: false, error: 'Connect failed: refused' }],
  ])('testNetworkPrinter against %s', async (_name, answer, expected) => {
    shell.answer('test_network_printer', () => answer);
    expect(await testNetworkPrinter('10.0.0.9')).toEqual(expected);
    expect(shell.calls.find((call) => call.cmd === 'test_network_printer')?.args).toEqual({ address: '10.0.0.9', port: 9100 });
  });
});

describe('cash drawer', () => {
  let shell: PrintShell;
  beforeEach(() => {
    shell = installPrintShell();
  });
  afterEach(() => shell.uninstall());

  it('the kick is the five bytes ESC p 0 25 25', () => {
    expect([...CASH_DRAWER_ESCPOS_COMMAND].map((char) => char.charCodeAt(0))).toEqual([0x1b, 0x70, 0x00, 0x19, 0x19]);
  });

  it('usb: a raw job of the kick to the receipt printer, answered by the spooler', async () => {
    expect(await openCashDrawer({ interface: 'usb', address: 'old', desktopPrinterName: 'Kasir' })).toEqual({ success: true });
    expect(shell.nativeJobs()).toEqual([{ type: 'raw', data: CASH_DRAWER_ESCPOS_COMMAND, interface: 'usb', address: 'Kasir', printer: 'Kasir' }]);
  });

  it('usb: a spooler failure is reported', async () => {
    shell.answer('native_print', () => '{"error":"Printer not found: Kasir","success":false}');
    expect(await openCashDrawer({ interface: 'usb', address: 'Kasir' })).toEqual({ success: false, error: 'Cash drawer kick failed' });
  });

  it.each([
    ['answered', '{"success":true}', { success: true }],
    ['refused', '{"error":"Connect failed: refused","success":false}', { success: false, error: 'Connect failed: refused' }],
  ])('network: the kick goes raw to port 9100 and is %s', async (_name, answer, expected) => {
    shell.answer('print_network', () => answer);
    expect(await openCashDrawer({ interface: 'network', address: '10.0.0.9' })).toEqual(expected);
    expect(shell.networkJobs()).toEqual([{ address: '10.0.0.9', data: CASH_DRAWER_ESCPOS_COMMAND, port: 9100, printType: 'raw' }]);
  });

  it('bluetooth: the bridge kicks the configured printer', async () => {
    (window as unknown as { __SHOP_SETTINGS__: unknown }).__SHOP_SETTINGS__ = { printerConfig: { interface: 'bluetooth', address: 'AA:BB' } };
    expect(await openCashDrawer({ interface: 'bluetooth', address: 'AA:BB' })).toEqual({ success: true });
    await settle();
    expect(shell.nativeJobs()).toEqual([{ type: 'raw', data: CASH_DRAWER_ESCPOS_COMMAND, interface: 'bluetooth', printer: 'AA:BB' }]);
  });
});

describe('printer connections through the bridge script', () => {
  let shell: PrintShell;
  beforeEach(() => {
    shell = installPrintShell({
      list_printers: () => '{"devices":[{"address":"Kasir","bonded":true,"driverName":"raw","name":"Kasir","portName":"cups","type":"windows-printer"}],"success":true}',
    });
  });
  afterEach(() => shell.uninstall());

  it('lists, connects and remembers a Windows printer, then forgets it', async () => {
    const listed = await NativeBridge.getPairedDevices();
    expect(listed.success).toBe(true);
    expect(listed.devices.map((device) => device.name)).toEqual(['Kasir']);

    expect(await NativeBridge.connectPrinter('Kasir')).toMatchObject({ success: true, device: { name: 'Kasir', address: 'Kasir' } });
    expect(getSavedPrinter()).toEqual({ name: 'Kasir', address: 'Kasir' });
    expect(NativeBridge.isPrinterConnected()).toBe(true);
    expect(await NativeBridge.getConnectedPrinters()).toEqual({
      connected: true,
      devices: [{ name: 'Kasir', address: 'Kasir', type: 'windows-printer', bonded: true }],
      activeAddress: 'Kasir',
    });
    expect(await NativeBridge.getLastConnectedPrinter()).toMatchObject({ exists: true, address: 'Kasir' });

    expect(await NativeBridge.disconnectPrinterByAddress('Kasir')).toMatchObject({ success: true });
    expect(await NativeBridge.getConnectedPrinter()).toEqual({ connected: false });
  });

  it('an unknown printer is refused with the bridge text', async () => {
    expect(await NativeBridge.connectPrinter('Nowhere')).toEqual({ success: false, error: 'Printer tidak ditemukan' });
    expect(getSavedPrinter()).toBeNull();
  });
});

describe('device identity', () => {
  it('window values win over the bridge', () => {
    host.AndroidBridge = { getDeviceId: () => 'WIN-BRIDGE', getDeviceName: () => 'BRIDGE' };
    host.__DEVICE_ID__ = 'WIN-WINDOW';
    host.__DEVICE_NAME__ = 'WINDOW';
    expect(NativeBridge.getDeviceId()).toBe('WIN-WINDOW');
    expect(NativeBridge.getDeviceName()).toBe('WINDOW');
  });

  it.each<[string, Record<string, () => unknown>, string | null]>([
    ['a trimmed bridge name', { getDeviceName: () => '  TILL-2 ' }, 'TILL-2'],
    ['a blank name falls back to the device info', { getDeviceName: () => ' ', getDeviceInfo: () => '{"deviceName":"TILL-3"}' }, 'TILL-3'],
    ['the model when the name is blank', { getDeviceInfo: () => '{"deviceName":"","model":"Windows"}' }, 'Windows'],
    ['the brand last', { getDeviceInfo: () => ({ brand: ' Morvel ' }) }, 'Morvel'],
    ['nothing usable', { getDeviceInfo: () => '{"deviceName":" "}' }, null],
  ])('getDeviceName: %s', (_name, bridge, expected) => {
    host.AndroidBridge = bridge;
    expect(NativeBridge.getDeviceName()).toBe(expected);
  });

  it.each<[string, () => unknown]>([
    ['a text', () => '{"deviceId":"WIN-X","deviceName":"TILL-1"}'],
    ['a promise of a text', () => Promise.resolve('{"deviceId":"WIN-X","deviceName":"TILL-1"}')],
    ['an object', () => ({ deviceId: 'WIN-X', deviceName: 'TILL-1' })],
  ])('getNativeDeviceInfo reads %s', async (_name, answer) => {
    host.AndroidBridge = { getDeviceInfo: answer };
    expect(await NativeBridge.getNativeDeviceInfo('WIN-ignored')).toEqual({ deviceId: 'WIN-X', deviceName: 'TILL-1' });
  });

  it.each<[string, () => unknown]>([
    ['broken JSON', () => '{'],
    ['a rejection', () => Promise.reject(new Error('no'))],
    ['a number', () => 42],
  ])('getNativeDeviceInfo falls back on %s', async (_name, answer) => {
    host.AndroidBridge = { getDeviceInfo: answer };
    expect((await NativeBridge.getNativeDeviceInfo('WIN-77AB')).deviceName).toBe('WINDOWS 77AB');
  });

  it.each([
    ['WIN-0C1D-9c1b', 'WINDOWS 9C1B'],
    ['ab', 'WINDOWS AB'],
    ['---', 'WINDOWS 0000'],
  ])('getStableDeviceName(%s) is %s', (id, name) => {
    expect(NativeBridge.getStableDeviceName(id)).toBe(name);
  });

  it('without an id the install id is made once, stored and reused', () => {
    const first = NativeBridge.getFallbackDeviceInfo();
    expect(first.deviceId).toMatch(/^WINDOWS-\d+-[0-9A-F]{12}$/);
    expect(localStorage.getItem(NativeBridge.INSTALL_ID_KEY)).toBe(first.deviceId);
    expect(NativeBridge.getFallbackDeviceInfo().deviceId).toBe(first.deviceId);
    expect(NativeBridge.getStableDeviceName('')).toBe(`WINDOWS ${first.deviceId.slice(-4)}`);
  });

  it('when local storage fails a new unstored id is made each time', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    const id = NativeBridge.getInstallId();
    expect(id).toMatch(/^WINDOWS-\d+-[0-9A-Z]{8}$/);
  });
});

describe('links, toasts and the scanner', () => {
  it('openExternalUrl prefers openExternalUrl, then openUrl', () => {
    const external = vi.fn();
    const url = vi.fn();
    host.AndroidBridge = { openExternalUrl: external, openUrl: url };
    expect(NativeBridge.openExternalUrl('https://a.test/')).toBe(true);
    host.AndroidBridge = { openUrl: url };
    expect(NativeBridge.openExternalUrl('https://b.test/')).toBe(true);
    expect(external).toHaveBeenCalledWith('https://a.test/');
    expect(url).toHaveBeenCalledWith('https://b.test/');
  });

  it('a toast the bridge cannot show does not throw', () => {
    host.AndroidBridge = {
      showToast: () => {
        throw new Error('no toast');
      },
    };
    expect(() => NativeBridge.showNativeToast('hello')).not.toThrow();
  });

  it('openBarcodeScanner installs the callback for the overlay answer', () => {
    const open = vi.fn();
    host.AndroidBridge = { openBarcodeScanner: open };
    const callback = vi.fn();
    NativeBridge.openBarcodeScanner(callback);
    expect(open).toHaveBeenCalledTimes(1);
    expect(host.onBarcodeScanned).toBe(callback);
    expect(NativeBridge.isBarcodeAvailable()).toBe(true);
  });

  it('a scanner that throws answers the callback with the failure', () => {
    host.AndroidBridge = {
      openBarcodeScanner: () => {
        throw new Error('Camera API tidak tersedia');
      },
    };
    const callback = vi.fn();
    NativeBridge.openBarcodeScanner(callback);
    expect(callback).toHaveBeenCalledWith({ success: false, error: 'Camera API tidak tersedia' });
  });

  it('triggerExportPdf hands the payload as JSON text', async () => {
    const exportPdf = vi.fn();
    host.AndroidBridge = { exportPdf };
    expect(await NativeBridge.triggerExportPdf({ title: 'Invoice' })).toBe(true);
    expect(exportPdf).toHaveBeenCalledWith('{"title":"Invoice"}');
  });
});
