import { describe, expect, it } from 'vitest';
import { openBridgePage, printerList, recordEvents, type FakeCommand } from './bridgeTestPage';

const CONNECTED_KEY = 'morvel_windows_connected_printer';
const LAST_KEY = 'morvel_windows_last_printer';

function windowsDevice(name: string, address = name) {
  return { name, address, type: 'windows-printer', bonded: true, online: true };
}

function scanAnswer(devices: unknown[], scanning = true): FakeCommand {
  return () => JSON.stringify({ devices, scanning, success: true });
}

function stored(page: { window: Window }, key: string): unknown {
  const raw = page.window.localStorage.getItem(key);
  return raw === null ? null : JSON.parse(raw);
}

describe('getPairedDevices', () => {
  it('refreshes on the first call although the start-up load filled the list', async () => {
    const page = await openBridgePage({ commands: { list_printers: () => printerList('Kasir') } });
    const scans = recordEvents(page.window, 'morvel:printer-scan');
    const callbacks: unknown[] = [];
    page.window.onPairedDevices = (result) => callbacks.push(result);
    page.calls.length = 0;

    const answer = JSON.parse(await page.bridge.getPairedDevices());

    expect(page.calls.map((call) => call.cmd)).toEqual(['bluetooth_get_state', 'bluetooth_start_scan', 'list_printers']);
    expect(answer).toEqual({ success: true, devices: [windowsDevice('Kasir')], scanning: true });
    expect(scans).toEqual([
      { success: true, devices: [] },
      { success: true, devices: [windowsDevice('Kasir')] },
    ]);
    expect(callbacks).toEqual(scans);
  });

  it('answers from the cache within 30 seconds, then refreshes again', async () => {
    const page = await openBridgePage({ commands: { list_printers: () => printerList('Kasir') } });
    await page.bridge.getPairedDevices();
    const scans = recordEvents(page.window, 'morvel:printer-scan');
    page.calls.length = 0;

    page.clock.advance(29_999);
    const cached = JSON.parse(await page.bridge.getPairedDevices());
    expect(cached).toEqual({ success: true, devices: [windowsDevice('Kasir')], scanning: false });
    expect(page.calls).toEqual([]);
    expect(scans).toEqual([{ success: true, devices: [windowsDevice('Kasir')] }]);

    page.clock.advance(1);
    const refreshed = JSON.parse(await page.bridge.getPairedDevices());
    expect(refreshed.scanning).toBe(true);
    expect(page.callsTo('list_printers')).toHaveLength(1);
  });

  // Milliseconds between the last full refresh and the next call; negative: the clock was set back.
  const ages: [string, number, boolean][] = [
    ['at once', 0, true],
    ['just inside 30 seconds', 29_999, true],
    ['at 30 seconds', 30_000, false],
    ['after the clock was set back a second', -1_000, false],
    ['after the clock was set back an hour', -3_600_000, false],
  ];

  it.each(ages)('refreshes only after 30 seconds: called again %s', async (_name, age, cached) => {
    const page = await openBridgePage({ commands: { list_printers: () => printerList('Kasir') } });
    await page.bridge.getPairedDevices();
    page.calls.length = 0;

    page.clock.now += age;
    const answer = JSON.parse(await page.bridge.getPairedDevices());

    expect(answer.scanning).toBe(!cached);
    expect(page.callsTo('list_printers')).toHaveLength(cached ? 0 : 1);
  });

  it('never answers an empty list from the cache', async () => {
    const page = await openBridgePage();
    await page.bridge.getPairedDevices();
    await page.bridge.getPairedDevices();
    await page.bridge.getPairedDevices();
    expect(page.callsTo('bluetooth_start_scan')).toHaveLength(3);
    expect(page.callsTo('list_printers')).toHaveLength(4);
  });

  it('lists a printer once when two entries share an address', async () => {
    const bluetoothPrinter = { name: 'RPP02N', address: 'Kasir', type: 'ble' };
    const page = await openBridgePage({
      commands: {
        bluetooth_start_scan: scanAnswer([bluetoothPrinter]),
        list_printers: () => printerList('Kasir', 'Dapur', 'Dapur', 'Bar'),
      },
    });
    const answer = JSON.parse(await page.bridge.getPairedDevices());
    expect(answer.devices).toEqual([
      { ...bluetoothPrinter, bonded: true, online: true },
      windowsDevice('Dapur'),
      windowsDevice('Bar'),
    ]);
  });

  const normalised: [string, unknown, unknown][] = [
    ['an address only', { address: 'AA:BB' }, { name: 'AA:BB', address: 'AA:BB', type: 'ble', bonded: true, online: true }],
    ['nothing', {}, { name: 'Unknown Printer', address: '', type: 'ble', bonded: true, online: true }],
    ['bonded and online false', { name: 'P', address: 'A', bonded: false, online: false }, { name: 'P', address: 'A', type: 'ble', bonded: false, online: false }],
    ['falsy but not false flags', { name: 'P', address: 'A', bonded: 0, online: null }, { name: 'P', address: 'A', type: 'ble', bonded: true, online: true }],
    ['numbers as texts', { name: 7, address: 8, type: 'usb' }, { name: '7', address: '8', type: 'usb', bonded: true, online: true }],
  ];

  it.each(normalised)('normalises a scanned device with %s', async (_name, device, expected) => {
    const page = await openBridgePage({ commands: { bluetooth_start_scan: scanAnswer([device]) } });
    const answer = JSON.parse(await page.bridge.getPairedDevices());
    expect(answer.devices).toEqual([expected]);
  });

  it('rejects when a listing command is rejected and keeps the cache period closed', async () => {
    let fail = true;
    const page = await openBridgePage({
      commands: {
        list_printers: () => {
          if (fail) throw new Error('Command list_printers not found');
          return printerList('Kasir');
        },
      },
    });
    await expect(page.bridge.getPairedDevices()).rejects.toThrow('Command list_printers not found');
    fail = false;
    await page.bridge.getPairedDevices();
    page.calls.length = 0;
    await page.bridge.getPairedDevices();
    expect(page.calls).toEqual([]);
  });

  it('keeps the Bluetooth list alone when the printer listing failed', async () => {
    const page = await openBridgePage({
      commands: {
        bluetooth_start_scan: scanAnswer([{ name: 'RPP02N', address: 'AA' }], false),
        list_printers: () => '{"devices":[],"error":"lpstat failed","success":false}',
      },
    });
    const scans = recordEvents(page.window, 'morvel:printer-scan');
    const answer = JSON.parse(await page.bridge.getPairedDevices());
    expect(answer).toEqual({ success: true, devices: [{ name: 'RPP02N', address: 'AA', type: 'ble', bonded: true, online: true }], scanning: false });
    expect(scans).toHaveLength(1);
  });
});

