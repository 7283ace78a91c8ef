// The customer's receipt as plain text for a thermal roll printer. The same text is printed,
// previewed by the invoice view and shared by WhatsApp or e-mail.
import { DEFAULT_PAYMENT_METHODS } from '../storage/defaults';
import { getDeliveryFee } from '../base/deliveryFee';
import { normalizePaymentMethodName } from '../core/paymentMethods';
import { translate } from '../i18n/translate';
import type { CartLine, PaymentMethod, PrinterConfig, Transaction } from '../storage/types';
import { catalogAddressLine, findCatalogSlug } from './catalogSlug';
import {
  amountLine,
  centred,
  columnsFor,
  customerPrefix,
  deliveryModeLabel,
  isSet,
  localeTag,
  orderTypeLabel,
  printable,
  printedDateTime,
  printLocale,
  queueLabel,
  separator,
  twoColumns,
} from './receiptLayout';
import { logoPrints } from './printRouting';
import { chargedLine } from './receiptLines';

export { amountLine, twoColumns } from './receiptLayout';

/** What the caller takes from the shop settings for a receipt. */
export interface ReceiptOptions {
  name?: string;
  address?: string;
  locale?: string;
  currency?: string;
  printLogo?: boolean;
  logo?: string;
  paymentMethods?: readonly PaymentMethod[];
  printerConfig?: Partial<PrinterConfig> | null;
  catalogSlug?: unknown;
  catalogEnabled?: boolean;
  receiptFooterNote?: unknown;
  receipt_footer_note?: unknown;
  printFooterNote?: unknown;
  print_footer_note?: unknown;
}

/** A sale as receipts read it: stored records may lack fields or carry older keys. */
export type ReceiptSale = Partial<Transaction> & {
  items?: Partial<CartLine & { name: string }>[];
  delivery_fee?: unknown;
  onlineOrderContext?: { deliveryFee?: unknown; delivery_fee?: unknown } | null;
};

const MONEY_PREFIX: Readonly<Record<string, string>> = {
  IDR: 'Rp ',
  USD: '$',
  EUR: '€',
  MYR: 'RM ',
  SGD: 'S$',
  JPY: '¥',
  CNY: '¥',
  THB: '฿',
};

// Building a number format is far slower than using one; a receipt formats every amount twice.
const numberFormats = new Map<string, Intl.NumberFormat>();
function moneyNumberFormat(tag: string): Intl.NumberFormat {
  let format = numberFormats.get(tag);
  if (!format) {
    format = new Intl.NumberFormat(tag, { minimumFractionDigits: 0, maximumFractionDigits: 3 });
    numberFormats.set(tag, format);
  }
  return format;
}

/** The amount in the locale's digit grouping (at most three decimals) after the currency's prefix. */
export function formatReceiptMoney(amount: number, tag: string, currency?: string | null): string {
  const value = Number.isFinite(amount) ? amount : 0;
  const number = moneyNumberFormat(tag).format(value);
  if (!currency) return number;
  const prefix = MONEY_PREFIX[currency];
  return prefix !== undefined ? `${prefix}${number}` : `${currency} ${number}`;
}

/** Word wrap to `width` columns; words longer than a line are cut. Never answers an empty list. */
export function wrapReceiptText(text: string, width: number): string[] {
  const size = Math.max(1, Math.floor(width));
  const words = text.split(/\s+/).filter((word) => word !== '');
  if (words.length === 0) return [''];
  const lines: string[] = [];
  let current = '';
  const pieces = (word: string): string[] => {
    const out: string[] = [];
    for (let i = 0; i < word.length; i += size) out.push(word.slice(i, i + size));
    return out;
  };
  for (const word of words) {
    if (current === '') {
      if (word.length <= size) current = word;
      else lines.push(...pieces(word));
    } else if (current.length + 1 + word.length <= size) {
      current = `${current} ${word}`;
    } else {
      lines.push(current);
      current = '';
      if (word.length <= size) {
        current = word;
      } else {
        const cut = pieces(word);
        const last = cut[cut.length - 1];
        if (last.length < size) {
          lines.push(...cut.slice(0, -1));
          current = last;
        } else {
          lines.push(...cut);
        }
      }
    }
  }
  if (current !== '') lines.push(current);
  return lines.length > 0 ? lines : [''];
}

