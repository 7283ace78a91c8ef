// Printing from the success dialog: `printSale`, the one print routine, and the automatic print
// once per completed sale.
import { useCallback, useEffect, useRef, useState } from 'react';
import { publishPrintSettings } from '../../printing/printRouting';
import type { ReceiptSale } from '../../printing/textReceipt';
import type { ShopSettings, Transaction } from '../../storage/types';
import { checkoutText } from './checkoutTexts';

export interface PrintAnswer {
  success: boolean;
  message: string;
}

/** The two entry points of the print service the success dialog uses. */
export interface SalePrintService {
  printInvoice(sale: ReceiptSale): Promise<PrintAnswer>;
  printKitchenOrder(sale: ReceiptSale): Promise<PrintAnswer>;
}

export type LoadPrintService = () => Promise<SalePrintService>;

/** The print layer is loaded when the first print is asked for, as the other screens do. */
export const loadPrintService: LoadPrintService = () => import('../../printing/printService');

export interface PrintSaleOptions {
  printReceipt?: boolean;
  printKitchen?: boolean;
  closeAfterSuccess?: boolean;
}

export interface PrintSwitches {
  /** `printerConfig.autoPrint` is exactly true. */
  receiptAuto: boolean;
  /** `kitchenPrintConfig.enabled` is exactly true. */
  kitchenEnabled: boolean;
  /** Kitchen printing is on and its `autoPrint` is not false. */
  kitchenAuto: boolean;
}

export function printSwitches(settings: Pick<ShopSettings, 'printerConfig' | 'kitchenPrintConfig'>): PrintSwitches {
  const kitchenEnabled = settings.kitchenPrintConfig?.enabled === true;
  return {
    receiptAuto: settings.printerConfig?.autoPrint === true,
    kitchenEnabled,
    kitchenAuto: kitchenEnabled && settings.kitchenPrintConfig?.autoPrint !== false,
  };
}

export type Notify = (message: string, type: 'info' | 'success' | 'warning' | 'error') => void;

export interface SalePrintingInputs {
  /** The success dialog is showing. */
  isOpen: boolean;
  sale: Transaction | null;
  settings: ShopSettings;
  locale: string;
  notify: Notify;
  /** Closes the payment and success dialogs. */
  closeDialogs: () => void;
  loadService?: LoadPrintService;
}

export interface SalePrinting {
  printSale(options?: PrintSaleOptions): Promise<boolean>;
  isPrinting: boolean;
  isKitchenPrinting: boolean;
  /** The automatic receipt print failed: the print button comes back. */
  autoPrintFailed: boolean;
  switches: PrintSwitches;
}

export function useSalePrinting({ isOpen, sale, settings, locale, notify, closeDialogs, loadService = loadPrintService }: SalePrintingInputs): SalePrinting {
  const [isPrinting, setPrinting] = useState(false);
  const [isKitchenPrinting, setKitchenPrinting] = useState(false);
  const [autoPrintFailed, setAutoPrintFailed] = useState(false);
  // The marks as refs too: two presses inside one render must still start one print.
  const receiptBusy = useRef(false);
  const kitchenBusy = useRef(false);
  const autoPrintedId = useRef<string | null>(null);
  const latest = useRef({ sale, settings, locale, notify, closeDialogs, loadService });
  latest.current = { sale, settings, locale, notify, closeDialogs, loadService };
  const switches = printSwitches(settings);

  const printSale = useCallback(async ({ printReceipt = true, printKitchen = false, closeAfterSuccess = false }: PrintSaleOptions = {}) => {
    const now = latest.current;
    const current = now.sale;
    if (!current) return false;
    if (printReceipt && receiptBusy.current) return false;
    if (!printReceipt && printKitchen && kitchenBusy.current) return false;
    if (printReceipt) {
      receiptBusy.current = true;
      setPrinting(true);
      now.notify(checkoutText('connectingPrinter', now.locale), 'info');
    }
    if (printKitchen) {
      kitchenBusy.current = true;
      setKitchenPrinting(true);
    }
    try {
      publishPrintSettings(now.settings);
      const service = await now.loadService();
      let receiptOk = false;
      if (printReceipt) {
        const answer = await service.printInvoice(current);
        receiptOk = answer.success === true;
        if (!receiptOk) now.notify(answer.message || checkoutText('printFailed', now.locale), 'error');
      }
      let kitchenOk = false;
      if (printKitchen) {
        const answer = await service.printKitchenOrder(current);
        kitchenOk = answer.success === true;
        if (!kitchenOk) now.notify(answer.message || checkoutText('kitchenPrintFailed', now.locale), 'warning');
      }
      const result = printReceipt ? receiptOk : kitchenOk;
      if (closeAfterSuccess && result) now.closeDialogs();
      return result;
    } finally {
      if (printReceipt) {
        receiptBusy.current = false;
        setPrinting(false);
      }
      if (printKitchen) {
        kitchenBusy.current = false;
        setKitchenPrinting(false);
      }
    }
  }, []);

  const { receiptAuto, kitchenAuto } = switches;
  const saleId = sale?.id ?? null;
  useEffect(() => {
    if (!isOpen || saleId === null || autoPrintedId.current === saleId) return;
    if (!receiptAuto && !kitchenAuto) return;
    autoPrintedId.current = saleId;
    const failed = () => {
      if (receiptAuto) setAutoPrintFailed(true);
    };
    printSale({ printReceipt: receiptAuto, printKitchen: kitchenAuto, closeAfterSuccess: receiptAuto }).then(
      (ok) => {
        if (!ok) failed();
      },
      (error: unknown) => {
        console.error('Auto print after payment failed', error);
        failed();
      },
    );
  }, [isOpen, saleId, receiptAuto, kitchenAuto, printSale]);

  // Closing the success dialog (by hand or after the automatic receipt) forgets the sale.
  useEffect(() => {
    if (isOpen) return;
    autoPrintedId.current = null;
    setAutoPrintFailed(false);
  }, [isOpen]);

  return { printSale, isPrinting, isKitchenPrinting, autoPrintFailed, switches };
}