describe('connecting and disconnecting', () => {
  const frontDesk = { name: 'Kasir Depan', address: 'kasir_depan', type: 'windows-printer' };

  async function pageWithPrinters(commands: Record<string, FakeCommand> = {}) {
    const page = await openBridgePage({
      commands: {
        list_printers: () => JSON.stringify({ devices: [frontDesk], success: true }),
        bluetooth_start_scan: scanAnswer([{ name: 'RPP02N', address: 'AA:BB:CC', type: 'ble' }]),
        ...commands,
      },
    });
    await page.bridge.getPairedDevices();
    return page;
  }

  it('finds a printer by its name and remembers its address under both keys', async () => {
    const page = await pageWithPrinters();
    const events = recordEvents(page.window, 'morvel:printer-connection');

    const answer = JSON.parse(await page.bridge.connectPrinter('Kasir Depan'));

    expect(answer).toEqual({ success: true, device: frontDesk, message: 'Printer connected' });
    expect(stored(page, CONNECTED_KEY)).toEqual(frontDesk);
    expect(stored(page, LAST_KEY)).toEqual(frontDesk);
    expect(events).toEqual([{ connected: true, reason: 'connected', name: 'Kasir Depan', address: 'kasir_depan' }]);
    expect(page.bridge.isPrinterConnected()).toBe(true);
    expect(page.callsTo('bluetooth_connect')).toEqual([]);
  });

  it('answers "Printer tidak ditemukan" for a printer it does not know', async () => {
    const page = await pageWithPrinters();
    const answer = JSON.parse(await page.bridge.connectPrinter('Printer Lain'));
    expect(answer).toEqual({ success: false, error: 'Printer tidak ditemukan' });
    expect(page.bridge.isPrinterConnected()).toBe(false);
  });

  const bluetoothCases: [string, FakeCommand | undefined, unknown, boolean][] = [
    ['the connect answer', undefined, { address: 'AA:BB:CC', connected: true, ready: true, success: true }, true],
    ['a failure with its text', () => '{"error":"Device busy","success":false}', { success: false, error: 'Device busy' }, false],
    ['a failure without text', () => '{"success":false}', { success: false, error: 'Gagal menghubungkan Bluetooth' }, false],
    ['an unreadable answer', () => 'oops', { success: false, error: 'Gagal menghubungkan Bluetooth' }, false],
  ];

  it.each(bluetoothCases)('connects a Bluetooth printer and answers %s', async (_name, fake, expected, remembered) => {
    const page = await pageWithPrinters(fake ? { bluetooth_connect: fake } : {});
    const answer = JSON.parse(await page.bridge.connectPrinter('AA:BB:CC'));
    expect(answer).toEqual(expected);
    expect(page.callsTo('bluetooth_connect')).toEqual([{ identifier: 'AA:BB:CC' }]);
    expect(stored(page, CONNECTED_KEY)).toEqual(remembered ? { name: 'RPP02N', address: 'AA:BB:CC', type: 'ble' } : null);
  });

  it('keeps the last printer when disconnecting', async () => {
    const page = await pageWithPrinters();
    await page.bridge.connectPrinter('kasir_depan');
    const events = recordEvents(page.window, 'morvel:printer-connection');

    const answer = JSON.parse(await page.bridge.disconnectPrinter());

    expect(answer).toEqual({ success: true, message: 'Printer disconnected' });
    expect(page.bridge.isPrinterConnected()).toBe(false);
    expect(page.window.localStorage.getItem(CONNECTED_KEY)).toBeNull();
    expect(JSON.parse(page.bridge.getLastConnectedPrinter())).toEqual({ exists: true, ...frontDesk });
    expect(events).toEqual([{ connected: false, reason: 'manual-disconnect', name: 'Kasir Depan', address: 'kasir_depan' }]);
    expect(page.callsTo('bluetooth_disconnect')).toEqual([]);
    expect(JSON.parse(await page.bridge.getConnectedPrinter())).toEqual({ connected: false });
  });

  it('tells the shell about a Bluetooth disconnect and forgets the printer even when that fails', async () => {
    const page = await pageWithPrinters({
      bluetooth_disconnect: () => {
        throw new Error('invalid args');
      },
    });
    await page.bridge.connectPrinter('AA:BB:CC');
    const answer = JSON.parse(await page.bridge.disconnectPrinter());
    expect(answer.success).toBe(true);
    expect(page.callsTo('bluetooth_disconnect')).toEqual([{ identifier: 'AA:BB:CC' }]);
    expect(page.bridge.isPrinterConnected()).toBe(false);
  });

  it('raises no event when nothing was connected', async () => {
    const page = await pageWithPrinters();
    const events = recordEvents(page.window, 'morvel:printer-connection');
    expect(JSON.parse(await page.bridge.disconnectPrinter()).success).toBe(true);
    expect(events).toEqual([]);
  });
});

