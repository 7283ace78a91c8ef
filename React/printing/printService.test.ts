// The print entry points against a stand-in bridge that answers the way the shell's does:
// `print` calls onPrintResult and then fulfils with the answer text; `printNetwork` answers
// through onPrintResult only.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PrinterConfig, ShopSettings } from '../storage/types';
import { cartLine, transaction } from '../test/stateFixtures';
import { CATALOG_SLUG_TIMEOUT_MS, resetCatalogSlugLookup } from './catalogSlug';
import { printDailyReport, printInvoice, printKitchenOrder } from './printService';
import { publishPrintSettings } from './printRouting';

interface PrintCall {
  type: string;
  data: string;
  interface: string;
  address?: string;
}

interface Stand {
  prints: PrintCall[];
  network: { address: string; data: string; type: string }[];
  printAnswer: { success: boolean; error?: string };
  networkAnswer: { success: boolean; error?: string } | 'reject';
  order: string[];
}

let stand: Stand;

type ResultWindow = Window & { onPrintResult?: (result: unknown) => void; AndroidBridge?: unknown };

function installBridge(): void {
  stand = { prints: [], network: [], printAnswer: { success: true }, networkAnswer: { success: true }, order: [] };
  const page = window as ResultWindow;
  page.AndroidBridge = {
    print: async (json: string) => {
      const payload = JSON.parse(json) as PrintCall;
      stand.prints.push(payload);
      stand.order.push(`start:${payload.data.includes('ORDER DAPUR') ? 'kitchen' : 'receipt'}`);
      await new Promise((resolve) => setTimeout(resolve, 5));
      stand.order.push(`end:${payload.data.includes('ORDER DAPUR') ? 'kitchen' : 'receipt'}`);
      page.onPrintResult?.(stand.printAnswer);
      return JSON.stringify(stand.printAnswer);
    },
    printNetwork: (json: string) => {
      const job = JSON.parse(json) as Stand['network'][number];
      stand.network.push(job);
      if (stand.networkAnswer === 'reject') return Promise.reject(new Error('print_network refused'));
      const answer = stand.networkAnswer;
      setTimeout(() => page.onPrintResult?.(answer), 1);
      return Promise.resolve();
    },
  };
}

const usbReceipt: PrinterConfig = { enabled: true, interface: 'usb', paperWidth: '58mm', address: 'old-bt-address', desktopPrinterName: 'Receipt-Printer', autoPrint: true };
const networkReceipt: PrinterConfig = { enabled: true, interface: 'network', paperWidth: '80mm', address: '192.168.1.50', autoPrint: true };

const sale = transaction('s1', {
  orderNumber: 'ORD-1',
  items: [cartLine('k', { productName: 'Kopi', price: 15_000, activePrice: 15_000, quantity: 2 })],
  total: 30_000,
  tenderedAmount: 30_000,
});

function settings(overrides: Partial<ShopSettings>): void {
  publishPrintSettings({ name: 'Kedai', locale: 'id', currency: 'IDR', ...overrides });
}

