// The page's print layer on the spooler route: a Windows printer chosen in the printer settings
// is a raw queue of a private cupsd here, in front of a recording listener. The page hands its
// jobs to the bridge's print, the shell spools them unchanged.
import { expect } from '../fixtures/devhost';
import { cupsTest as test } from '../mainroad/fixtures/cupsTest';
import { decodeEscPos } from '../../React/test/escposDecoder';
import { openPrintingPage, printingBundle, zbarRead, type PrintingWindow } from './printingHarness';

test.beforeAll(async () => {
  test.setTimeout(180_000);
  await printingBundle();
});

// The receipt printer is the chosen Windows printer; the address still holds an old Bluetooth one.
function shopSettings(queue: string) {
  return {
    name: 'Toko Morvel',
    locale: 'id',
    currency: 'IDR',
    printerConfig: { enabled: true, interface: 'usb', paperWidth: '58mm', address: 'AA:BB:CC:DD:EE:FF', desktopPrinterName: queue, autoPrint: true },
    kitchenPrintConfig: {
      enabled: true, autoPrint: true, ticketTitle: '', useSeparatePrinter: false,
      printerInterface: 'bluetooth', printerAddress: '', paperWidth: '58mm',
    },
  };
}

const SALE = {
  id: 'tx-2',
  orderNumber: 'ORD-1750000000001',
  timestamp: 1_750_000_000_001,
  items: [{ productName: 'Es Teh', quantity: 3, price: 5_000 }],
  subtotal: 15_000,
  total: 15_000,
  paymentMethod: 'cash',
  amountPaid: 20_000,
  change: 5_000,
  processedBy: 'Kasir 2',
};

/** Records what the page hands to the bridge's print (type, data, the printer named). */
async function recordBridgePrints(page: import('@playwright/test').Page): Promise<void> {
  await page.evaluate(() => {
    const host = window as unknown as { AndroidBridge: { print(payload: string): Promise<string> }; __printed: Record<string, unknown>[] };
    const original = host.AndroidBridge.print.bind(host.AndroidBridge);
    host.__printed = [];
    host.AndroidBridge.print = (payload) => {
      host.__printed.push(JSON.parse(payload));
      return original(payload);
    };
  });
}

const printed = (page: import('@playwright/test').Page) =>
  page.evaluate(() => (window as unknown as { __printed: Record<string, unknown>[] }).__printed);

test.describe('printing to the spooler through the real shell', () => {
  test('a receipt and its kitchen ticket reach the chosen Windows printer, in order, byte for byte', async ({ page, devhost, cupsQueue }) => {
    await openPrintingPage(page, devhost.url);
    await recordBridgePrints(page);
    const answers = await page.evaluate(
      ({ settings, sale }) => {
        const printing = (window as unknown as PrintingWindow).__morvelPrinting;
        printing.publishPrintSettings(settings as never);
        return Promise.all([printing.printInvoice(sale as never), printing.printKitchenOrder(sale as never)]);
      },
      { settings: shopSettings(cupsQueue.name), sale: SALE },
    );
    expect(answers).toEqual([
      { success: true, message: 'Receipt sent to native printer (text)' },
      { success: true, message: 'Tiket dapur terkirim' },
    ]);
    const jobs = await printed(page);
    expect(jobs.map((job) => [job.type, job.interface, job.address])).toEqual([
      ['text', 'usb', cupsQueue.name],
      ['text', 'usb', cupsQueue.name],
    ]);
    const [receipt, ticket] = await cupsQueue.device.waitForJobs(2, 30_000);
    expect([receipt.toString('utf8'), ticket.toString('utf8')]).toEqual(jobs.map((job) => job.data));
    expect(ticket.toString('utf8')).toContain('ORDER DAPUR');
  });

  test('a label and the drawer kick go to the same Windows printer', async ({ page, devhost, cupsQueue }) => {
    await openPrintingPage(page, devhost.url);
    const answers = await page.evaluate(
      async ({ settings }) => {
        const printing = (window as unknown as PrintingWindow).__morvelPrinting;
        printing.publishPrintSettings(settings as never);
        const label = await printing.printBarcodeDirect('899123456789', 'Es Teh');
        const { interface: printInterface, address, desktopPrinterName } = settings.printerConfig;
        const drawer = await printing.openCashDrawer({ interface: printInterface, address, desktopPrinterName });
        return { label, drawer };
      },
      { settings: shopSettings(cupsQueue.name) },
    );
    expect(answers).toEqual({ label: { success: true, message: 'Barcode sent to bluetooth printer' }, drawer: { success: true } });
    const [label, kick] = await cupsQueue.device.waitForJobs(2, 30_000);
    const raster = decodeEscPos(label).find((item) => item.kind === 'raster');
    if (!raster || raster.kind !== 'raster') throw new Error('no raster in the label job');
    expect(await zbarRead([raster])).toEqual([['EAN-13:8991234567891']]);
    expect([...kick]).toEqual([0x1b, 0x70, 0x00, 0x19, 0x19]);
  });

  test('a Windows printer that does not exist: the page is told the print failed', async ({ page, devhost }) => {
    await openPrintingPage(page, devhost.url);
    const answer = await page.evaluate(
      ({ settings, sale }) => {
        const printing = (window as unknown as PrintingWindow).__morvelPrinting;
        printing.publishPrintSettings(settings as never);
        return printing.printInvoice(sale as never);
      },
      { settings: shopSettings('NoSuchQueue'), sale: SALE },
    );
    expect(answer).toEqual({ success: false, message: 'Print job cancelled or failed' });
  });
});
