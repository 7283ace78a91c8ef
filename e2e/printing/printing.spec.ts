// The page's print layer in Chromium against the real shell (the dev host): jobs reach network
// printers (TCP listeners on loopback addresses, port 9100) byte for byte, the print queue keeps
// a receipt and its kitchen ticket in order, labels printed through the real canvas are read
// back by zbarimg, and every answer says what really happened.
import { expect, test } from '../fixtures/devhost';
import { randomLoopbackHost, startTcpPrinter, type TcpPrinter } from '../fixtures/tcpPrinter';
import { decodeEscPos } from '../../React/test/escposDecoder';
import { openPrintingPage, printingBundle, zbarRead, type PrintingWindow } from './printingHarness';

const printers: TcpPrinter[] = [];

// Building the print layer's script takes a while on a busy machine: once per worker, outside the tests' time.
test.beforeAll(async () => {
  test.setTimeout(180_000);
  await printingBundle();
});

async function networkPrinter(): Promise<TcpPrinter> {
  const printer = await startTcpPrinter(randomLoopbackHost(), 9100);
  printers.push(printer);
  return printer;
}

test.afterEach(async () => {
  await Promise.all(printers.splice(0).map((printer) => printer.close()));
});

function shopSettings(address: string, paperWidth: '58mm' | '80mm' = '58mm', extra: Record<string, unknown> = {}) {
  return {
    name: 'Toko Morvel',
    address: 'Jl. Merdeka 1',
    locale: 'id',
    currency: 'IDR',
    printerConfig: { enabled: true, interface: 'network', paperWidth, address, autoPrint: true },
    kitchenPrintConfig: {
      enabled: true, autoPrint: true, ticketTitle: '', useSeparatePrinter: false,
      printerInterface: 'bluetooth', printerAddress: '', paperWidth: '58mm',
    },
    ...extra,
  };
}

// A customer name that carries the drawer kick and a printer reset: it must print as letters only.
const SALE = {
  id: 'tx-1',
  orderNumber: 'ORD-1750000000000',
  timestamp: 1_750_000_000_000,
  items: [
    { productName: 'Kopi Susu', quantity: 2, price: 18_000 },
    { productName: 'Roti Bakar', quantity: 1, price: 15_000, note: 'tanpa\x1b@ gula' },
  ],
  subtotal: 51_000,
  total: 51_000,
  paymentMethod: 'cash',
  amountPaid: 60_000,
  change: 9_000,
  processedBy: 'Kasir 1',
  customerName: 'Budi\x1bp\x00\x19\x19',
};

const controlBytes = (bytes: Buffer) => [...bytes].filter((byte) => byte < 0x20 && byte !== 0x0a);

