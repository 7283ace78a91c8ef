// The print entry points screens load by dynamic import: the receipt, the kitchen ticket and the
// daily summary. Each answers {success, message} and never throws; the cause of a failure that
// the message does not name is in the console.
import type { ShopSettings } from '../storage/types';
import { resolveCatalogSlug } from './catalogSlug';
import { buildDailySummary, type DailySummary } from './dailySummary';
import { buildKitchenTicket, kitchenPrinterConfig, normalizeKitchenConfig } from './kitchenTicket';
import { triggerNetworkPrint } from './nativeBridge';
import { enqueuePrintJob } from './printQueue';
import {
  choosePrintRoute,
  PRINTING_DISABLED_ERROR,
  publishPrintSettings,
  readPrintSettings,
  routePrintJob,
  sendToNativePrinter,
  withLogoRaster,
  type TextJob,
} from './printRouting';
import { buildPlainTextReceipt, type ReceiptSale } from './textReceipt';

// The namespace screens load holds the label print and the byte helpers too.
export { bufferToBase64, combineBuffers, textToEscPosBuffer } from './escposText';
export { printBarcodeDirect } from './labelPrint';

export interface PrintResult {
  success: boolean;
  message: string;
}

const errorText = (error: unknown): string => (error instanceof Error ? error.message : String(error));

/** Runs an entry point so that nothing it does can throw at its caller. */
async function guarded(tag: string, work: () => Promise<PrintResult>): Promise<PrintResult> {
  try {
    return await work();
  } catch (error) {
    console.error(`${tag} Print failed:`, error);
    return { success: false, message: errorText(error) || 'Print failed' };
  }
}

/** The customer's receipt for a completed sale, in the print queue. */
export function printInvoice(sale: ReceiptSale): Promise<PrintResult> {
  return guarded('[THERMAL]', () =>
    enqueuePrintJob(async () => {
      const settings: ShopSettings = await resolveCatalogSlug(readPrintSettings() as ShopSettings);
      publishPrintSettings(settings);
      const loose = settings as ShopSettings & Record<string, unknown>;
      const text = buildPlainTextReceipt(sale, {
        name: settings.name,
        address: settings.address,
        locale: settings.locale || 'id',
        currency: settings.currency,
        catalogEnabled: settings.catalogEnabled,
        catalogSlug: settings.catalogSlug ?? loose.catalog_slug,
        receiptFooterNote: settings.receiptFooterNote ?? loose.receipt_footer_note,
        printLogo: settings.printLogo,
        logo: settings.logo,
        paymentMethods: settings.paymentMethods,
        printerConfig: settings.printerConfig,
      });
      const config = settings.printerConfig;
      // The bridge route puts the logo in front itself on the USB (Windows printer) path.
      const job: TextJob = config?.interface === 'usb' ? { type: 'text', data: text } : await withLogoRaster(text, settings, config);
      const outcome = await routePrintJob(text, job, config, settings);
      if (outcome.route === 'network') {
        return outcome.success
          ? { success: true, message: `Receipt sent to network printer (${outcome.type})` }
          : { success: false, message: outcome.error ?? 'Network print failed' };
      }
      if (outcome.route === 'disabled') return { success: false, message: PRINTING_DISABLED_ERROR };
      return outcome.success
        ? { success: true, message: `Receipt sent to native printer (${outcome.type})` }
        : { success: false, message: 'Print job cancelled or failed' };
    }),
  );
}

/** The kitchen ticket of a sale, in the print queue, on the kitchen's printer. */
export function printKitchenOrder(sale: ReceiptSale): Promise<PrintResult> {
  return guarded('[KITCHEN]', () =>
    enqueuePrintJob(async () => {
      const settings = readPrintSettings();
      const id = (settings.locale || 'id') === 'id';
      const kitchen = normalizeKitchenConfig(settings.kitchenPrintConfig);
      if (!kitchen.enabled) {
        return { success: false, message: id ? 'Kitchen print dinonaktifkan' : 'Kitchen print is disabled' };
      }
      const config = kitchenPrinterConfig(settings.printerConfig, kitchen) ?? undefined;
      const ticket = buildKitchenTicket(sale, {
        name: settings.name,
        locale: settings.locale || 'id',
        printerConfig: config,
        kitchenPrintConfig: kitchen,
      });
      // No logo on tickets.
      const outcome = await routePrintJob(ticket, { type: 'text', data: ticket }, config, { ...settings, printLogo: false }, '[KITCHEN]');
      if (outcome.route === 'network') {
        if (outcome.success) {
          return { success: true, message: id ? 'Tiket dapur terkirim ke printer jaringan' : 'Kitchen ticket sent to network printer' };
        }
        console.error('[KITCHEN] Network print failed:', outcome.error);
      } else if (outcome.success) {
        return { success: true, message: id ? 'Tiket dapur terkirim' : 'Kitchen ticket sent' };
      } else if (outcome.error) {
        console.error('[KITCHEN] Print failed:', outcome.error);
      }
      return { success: false, message: id ? 'Print tiket dapur gagal' : 'Kitchen print failed' };
    }),
  );
}

/** The daily summary on the receipt printer; not queued. */
export function printDailyReport(summary: Partial<DailySummary>): Promise<PrintResult> {
  return guarded('[THERMAL]', async () => {
    const settings = readPrintSettings();
    const text = buildDailySummary(summary, settings);
    const config = settings.printerConfig;
    const job = await withLogoRaster(text, settings, config);
    const route = choosePrintRoute(config);
    if (route === 'disabled') return { success: false, message: PRINTING_DISABLED_ERROR };
    if (route === 'network' && config?.address) {
      try {
        const answer = await triggerNetworkPrint({ address: config.address.trim(), data: job.data, type: job.type });
        return answer.success
          ? { success: true, message: `Daily report sent to network printer (${job.type})` }
          : { success: false, message: answer.error || 'Failed to connect to network printer' };
      } catch (error) {
        console.error('[THERMAL] Network print failed:', error);
        return { success: false, message: 'Failed to connect to network printer' };
      }
    }
    const printed = await sendToNativePrinter(text, job.data, job.type, config, settings);
    return printed
      ? { success: true, message: `Daily report sent to native printer (${job.type})` }
      : { success: false, message: 'Print job cancelled or failed' };
  });
}
