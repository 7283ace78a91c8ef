import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { imageToEscPosBitmap } from './escposRaster';
import {
  choosePrintRoute,
  logoWidth,
  publishPrintSettings,
  readPrintSettings,
  routePrintJob,
  sendToNativePrinter,
  withLogoRaster,
  type PrinterTarget,
  type PrintSettings,
} from './printRouting';
import { installPrintShell, type PrintShell } from '../test/printShell';

vi.mock('./escposRaster', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./escposRaster')>()),
  imageToEscPosBitmap: vi.fn(),
}));

const raster = vi.mocked(imageToEscPosBitmap);
const RASTER = Uint8Array.of(0x1b, 0x61, 0x01, 0x1d, 0x76, 0x30, 0x00, 0x01, 0x00, 0x01, 0x00, 0xff, 0x1b, 0x61, 0x00);
const LOGO = 'data:image/png;base64,iVBORw0KGgo=';
const withLogo: PrintSettings = { printLogo: true, logo: LOGO };

const base64 = (bytes: Uint8Array | number[]) => Buffer.from(bytes instanceof Uint8Array ? bytes : Uint8Array.from(bytes)).toString('base64');
const rasterThen = (text: string) => base64([...RASTER, ...Buffer.from(text)]);

beforeEach(() => {
  raster.mockReset();
  raster.mockResolvedValue(RASTER);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

describe('route choice', () => {
  const usb: PrinterTarget = { enabled: true, interface: 'usb', address: 'AA:BB', desktopPrinterName: 'Kasir' };
  it.each<[string, PrinterTarget | undefined, boolean, string]>([
    ['no printer settings: off', undefined, true, 'disabled'],
    ['no printer settings and no bridge: off', undefined, false, 'disabled'],
    ['network, on, with an address', { enabled: true, interface: 'network', address: '192.168.1.50' }, true, 'network'],
    ['network needs no bridge print', { enabled: true, interface: 'network', address: '192.168.1.50' }, false, 'network'],
    ['network, on, blank address', { enabled: true, interface: 'network', address: '  ' }, true, 'native'],
    ['network, switch never set: off', { interface: 'network', address: '192.168.1.50' }, true, 'disabled'],
    ['usb, switch never set: off', { interface: 'usb', desktopPrinterName: 'Kasir' }, true, 'disabled'],
    ['bluetooth, switch not a boolean: off', { enabled: 'yes' as unknown as boolean, interface: 'bluetooth', address: 'AA:BB' }, true, 'disabled'],
    ['network, switched off', { enabled: false, interface: 'network', address: '192.168.1.50' }, true, 'disabled'],
    ['usb, switched off', { ...usb, enabled: false }, true, 'disabled'],
    ['usb, on', usb, true, 'native'],
    ['usb, on, no bridge', usb, false, 'unavailable'],
    ['bluetooth, on', { enabled: true, interface: 'bluetooth', address: 'AA:BB' }, true, 'native'],
  ])('%s: %s', (_name, config, bridgeHasPrint, route) => {
    expect(choosePrintRoute(config, bridgeHasPrint)).toBe(route);
  });

  it.each<[PrinterTarget | undefined, number]>([
    [{ paperWidth: '80mm' }, 384],
    [{ paperWidth: '58mm' }, 256],
    [undefined, 256],
  ])('logo width for %j is %i dots', (config, width) => {
    expect(logoWidth(config)).toBe(width);
  });
});

describe('the settings copy', () => {
  afterEach(() => {
    delete (window as unknown as { __SHOP_SETTINGS__?: unknown }).__SHOP_SETTINGS__;
  });

  it('reads an empty object until a screen publishes the settings, then that copy', () => {
    expect(readPrintSettings()).toEqual({});
    const settings: PrintSettings = { name: 'Toko', printerConfig: { enabled: true, interface: 'usb', paperWidth: '58mm', address: '', autoPrint: true } };
    publishPrintSettings(settings);
    expect(readPrintSettings()).toBe(settings);
    publishPrintSettings(null);
    expect(readPrintSettings()).toEqual({});
  });
});

describe('logo prefix', () => {
  it.each<[string, PrintSettings]>([
    ['logo switched off', { printLogo: false, logo: LOGO }],
    ['no logo', { printLogo: true }],
    ['an empty logo', { printLogo: true, logo: '' }],
    ['a text data URL', { printLogo: true, logo: 'data:text/html,<b>x</b>' }],
  ])('%s: plain text, no raster made', async (_name, settings) => {
    expect(await withLogoRaster('Halo\n', settings, { paperWidth: '80mm' })).toEqual({ type: 'text', data: 'Halo\n' });
    expect(raster).not.toHaveBeenCalled();
  });

  it.each([
    ['80mm', 384],
    ['58mm', 256],
  ] as const)('on %s paper the logo is %i dots wide and goes before the text', async (paperWidth, width) => {
    expect(await withLogoRaster('Halo\n', withLogo, { paperWidth })).toEqual({ type: 'base64', data: rasterThen('Halo\n') });
    expect(raster).toHaveBeenCalledWith(LOGO, width);
  });

  it('a logo that cannot be loaded leaves the text job', async () => {
    raster.mockResolvedValue(null);
    expect(await withLogoRaster('Halo\n', withLogo, undefined)).toEqual({ type: 'text', data: 'Halo\n' });
    raster.mockRejectedValue(new Error('decode failed'));
    expect(await withLogoRaster('Halo\n', withLogo, undefined)).toEqual({ type: 'text', data: 'Halo\n' });
    expect(console.error).toHaveBeenCalledWith('[THERMAL] Failed to inject logo ESC/POS', expect.any(Error));
  });

  it('control characters never reach the stream, with or without a logo', async () => {
    expect(await withLogoRaster('Budi\x1bp\x00\x19\x19\n', {}, undefined)).toEqual({ type: 'text', data: 'Budip\n' });
    expect(await withLogoRaster('Budi\x1bp\x00\x19\x19\n', withLogo, undefined)).toEqual({ type: 'base64', data: rasterThen('Budip\n') });
  });
});

describe('sendToNativePrinter', () => {
  let shell: PrintShell;
  beforeEach(() => {
    shell = installPrintShell();
  });
  afterEach(() => shell.uninstall());

  it.each<[string, PrinterTarget | undefined, Record<string, unknown>]>([
    [
      'usb: the chosen Windows printer wins over an old Bluetooth address',
      { enabled: true, interface: 'usb', address: 'AA:BB:CC', desktopPrinterName: 'Kasir' },
      { type: 'text', data: 'Halo\n', interface: 'usb', address: 'Kasir', printer: 'Kasir' },
    ],
    ['usb: the address when no Windows printer was chosen', { enabled: true, interface: 'usb', address: 'Office' }, { type: 'text', data: 'Halo\n', interface: 'usb', address: 'Office', printer: 'Office' }],
    [
      'network handed to the bridge: the address names the queue',
      { enabled: true, interface: 'network', address: '192.168.1.50' },
      { type: 'text', data: 'Halo\n', interface: 'network', address: '192.168.1.50', printer: '192.168.1.50' },
    ],
  ])('%s', async (_name, config, job) => {
    expect(await sendToNativePrinter('Halo\n', 'Halo\n', 'text', config, {})).toBe(true);
    expect(shell.nativeJobs()).toEqual([job]);
  });

  it.each<[string, PrinterTarget | undefined]>([
    ['switched off', { enabled: false, interface: 'network', address: '192.168.1.50' }],
    ['a network printer whose switch was never set', { interface: 'network', address: '192.168.1.50' }],
    ['a Windows printer whose switch was never set', { interface: 'usb', desktopPrinterName: 'Kasir' }],
    ['no configuration', undefined],
  ])('printing %s sends nothing and answers false', async (_name, config) => {
    expect(await sendToNativePrinter('Halo\n', 'Halo\n', 'text', config, withLogo)).toBe(false);
    expect(shell.calls.filter((call) => call.cmd === 'native_print' || call.cmd === 'print_network')).toEqual([]);
    expect(raster).not.toHaveBeenCalled();
  });

  it('a Windows printer gets the logo in front; a base64 job or a network queue does not', async () => {
    const usb: PrinterTarget = { enabled: true, interface: 'usb', address: 'Kasir', paperWidth: '80mm' };
    await sendToNativePrinter('Halo\n', 'Halo\n', 'text', usb, withLogo);
    await sendToNativePrinter('', 'AAAA', 'base64', usb, withLogo);
    await sendToNativePrinter('Halo\n', 'Halo\n', 'text', { enabled: true, interface: 'network', address: '10.1.1.1' }, withLogo);
    expect(shell.nativeJobs().map((job) => [job.type, job.data])).toEqual([
      ['base64', rasterThen('Halo\n')],
      ['base64', 'AAAA'],
      ['text', 'Halo\n'],
    ]);
    expect(raster).toHaveBeenCalledTimes(1);
    expect(raster).toHaveBeenCalledWith(LOGO, 384);
  });

  it('the spooler answer is the result', async () => {
    shell.answer('native_print', () => '{"error":"Printer not found: Kasir","success":false}');
    expect(await sendToNativePrinter('x', 'x', 'text', { enabled: true, interface: 'usb', address: 'Kasir' }, {})).toBe(false);
  });

  it('text jobs lose their control characters; raw jobs stay raw', async () => {
    const usb: PrinterTarget = { enabled: true, interface: 'usb', address: 'Kasir' };
    await sendToNativePrinter('Note\x1b@\n', 'Note\x1b@\n', 'text', usb, {});
    await sendToNativePrinter('', '\x1bp\x00\x19\x19', 'raw', usb, {});
    expect(shell.nativeJobs().map((job) => job.data)).toEqual(['Note@\n', '\x1bp\x00\x19\x19']);
  });

  it('without the bridge print: false', async () => {
    shell.uninstall();
    expect(await sendToNativePrinter('x', 'x', 'text', { enabled: true, interface: 'usb', address: 'Kasir' }, {})).toBe(false);
  });
});

describe('routePrintJob', () => {
  let shell: PrintShell;
  beforeEach(() => {
    shell = installPrintShell();
  });
  afterEach(() => shell.uninstall());

  const network: PrinterTarget = { enabled: true, interface: 'network', address: ' 192.168.1.50 ' };

  it('a network printer that takes the job', async () => {
    expect(await routePrintJob('Halo\n', { type: 'text', data: 'Halo\n' }, network, {})).toEqual({ success: true, route: 'network', type: 'text' });
    expect(shell.networkJobs()).toEqual([{ address: '192.168.1.50', data: 'Halo\n', port: 9100, printType: 'text' }]);
  });

  it('a network printer that cannot be reached is a failure with the cause', async () => {
    shell.answer('print_network', () => '{"error":"Connect failed: Connection refused","success":false}');
    expect(await routePrintJob('Halo\n', { type: 'text', data: 'Halo\n' }, network, {})).toEqual({
      success: false,
      route: 'network',
      type: 'text',
      error: 'Connect failed: Connection refused',
    });
    expect(shell.nativeJobs()).toEqual([]);
  });

  it('a bridge without network printing falls back to the bridge print', async () => {
    delete (window as unknown as { AndroidBridge: { printNetwork?: unknown } }).AndroidBridge.printNetwork;
    const outcome = await routePrintJob('Halo\n', { type: 'text', data: 'Halo\n' }, network, {});
    expect(outcome).toEqual({ success: true, route: 'native', type: 'text' });
    expect(shell.nativeJobs()).toEqual([{ type: 'text', data: 'Halo\n', interface: 'network', address: ' 192.168.1.50 ', printer: ' 192.168.1.50 ' }]);
  });

  it.each<[string, PrinterTarget]>([
    ['network', { ...network, enabled: false }],
    ['usb', { enabled: false, interface: 'usb', address: 'Kasir', desktopPrinterName: 'Kasir' }],
  ])('printing switched off on %s sends nothing and says so', async (_name, config) => {
    expect(await routePrintJob('Halo\n', { type: 'text', data: 'Halo\n' }, config, {})).toEqual({
      success: false,
      route: 'disabled',
      type: 'text',
      error: 'Printing is switched off',
    });
    expect(shell.calls.map((call) => call.cmd).filter((cmd) => cmd.startsWith('print') || cmd === 'native_print')).toEqual([]);
  });

  it('a refused spool job is a failure of the bridge route', async () => {
    shell.answer('native_print', () => '{"error":"Printer not found: Kasir","success":false}');
    expect(await routePrintJob('x', { type: 'text', data: 'x' }, { enabled: true, interface: 'usb', address: 'Kasir' }, {})).toEqual({
      success: false,
      route: 'native',
      type: 'text',
      error: 'Print job cancelled or failed',
    });
  });

  it('no bridge at all: unavailable', async () => {
    shell.uninstall();
    expect(await routePrintJob('x', { type: 'text', data: 'x' }, { enabled: true, interface: 'usb', address: 'Kasir' }, {})).toMatchObject({
      success: false,
      route: 'unavailable',
    });
  });
});
