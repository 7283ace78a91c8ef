// The print and export entry points the invoices call; the print layer loads on first use.
import type { DocumentAnswer } from '../../printing/pdfDocuments';
import type { PrintResult } from '../../printing/printService';
import { publishPrintSettings } from '../../printing/printRouting';
import type { ReceiptSale } from '../../printing/textReceipt';
import type { ShopSettings, Transaction } from '../../storage/types';

export interface InvoicePrintService {
  printInvoice(sale: ReceiptSale): Promise<PrintResult>;
  printKitchenOrder(sale: ReceiptSale): Promise<PrintResult>;
}

export const loadInvoicePrintService = (): Promise<InvoicePrintService> => import('../../printing/printService');

export const loadInvoicePdf = (): Promise<{ exportInvoicePDF(sale: Transaction): Promise<DocumentAnswer> }> =>
  import('../../printing/pdfDocuments');

/** Whether the bridge of this page offers the PDF export. */
export function bridgeOffersPdf(): boolean {
  const bridge = (window as unknown as { AndroidBridge?: { exportPdf?: unknown } }).AndroidBridge;
  return typeof bridge?.exportPdf === 'function';
}

/** The settings copy the print layer reads. */
export const writeSettingsCopy = (settings: Partial<ShopSettings>): void => publishPrintSettings({ ...settings });

/** The copy the report dialog writes: only what its receipt needs. */
export function reportSettingsCopy(settings: ShopSettings): Partial<ShopSettings> {
  return {
    name: settings.name,
    address: settings.address,
    logo: settings.logo,
    printLogo: settings.printLogo,
    printerConfig: settings.printerConfig,
    locale: settings.locale || 'id',
    currency: settings.currency,
    serviceChargeRate: settings.serviceChargeRate,
    serviceChargeType: settings.serviceChargeType,
  };
}