/** The shop's footer note: the first present of its keys, as text, CR LF as LF, trimmed; null when empty. */
export function footerNoteOf(options: ReceiptOptions): string | null {
  const keys = ['receiptFooterNote', 'receipt_footer_note', 'printFooterNote', 'print_footer_note'] as const;
  const key = keys.find((k) => options[k] !== undefined && options[k] !== null);
  const raw = key ? options[key] : undefined;
  if (typeof raw !== 'string') return null;
  const note = printable(raw.replace(/\r\n/g, '\n')).trim();
  return note === '' ? null : note;
}

/** Each line of the note wrapped on its own to max(16, W) columns; empty lines stay. */
export function wrapFooterNote(note: string, width: number): string[] {
  const size = Math.max(16, width);
  return note.split('\n').flatMap((line) => {
    const trimmed = line.trim();
    return trimmed === '' ? [''] : wrapReceiptText(trimmed, size);
  });
}

function methodLabel(id: unknown, methods: readonly PaymentMethod[]): string {
  const key = printable(id);
  const method = methods.find((m) => m.id === key);
  return normalizePaymentMethodName(method ? method.name : key);
}

const positive = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value) && value > 0;

export function buildPlainTextReceipt(sale: ReceiptSale, options: ReceiptOptions = {}): string {
  const locale = printLocale(options.locale);
  const t = (section: string, key: string): string => translate(section, key, locale);
  const W = columnsFor(options.printerConfig?.paperWidth);
  const tag = localeTag(locale);
  const M = (amount: number): string => formatReceiptMoney(amount, tag, options.currency);
  const methods = options.paymentMethods && options.paymentMethods.length > 0 ? options.paymentMethods : DEFAULT_PAYMENT_METHODS;
  const out: string[] = [];
  const line = (text = ''): void => {
    out.push(text);
  };

  if (isSet(options.name) && !logoPrints({ printLogo: options.printLogo, logo: options.logo })) {
    line();
    line(centred(printable(options.name), W));
    line();
  }
  for (const part of printable(options.address).split('\n')) {
    const trimmed = part.trim();
    if (trimmed !== '') line(centred(trimmed, W));
  }
  line();
  line(`${t('report', 'orderId')} : ${printable(sale.orderNumber || sale.id)}`);
  const orderType = orderTypeLabel(sale.orderType, locale);
  if (orderType) line(`${t('dining', 'orderType')} : ${orderType}`);
  const queue = queueLabel(sale.queueNumber);
  if (queue) line(`${t('dining', 'queueNumber')} : ${queue}`);
  if (isSet(sale.tableNumber)) line(`${t('dining', 'tableNumber')} : ${printable(sale.tableNumber)}`);
  if (isSet(sale.onlineOrderRef)) line(`ONLINE REF : #${printable(sale.onlineOrderRef)}`);
  const mode = deliveryModeLabel(sale.onlineDeliveryMode, locale);
  if (mode) line(`DELIVERY : ${mode}`);
  if (isSet(sale.customerName)) line(`${customerPrefix(locale)}${printable(sale.customerName)}`);
  const deliveryFee = getDeliveryFee(sale);
  if (deliveryFee > 0) line(`${t('dining', 'deliveryFee').toUpperCase()} : ${M(deliveryFee)}`);
  if (isSet(sale.onlineCustomerAddress)) line(`ADDRESS : ${printable(sale.onlineCustomerAddress)}`);
  if (isSet(sale.onlineCustomerNote)) line(`${locale === 'id' ? 'CATATAN' : 'NOTE'} : ${printable(sale.onlineCustomerNote)}`);
  line(`${t('report', 'cashier')} : ${isSet(sale.processedBy) ? printable(sale.processedBy) : '-'}`);
  line(printedDateTime(sale.timestamp, locale));
  line(separator(W));

  // Each line prints at the unit price actually charged (tier and line discount applied), so
  // the printed line amounts add up to the subtotal and the receipt adds up to its total.
  let subtotal = 0;
  for (const item of Array.isArray(sale.items) ? sale.items : []) {
    const charged = chargedLine(item);
    subtotal += charged.lineTotal;
    // Name, variant and note each print as one line, as written: a longer one runs on at the
    // printer's own line end, and the shown and shared receipt keep the text unchanged.
    line(printable(item.productName || item.name));
    if (isSet(item.variantLabel)) line(`  [${printable(item.variantLabel)}]`);
    if (isSet(item.note)) line(`  ${t('note', 'typeNote')}${printable(item.note)}`);
    if (charged.discountPerUnit > 0) {
      const rate = charged.discountType === 'percentage' ? ` ${Math.min(charged.discountValue, 100)}%` : '';
      line(`  ${t('report', 'discount')}${rate} -${M(charged.discountPerUnit * charged.quantity)}`);
    }
    line(twoColumns(`${charged.quantity} x ${M(charged.unitPrice)}`, M(charged.lineTotal), W));
  }
  line(separator(W));
  line(amountLine(t('report', 'subtotal'), M(subtotal), W));
  if (positive(sale.discount)) line(amountLine(t('report', 'discount'), M(sale.discount), W));
  if (positive(sale.pointsRedeemed)) {
    line(amountLine(`${t('loyalty', 'pointRedeemed')} (${sale.pointsRedeemed} PTS)`, M(sale.pointsDiscount ?? 0), W));
  }
  if (positive(sale.tax)) line(amountLine(t('report', 'tax'), M(sale.tax), W));
  if (positive(sale.serviceCharge)) line(amountLine(t('report', 'serviceCharge'), M(sale.serviceCharge), W));
  if (deliveryFee > 0) line(amountLine(locale === 'id' ? 'Ongkir' : 'Delivery Fee', M(deliveryFee), W));
  line(separator(W));
  const total = typeof sale.total === 'number' ? sale.total : 0;
  line(amountLine(t('report', 'total'), M(total), W));

  const tendered = sale.tenderedAmount ?? total;
  const paid = t('payment', 'paid');
  if (sale.paymentMethod === 'split' && Array.isArray(sale.payments) && sale.payments.length > 0) {
    line(twoColumns(`${paid} (Split)`, M(tendered), W));
    for (const part of sale.payments) line(twoColumns(`  ${methodLabel(part.methodId, methods)}`, M(part.amount ?? 0), W));
  } else {
    line(twoColumns(`${paid} (${methodLabel(sale.paymentMethod, methods)})`, M(tendered), W));
  }
  line(twoColumns(t('payment', 'change'), M(sale.change ?? 0), W));
  if (positive(sale.pointsEarned)) {
    line(separator(W));
    line(`${t('loyalty', 'pointsEarned')} : +${sale.pointsEarned} PTS`);
  }
  line(separator(W));

  const slug = findCatalogSlug(options.catalogSlug);
  if (slug) {
    line(centred('Visit our store at', W));
    line(centred(catalogAddressLine(slug), W));
  } else {
    line(centred(`${t('print', 'poweredBy')} Morvel POS`, W));
    line(centred(`${t('print', 'offlineFirst')} - Cloud Ready`, W));
  }
  const note = footerNoteOf(options);
  if (note) {
    line();
    for (const noteLine of wrapFooterNote(note, W)) line(noteLine === '' ? '' : centred(noteLine, W));
  }
  return `${out.join('\n')}\n${'\n'.repeat(5)}`;
}
