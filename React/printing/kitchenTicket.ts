// The kitchen ticket: what to prepare for a sale, without prices, and the printer it goes to.
import { translate } from '../i18n/translate';
import type { KitchenPrintConfig, PrinterConfig } from '../storage/types';
import {
  centred,
  columnsFor,
  customerPrefix,
  isSet,
  orderTypeLabel,
  printable,
  printedDateTime,
  printLocale,
  queueLabel,
  separator,
} from './receiptLayout';
import { KITCHEN_PRINT_DEFAULTS } from '../core/state/initialState';
import type { PrinterTarget } from './printRouting';
import { isAdjustmentLine } from './receiptLines';
import type { ReceiptSale } from './textReceipt';

/** The kitchen configuration a shop starts with: the one settings normalising fills in. */
export const DEFAULT_KITCHEN_CONFIG: Readonly<KitchenPrintConfig> = KITCHEN_PRINT_DEFAULTS;

/** The stored kitchen configuration with every field in its normal form. */
export function normalizeKitchenConfig(raw: unknown): KitchenPrintConfig {
  const c = (typeof raw === 'object' && raw !== null ? raw : {}) as Partial<Record<keyof KitchenPrintConfig, unknown>>;
  const text = (value: unknown): string => (typeof value === 'string' ? value.trim() : '');
  return {
    enabled: c.enabled === true,
    autoPrint: c.autoPrint !== false,
    ticketTitle: text(c.ticketTitle),
    useSeparatePrinter: c.useSeparatePrinter === true,
    printerInterface: c.printerInterface === 'network' || c.printerInterface === 'usb' ? c.printerInterface : 'bluetooth',
    printerAddress: text(c.printerAddress),
    paperWidth: c.paperWidth === '80mm' ? '80mm' : '58mm',
  };
}

/**
 * The printer a ticket prints on: the kitchen's own when it has one, else the receipt printer
 * with the kitchen's paper. A separate USB kitchen printer is a Windows printer of its own,
 * chosen by name in `printerAddress`, so its tickets go to that printer's queue.
 */
export function kitchenPrinterConfig(
  receipt: Partial<PrinterConfig> | null | undefined,
  kitchen: KitchenPrintConfig,
): PrinterTarget | null {
  if (kitchen.useSeparatePrinter && kitchen.printerAddress !== '') {
    const target: PrinterTarget = {
      enabled: true,
      interface: kitchen.printerInterface,
      address: kitchen.printerAddress,
      paperWidth: kitchen.paperWidth,
      autoPrint: true,
      name: (receipt as PrinterTarget | null | undefined)?.name || 'Kitchen Printer',
    };
    if (kitchen.printerInterface === 'usb') target.desktopPrinterName = kitchen.printerAddress;
    else if (receipt?.desktopPrinterName) target.desktopPrinterName = receipt.desktopPrinterName;
    return target;
  }
  if (!receipt) return null;
  return { ...receipt, paperWidth: kitchen.paperWidth };
}

/** The text cut into lines of the column width: the first after `indent`, the rest two blanks further in. */
export function wrapKitchenLine(text: string, width: number, indent = ''): string[] {
  let rest = text.trim();
  if (rest === '') return [];
  const firstSize = Math.max(8, width - indent.length);
  const lines = [indent + rest.slice(0, firstSize)];
  rest = rest.slice(firstSize).replace(/^\s+/, '');
  const nextIndent = `${indent}  `;
  const nextSize = Math.max(8, width - nextIndent.length);
  while (rest !== '') {
    lines.push(nextIndent + rest.slice(0, nextSize));
    rest = rest.slice(nextSize).replace(/^\s+/, '');
  }
  return lines;
}

export interface KitchenTicketOptions {
  name?: string;
  locale?: string;
  printerConfig?: Partial<PrinterConfig> | null;
  kitchenPrintConfig?: Partial<KitchenPrintConfig> | null;
}

export function buildKitchenTicket(sale: ReceiptSale, options: KitchenTicketOptions = {}): string {
  const locale = printLocale(options.locale);
  const t = (section: string, key: string): string => translate(section, key, locale);
  const W = columnsFor(options.printerConfig?.paperWidth);
  const kitchen = normalizeKitchenConfig(options.kitchenPrintConfig);
  const out: string[] = [];
  const line = (text = ''): void => {
    out.push(text);
  };

  if (isSet(options.name)) line(centred(printable(options.name), W));
  const title = printable(kitchen.ticketTitle).trim() || (locale === 'id' ? 'ORDER DAPUR' : 'KITCHEN ORDER');
  line(centred(title, W));
  line(separator(W));
  line(`${t('report', 'orderId')} : ${printable(sale.orderNumber || sale.id)}`);
  const orderType = orderTypeLabel(sale.orderType, locale);
  if (orderType) line(`${t('dining', 'orderType')} : ${orderType}`);
  const queue = queueLabel(sale.queueNumber);
  if (queue) line(`${t('dining', 'queueNumber')} : ${queue}`);
  if (isSet(sale.tableNumber)) line(`${t('dining', 'tableNumber')} : ${printable(sale.tableNumber)}`);
  if (isSet(sale.customerName)) line(`${customerPrefix(locale)}${printable(sale.customerName)}`);
  if (isSet(sale.onlineOrderRef)) line(`ONLINE REF : #${printable(sale.onlineOrderRef)}`);
  line(`${t('report', 'cashier')} : ${isSet(sale.processedBy) ? printable(sale.processedBy) : '-'}`);
  line(printedDateTime(sale.timestamp, locale));
  line(separator(W));

  for (const item of Array.isArray(sale.items) ? sale.items : []) {
    if (item.sendToKitchen === false || isAdjustmentLine(item)) continue;
    const quantity = Number(item.quantity) || 1;
    const name = printable(item.productName || item.name) || '-';
    for (const l of wrapKitchenLine(`${quantity}x ${name}`, W)) line(l);
    if (isSet(item.variantLabel)) for (const l of wrapKitchenLine(`[${printable(item.variantLabel)}]`, W, '  ')) line(l);
    if (isSet(item.note)) for (const l of wrapKitchenLine(`${t('note', 'typeNote')} ${printable(item.note)}`, W, '  ')) line(l);
  }
  line(separator(W));
  return `${out.join('\n')}\n${'\n'.repeat(4)}`;
}