beforeEach(() => {
  installBridge();
  resetCatalogSlugLookup();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(() => {
  const page = window as ResultWindow & { __SHOP_SETTINGS__?: unknown };
  delete page.AndroidBridge;
  delete page.__SHOP_SETTINGS__;
  delete page.onPrintResult;
});

describe('printInvoice', () => {
  it('a USB printer gets the receipt text by its Windows printer name', async () => {
    settings({ printerConfig: usbReceipt });
    expect(await printInvoice(sale)).toEqual({ success: true, message: 'Receipt sent to native printer (text)' });
    expect(stand.prints).toHaveLength(1);
    expect(stand.prints[0]).toMatchObject({ type: 'text', interface: 'usb', address: 'Receipt-Printer' });
    expect(stand.prints[0].data).toContain(`2 x Rp 15.000${' '.repeat(10)}Rp 30.000`);
  });

  it('a refused job answers the failure text', async () => {
    settings({ printerConfig: usbReceipt });
    stand.printAnswer = { success: false, error: 'Printer "Receipt-Printer" not found' };
    expect(await printInvoice(sale)).toEqual({ success: false, message: 'Print job cancelled or failed' });
  });

  it('a network printer gets the receipt by raw TCP; the bridge print is not used', async () => {
    settings({ printerConfig: networkReceipt });
    expect(await printInvoice(sale)).toEqual({ success: true, message: 'Receipt sent to network printer (text)' });
    expect(stand.network).toEqual([expect.objectContaining({ address: '192.168.1.50', type: 'text' })]);
    expect(stand.network[0].data).toContain('Rp 30.000');
    expect(stand.prints).toHaveLength(0);
  });

  it('a network printer that cannot be reached is a failure, with the shell\'s reason', async () => {
    settings({ printerConfig: networkReceipt });
    stand.networkAnswer = { success: false, error: 'Connect failed: timed out' };
    expect(await printInvoice(sale)).toEqual({ success: false, message: 'Connect failed: timed out' });
  });

  it('writes the settings copy back with a slug found in the settings', async () => {
    settings({ printerConfig: usbReceipt, catalogSlug: 'https://shop.morvel.id/kedai-a' });
    await printInvoice(sale);
    expect((window as unknown as { __SHOP_SETTINGS__: ShopSettings }).__SHOP_SETTINGS__.catalogSlug).toBe('kedai-a');
    expect(stand.prints[0].data).toContain('shop.morvel.id/kedai-a');
  });

  it('a merchant service that never answers holds nothing back: after the time-out the receipt prints without the link, and the ticket behind it follows', async () => {
    vi.useFakeTimers();
    const fetchMock = vi.fn(() => new Promise<Response>(() => undefined));
    vi.stubGlobal('fetch', fetchMock);
    try {
      settings({ printerConfig: usbReceipt, cloudEmail: 'owner@kedai.id', deviceId: 'WIN-1', kitchenPrintConfig: { enabled: true } as ShopSettings['kitchenPrintConfig'] });
      const receipt = printInvoice(sale);
      const ticket = printKitchenOrder(sale);
      await vi.advanceTimersByTimeAsync(CATALOG_SLUG_TIMEOUT_MS + 100);
      expect(await receipt).toEqual({ success: true, message: 'Receipt sent to native printer (text)' });
      expect(await ticket).toMatchObject({ success: true });
      expect(fetchMock).toHaveBeenCalledTimes(1);
      expect(stand.order).toEqual(['start:receipt', 'end:receipt', 'start:kitchen', 'end:kitchen']);
      expect(stand.prints[0].data).toContain('Powered by Morvel POS');
    } finally {
      vi.unstubAllGlobals();
      vi.useRealTimers();
    }
  });

  it('never throws: a bridge that throws inside print answers a failure', async () => {
    settings({ printerConfig: usbReceipt });
    (window as ResultWindow).AndroidBridge = {
      print: () => {
        throw new Error('boom');
      },
    };
    const answer = await printInvoice(sale);
    expect(answer.success).toBe(false);
  });
});

describe('printKitchenOrder', () => {
  it('switched off: refused before anything prints', async () => {
    settings({ printerConfig: usbReceipt, kitchenPrintConfig: { ...offKitchen() } });
    expect(await printKitchenOrder(sale)).toEqual({ success: false, message: 'Kitchen print dinonaktifkan' });
    settings({ locale: 'en', printerConfig: usbReceipt });
    expect(await printKitchenOrder(sale)).toEqual({ success: false, message: 'Kitchen print is disabled' });
    expect(stand.prints).toHaveLength(0);
  });

  it('a separate USB kitchen printer prints on its own Windows printer, without the logo', async () => {
    settings({
      printerConfig: usbReceipt,
      printLogo: true,
      logo: 'data:image/png;base64,iVBORw0KGgo=',
      kitchenPrintConfig: { ...offKitchen(), enabled: true, useSeparatePrinter: true, printerInterface: 'usb', printerAddress: 'Kitchen-Printer' },
    });
    expect(await printKitchenOrder(sale)).toEqual({ success: true, message: 'Tiket dapur terkirim' });
    expect(stand.prints[0]).toMatchObject({ type: 'text', interface: 'usb', address: 'Kitchen-Printer' });
    expect(stand.prints[0].data).toContain('2x Kopi');
    expect(stand.prints[0].data).not.toContain('Rp');
  });

  it('a separate network kitchen printer: the network answer text', async () => {
    settings({
      printerConfig: usbReceipt,
      kitchenPrintConfig: { ...offKitchen(), enabled: true, useSeparatePrinter: true, printerInterface: 'network', printerAddress: '10.0.0.9' },
    });
    expect(await printKitchenOrder(sale)).toEqual({ success: true, message: 'Tiket dapur terkirim ke printer jaringan' });
    expect(stand.network[0].address).toBe('10.0.0.9');
  });

  it.each<[string, 'printInvoice' | 'printKitchenOrder', string]>([
    ['the receipt', 'printInvoice', '[THERMAL] Network print failed:'],
    ['the kitchen ticket', 'printKitchenOrder', '[KITCHEN] Network print failed:'],
  ])('a bridge without network printing: %s is logged under its own tag, then the bridge prints', async (_name, entry, logged) => {
    settings({ printerConfig: networkReceipt, kitchenPrintConfig: { ...offKitchen(), enabled: true } });
    delete (window as unknown as { AndroidBridge: Record<string, unknown> }).AndroidBridge.printNetwork;
    const answer = await (entry === 'printInvoice' ? printInvoice(sale) : printKitchenOrder(sale));
    expect(answer.success).toBe(true);
    expect(stand.prints).toHaveLength(1);
    const errors = vi.mocked(console.error).mock.calls.map((call) => String(call[0]));
    expect(errors).toContain(logged);
  });

  it('a failed ticket answers the kitchen failure text', async () => {
    settings({ locale: 'en', printerConfig: usbReceipt, kitchenPrintConfig: { ...offKitchen(), enabled: true } });
    stand.printAnswer = { success: false };
    expect(await printKitchenOrder(sale)).toEqual({ success: false, message: 'Kitchen print failed' });
  });

  it('a receipt and a ticket started together never overlap, even when the receipt fails', async () => {
    settings({ printerConfig: usbReceipt, kitchenPrintConfig: { ...offKitchen(), enabled: true } });
    stand.printAnswer = { success: false };
    const [receipt, ticket] = await Promise.all([printInvoice(sale), printKitchenOrder(sale)]);
    expect(receipt.success).toBe(false);
    expect(ticket.success).toBe(false);
    expect(stand.order).toEqual(['start:receipt', 'end:receipt', 'start:kitchen', 'end:kitchen']);
  });
});

describe('printDailyReport', () => {
  const summary = { dateLabel: 'Hari Ini', totalRevenue: 100_000, totalTransactions: 3, paymentBreakdown: { cash: 100_000 } };

  it('the bridge route', async () => {
    settings({ printerConfig: usbReceipt });
    expect(await printDailyReport(summary)).toEqual({ success: true, message: 'Daily report sent to native printer (text)' });
    expect(stand.prints[0].data).toContain('LAPORAN PENJUALAN');
  });

  it('a bridge without network printing answers the connect failure, with no fallback', async () => {
    settings({ printerConfig: networkReceipt });
    delete (window as unknown as { AndroidBridge: Record<string, unknown> }).AndroidBridge.printNetwork;
    expect(await printDailyReport(summary)).toEqual({ success: false, message: 'Failed to connect to network printer' });
    expect(stand.prints).toHaveLength(0);
  });

  it('a refused network call answers the shell\'s reason', async () => {
    settings({ printerConfig: networkReceipt });
    stand.networkAnswer = 'reject';
    expect(await printDailyReport(summary)).toEqual({ success: false, message: 'print_network refused' });
  });

  it('the network route', async () => {
    settings({ printerConfig: networkReceipt });
    expect(await printDailyReport(summary)).toEqual({ success: true, message: 'Daily report sent to network printer (text)' });
  });
});

function offKitchen() {
  return { enabled: false, autoPrint: true, ticketTitle: '', useSeparatePrinter: false, printerInterface: 'bluetooth' as const, printerAddress: '', paperWidth: '58mm' as const };
}
