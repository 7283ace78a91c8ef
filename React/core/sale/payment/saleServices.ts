// The later subsystems a completion hands work to. The provider wires the real modules; none of
// them may fail a sale.
import type { BaseProduct, PrinterInterface, ProductSku } from '../../../storage/types';

export interface CashDrawerResult {
  success: boolean;
  error?: string | null;
}

export interface SaleServices {
  /** Sends the catalogue's stock figures after the sale; never awaited. */
  uploadCatalogStockSnapshot(skus: readonly ProductSku[], products: readonly BaseProduct[]): Promise<unknown> | void;
  /** Reports an online order's new status to the merchant service; never awaited. */
  reportOnlineOrderStatus(orderRef: string, status: 'processed'): Promise<unknown> | void;
  /** Kicks the cash drawer through the receipt printer. */
  openCashDrawer(printer: { interface?: PrinterInterface | string; address?: string; desktopPrinterName?: string }): Promise<CashDrawerResult>;
}
