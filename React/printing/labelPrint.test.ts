import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PrinterConfig } from '../storage/types';
import { generateBarcodeSvg } from './barcodeSvg';
import { imageToEscPosBitmap } from './escposRaster';
import { LABEL_MESSAGES, labelJobBytes, printBarcodeDirect } from './labelPrint';
import { publishPrintSettings } from './printRouting';
import { installPrintShell, type PrintShell } from '../test/printShell';
import { decodeEscPos } from '../test/escposDecoder';

vi.mock('./escposRaster', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./escposRaster')>()),
  imageToEscPosBitmap: vi.fn(),
}));

const raster = vi.mocked(imageToEscPosBitmap);
const RASTER = Uint8Array.of(0x1b, 0x61, 0x01, 0x1d, 0x76, 0x30, 0x00, 0x01, 0x00, 0x02, 0x00, 0xf0, 0x0f, 0x1b, 0x61, 0x00);
const JOB = Buffer.from(labelJobBytes(RASTER)).toString('base64');

const printer = (config: Partial<PrinterConfig>): PrinterConfig => ({
  enabled: true,
  interface: 'usb',
  paperWidth: '58mm',
  address: '',
  autoPrint: false,
  ...config,
});

let shell: PrintShell;

beforeEach(() => {
  raster.mockReset();
  raster.mockResolvedValue(RASTER);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  shell = installPrintShell();
});

afterEach(() => shell.uninstall());

describe('label job', () => {
  it('centre, the raster, left, five line feeds', () => {
    const items = decodeEscPos(labelJobBytes(RASTER));
    expect(items.map((item) => item.kind)).toEqual(['align', 'align', 'raster', 'align', 'align', 'text']);
    expect(items.at(-1)).toEqual({ kind: 'text', text: '\n\n\n\n\n' });
  });

  it.each([
    ['80mm', 400],
    ['58mm', 384],
  ] as const)('on %s paper the label is rasterised at most %i dots wide, from the SVG image', async (paperWidth, width) => {
    publishPrintSettings({ printerConfig: printer({ paperWidth, address: 'Kasir' }) });
    await printBarcodeDirect(' 590123412345 ', 'Kopi');
    const [source, max] = raster.mock.calls[0];
    expect(max).toBe(width);
    expect(Buffer.from(source.split(',')[1], 'base64').toString('utf8')).toBe(generateBarcodeSvg('590123412345', 'Kopi'));
  });
});

describe('printBarcodeDirect reports what happened', () => {
  it('network printer that takes the label', async () => {
    publishPrintSettings({ printerConfig: printer({ interface: 'network', address: '192.168.1.50' }) });
    expect(await printBarcodeDirect('ABC-123')).toEqual({ success: true, message: LABEL_MESSAGES.network });
    expect(shell.networkJobs()).toEqual([{ address: '192.168.1.50', data: JOB, port: 9100, printType: 'base64' }]);
  });

  it('network printer that cannot be reached', async () => {
    shell.answer('print_network', () => '{"error":"Connect failed: Connection refused","success":false}');
    publishPrintSettings({ printerConfig: printer({ interface: 'network', address: '192.168.1.50' }) });
    expect(await printBarcodeDirect('ABC-123')).toEqual({ success: false, message: 'Gagal mencetak barcode' });
    expect(shell.nativeJobs()).toEqual([]);
  });

  it('the label goes to the Windows printer chosen for receipts, not an old address', async () => {
    publishPrintSettings({ printerConfig: printer({ interface: 'usb', address: 'AA:BB:CC', desktopPrinterName: 'Kasir' }) });
    expect(await printBarcodeDirect('ABC-123')).toEqual({ success: true, message: 'Barcode sent to bluetooth printer' });
    expect(shell.nativeJobs()).toEqual([{ type: 'base64', data: JOB, interface: 'usb', address: 'Kasir', printer: 'Kasir' }]);
  });

  it('a spooler that refuses the label', async () => {
    shell.answer('native_print', () => '{"error":"Printer not found: Kasir","success":false}');
    publishPrintSettings({ printerConfig: printer({ address: 'Kasir' }) });
    expect(await printBarcodeDirect('ABC-123')).toEqual({ success: false, message: 'Gagal mencetak barcode' });
  });

  it('printing switched off: nothing drawn or sent', async () => {
    publishPrintSettings({ printerConfig: printer({ enabled: false, interface: 'network', address: '192.168.1.50' }) });
    expect(await printBarcodeDirect('ABC-123')).toEqual({ success: false, message: 'Printer dinonaktifkan' });
    expect(raster).not.toHaveBeenCalled();
    expect(shell.calls.filter((call) => call.cmd === 'native_print' || call.cmd === 'print_network')).toEqual([]);
  });

  it('no raster: refused with its text', async () => {
    raster.mockResolvedValue(null);
    publishPrintSettings({ printerConfig: printer({ address: 'Kasir' }) });
    expect(await printBarcodeDirect('ABC-123')).toEqual({ success: false, message: 'Gagal membuat format barcode' });
  });

  it('no bridge: no printer', async () => {
    shell.uninstall();
    publishPrintSettings({ printerConfig: printer({ address: 'Kasir' }) });
    expect(await printBarcodeDirect('ABC-123')).toEqual({ success: false, message: 'Printer tidak tersedia' });
  });

  it.each(['', '   ', 'Café', 'A\tB'])('a code that cannot be printed (%j) is refused before drawing', async (code) => {
    publishPrintSettings({ printerConfig: printer({ address: 'Kasir' }) });
    expect(await printBarcodeDirect(code)).toEqual({ success: false, message: LABEL_MESSAGES.invalidCode });
    expect(raster).not.toHaveBeenCalled();
  });

  it('an error on the way is a failure with its text', async () => {
    raster.mockRejectedValue(new Error('canvas lost'));
    publishPrintSettings({ printerConfig: printer({ address: 'Kasir' }) });
    expect(await printBarcodeDirect('ABC-123')).toEqual({ success: false, message: 'Gagal mencetak barcode' });
    expect(console.error).toHaveBeenCalledWith('[BARCODE] Print failed:', expect.any(Error));
  });
});