describe('remembered printers', () => {
  const rememberedCases: [string, string, boolean][] = [
    ['a printer with an address', JSON.stringify({ name: 'Kasir', address: 'Kasir', type: 'windows-printer' }), true],
    ['an empty address', JSON.stringify({ name: 'Kasir', address: '', type: 'windows-printer' }), false],
    ['no address', JSON.stringify({ name: 'Kasir' }), false],
    ['text that is not JSON', '{name:', false],
    ['JSON null', 'null', false],
  ];

  it.each(rememberedCases)('restores %s at start: connected %s', async (_name, raw, connected) => {
    const page = await openBridgePage({ storage: { [CONNECTED_KEY]: raw, [LAST_KEY]: raw } });
    expect(page.bridge.isPrinterConnected()).toBe(connected);
    expect(JSON.parse(page.bridge.getLastConnectedPrinter()).exists).toBe(connected);
    expect(JSON.parse(await page.bridge.getConnectedPrinter()).connected).toBe(connected);
  });

  it('answers the printer the shell reports as connected and remembers it without an event', async () => {
    const page = await openBridgePage({
      commands: {
        bluetooth_get_connection: () => '{"address":"AA:BB","connected":true,"ready":true,"success":true}',
      },
    });
    const events = recordEvents(page.window, 'morvel:printer-connection');
    const answer = JSON.parse(await page.bridge.getConnectedPrinter());
    expect(answer).toEqual({ connected: true, name: 'AA:BB', address: 'AA:BB', type: 'ble' });
    expect(stored(page, CONNECTED_KEY)).toEqual({ name: 'AA:BB', address: 'AA:BB', type: 'ble' });
    expect(stored(page, LAST_KEY)).toEqual({ name: 'AA:BB', address: 'AA:BB', type: 'ble' });
    expect(events).toEqual([]);
  });

  const notReady: [string, FakeCommand][] = [
    ['connected but not ready', () => '{"address":"AA","connected":true,"ready":false,"success":true}'],
    ['the fixed shell answer', () => '{"connected":false,"success":true}'],
    ['a rejection', () => {
      throw new Error('gone');
    }],
  ];

  it.each(notReady)('falls back to the remembered printer when the shell reports %s', async (_name, fake) => {
    const kasir = { name: 'Kasir', address: 'Kasir', type: 'windows-printer' };
    const page = await openBridgePage({
      commands: { bluetooth_get_connection: fake },
      storage: { [CONNECTED_KEY]: JSON.stringify(kasir) },
    });
    expect(JSON.parse(await page.bridge.getConnectedPrinter())).toEqual({ connected: true, ...kasir });
  });

  it('still connects when local storage refuses to write', async () => {
    const page = await openBridgePage({
      commands: { list_printers: () => printerList('Kasir') },
      prepare: (window) => {
        window.Storage.prototype.setItem = () => {
          throw new window.DOMException('quota', 'QuotaExceededError');
        };
      },
    });
    await page.bridge.getPairedDevices();
    const answer = JSON.parse(await page.bridge.connectPrinter('Kasir'));
    expect(answer.success).toBe(true);
    expect(page.bridge.isPrinterConnected()).toBe(true);
    expect(page.bridge.getLastConnectedPrinter()).toBe('{"exists":false}');
  });
});