test.describe('printing through the real shell', () => {
  test('a text job and a binary job reach the network printer byte for byte', async ({ page, devhost }) => {
    const printer = await networkPrinter();
    await openPrintingPage(page, devhost.url);
    const text = 'Toko Morvel\nKopi Susu  x2      Rp 36.000\nCafé ✓ ½ 日本\n\n';
    const everyByte = Array.from({ length: 256 }, (_unused, i) => i);

    const outcomes = await page.evaluate(
      async ({ text, everyByte, settings }) => {
        const printing = (window as unknown as PrintingWindow).__morvelPrinting;
        printing.publishPrintSettings(settings as never);
        const config = printing.readPrintSettings().printerConfig;
        const first = await printing.routePrintJob(text, { type: 'text', data: text }, config, printing.readPrintSettings());
        const data = printing.bufferToBase64(Uint8Array.from(everyByte));
        const second = await printing.routePrintJob('', { type: 'base64', data }, config, printing.readPrintSettings());
        return [first, second];
      },
      { text, everyByte, settings: shopSettings(printer.host) },
    );

    expect(outcomes).toEqual([
      { success: true, route: 'network', type: 'text' },
      { success: true, route: 'network', type: 'base64' },
    ]);
    const [textJob, binaryJob] = await printer.waitForJobs(2);
    expect(textJob.equals(Buffer.from(text, 'utf8'))).toBe(true);
    expect([...binaryJob]).toEqual(everyByte);
  });

  test('a receipt and its kitchen ticket go through one queue and arrive in order', async ({ page, devhost }) => {
    const printer = await networkPrinter();
    await openPrintingPage(page, devhost.url);
    // Hold the first network print in the page until the test lets it go: without the queue the
    // ticket would be sent meanwhile and reach the printer first.
    await page.evaluate(() => {
      const host = window as unknown as {
        AndroidBridge: { printNetwork(payload: string): Promise<void> };
        __networkCalls: string[];
        __release: () => void;
      };
      const original = host.AndroidBridge.printNetwork.bind(host.AndroidBridge);
      const held = new Promise<void>((resolve) => (host.__release = resolve));
      host.__networkCalls = [];
      host.AndroidBridge.printNetwork = async (payload) => {
        host.__networkCalls.push(JSON.parse(payload).data as string);
        if (host.__networkCalls.length === 1) await held;
        return original(payload);
      };
    });

    await page.evaluate(
      ({ settings, sale }) => {
        const host = window as unknown as PrintingWindow & { __answers: Promise<unknown> };
        const printing = host.__morvelPrinting;
        printing.publishPrintSettings(settings as never);
        host.__answers = Promise.all([printing.printInvoice(sale as never), printing.printKitchenOrder(sale as never)]);
      },
      { settings: shopSettings(printer.host), sale: SALE },
    );

    await page.waitForFunction(() => (window as unknown as { __networkCalls: string[] }).__networkCalls.length === 1);
    expect(await page.evaluate(() => (window as unknown as { __networkCalls: string[] }).__networkCalls.length)).toBe(1);
    expect(printer.jobs).toHaveLength(0);
    await page.evaluate(() => (window as unknown as { __release: () => void }).__release());

    const answers = await page.evaluate(() => (window as unknown as { __answers: Promise<unknown> }).__answers);
    expect(answers).toEqual([
      { success: true, message: 'Receipt sent to network printer (text)' },
      { success: true, message: 'Tiket dapur terkirim ke printer jaringan' },
    ]);
    const [receipt, ticket] = await printer.waitForJobs(2);
    expect(receipt.toString('utf8')).toContain('Toko Morvel');
    expect(receipt.toString('utf8')).toContain('Kopi Susu');
    expect(receipt.toString('utf8')).not.toContain('ORDER DAPUR');
    expect(ticket.toString('utf8')).toContain('ORDER DAPUR');
    expect(ticket.toString('utf8')).toContain('Roti Bakar');
    // Outside text lost its control characters before it reached the printer.
    expect(controlBytes(receipt)).toEqual([]);
    expect(controlBytes(ticket)).toEqual([]);
    expect(receipt.toString('utf8')).toContain('Budip');
    expect(ticket.toString('utf8')).toContain('tanpa@ gula');
    // Each job is exactly what the page handed to the shell.
    const sent = await page.evaluate(() => (window as unknown as { __networkCalls: string[] }).__networkCalls);
    expect([receipt.toString('utf8'), ticket.toString('utf8')]).toEqual(sent);
  });

  test('a receipt with the shop logo: the raster first, then the text', async ({ page, devhost }) => {
    const printer = await networkPrinter();
    await openPrintingPage(page, devhost.url);
    const answer = await page.evaluate(
      async ({ settings, sale }) => {
        // A 100 x 20 logo: black left half on a transparent right half.
        const canvas = document.createElement('canvas');
        canvas.width = 100;
        canvas.height = 20;
        const context = canvas.getContext('2d');
        if (!context) throw new Error('no canvas');
        context.fillStyle = '#000';
        context.fillRect(0, 0, 50, 20);
        const printing = (window as unknown as PrintingWindow).__morvelPrinting;
        printing.publishPrintSettings({ ...settings, printLogo: true, logo: canvas.toDataURL('image/png') } as never);
        return printing.printInvoice(sale as never);
      },
      { settings: shopSettings(printer.host), sale: SALE },
    );
    expect(answer).toEqual({ success: true, message: 'Receipt sent to network printer (base64)' });
    const [job] = await printer.waitForJobs(1);
    const items = decodeEscPos(job);
    expect(items.slice(0, 3).map((item) => item.kind)).toEqual(['align', 'raster', 'align']);
    const raster = items[1];
    if (raster.kind !== 'raster') throw new Error('no raster');
    // 100 pixels wide fits the 256-dot logo width and is cut to a multiple of 8.
    expect([raster.width, raster.height]).toEqual([96, 20]);
    // Drawn at 96 dots, the 50-pixel black half covers 48: six black bytes, then white (transparent is white).
    expect([...raster.rows.subarray(0, 12)]).toEqual([0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0, 0]);
    const text = items.slice(3).map((item) => (item.kind === 'text' ? item.text : '')).join('');
    expect(text).toContain('Jl. Merdeka 1');
    expect(text).toContain('Kopi Susu');
  });

  for (const paperWidth of ['58mm', '80mm'] as const) {
    test(`labels on ${paperWidth} paper are rasterised by the page and read back by zbarimg`, async ({ page, devhost }) => {
      const printer = await networkPrinter();
      await openPrintingPage(page, devhost.url);
      const codes = ['590123412345', '9638507', 'ABC-123', 'SKU-000123'];
      const answers = await page.evaluate(
        async ({ codes, settings }) => {
          const printing = (window as unknown as PrintingWindow).__morvelPrinting;
          printing.publishPrintSettings(settings as never);
          const results = [];
          for (const code of codes) results.push(await printing.printBarcodeDirect(code, 'Kopi & Teh'));
          return results;
        },
        { codes, settings: shopSettings(printer.host, paperWidth) },
      );
      expect(answers).toEqual(codes.map(() => ({ success: true, message: 'Barcode sent to network printer' })));

      const jobs = await printer.waitForJobs(codes.length);
      const rasters = jobs.map((job) => {
        const items = decodeEscPos(job);
        expect(items.at(-1)).toEqual({ kind: 'text', text: '\n\n\n\n\n' });
        const raster = items.find((item) => item.kind === 'raster');
        if (!raster || raster.kind !== 'raster') throw new Error('no raster in a label job');
        expect(raster.width).toBeLessThanOrEqual(paperWidth === '80mm' ? 400 : 384);
        return raster;
      });
      expect(await zbarRead(rasters)).toEqual([['EAN-13:5901234123457'], ['EAN-8:96385074'], ['CODE-128:ABC-123'], ['CODE-128:SKU-000123']]);
    });
  }

  test('an unreachable printer is reported as a failure with the cause', async ({ page, devhost }) => {
    await openPrintingPage(page, devhost.url);
    const nobody = randomLoopbackHost();
    const answers = await page.evaluate(
      async ({ settings, sale }) => {
        const printing = (window as unknown as PrintingWindow).__morvelPrinting;
        printing.publishPrintSettings(settings as never);
        const receipt = await printing.printInvoice(sale as never);
        const label = await printing.printBarcodeDirect('ABC-123');
        const drawer = await printing.openCashDrawer({ interface: 'network', address: settings.printerConfig.address });
        return { receipt, label, drawer };
      },
      { settings: shopSettings(nobody), sale: SALE },
    );
    expect(answers.receipt.success).toBe(false);
    expect(answers.receipt.message).toMatch(/^Connect failed: /);
    expect(answers.label).toEqual({ success: false, message: 'Gagal mencetak barcode' });
    expect(answers.drawer.success).toBe(false);
    expect(answers.drawer.error).toMatch(/^Connect failed: /);
  });

  test('printing switched off sends nothing; the drawer kick is five bytes', async ({ page, devhost }) => {
    const printer = await networkPrinter();
    await openPrintingPage(page, devhost.url);
    const answers = await page.evaluate(
      async ({ settings, sale }) => {
        const printing = (window as unknown as PrintingWindow).__morvelPrinting;
        const off = { ...settings, printerConfig: { ...settings.printerConfig, enabled: false } };
        printing.publishPrintSettings(off as never);
        const receipt = await printing.printInvoice(sale as never);
        const label = await printing.printBarcodeDirect('ABC-123');
        // Then one job that must be the only one the printer ever sees.
        const drawer = await printing.openCashDrawer({ interface: 'network', address: settings.printerConfig.address });
        return { receipt, label, drawer };
      },
      { settings: shopSettings(printer.host), sale: SALE },
    );
    expect(answers.receipt).toEqual({ success: false, message: 'Printing is switched off' });
    expect(answers.label).toEqual({ success: false, message: 'Printer dinonaktifkan' });
    expect(answers.drawer).toEqual({ success: true });
    const [kick] = await printer.waitForJobs(1);
    expect([...kick]).toEqual([0x1b, 0x70, 0x00, 0x19, 0x19]);
    expect(printer.jobs).toHaveLength(1);
  });
});
