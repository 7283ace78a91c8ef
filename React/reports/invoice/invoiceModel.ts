// What an invoice shows of a stored sale: its lines and parts (older records hold them as JSON
// text), payment names, the delivery block and the order chips. The full-screen view and the
// report dialog differ in the prices they show; both read through these helpers.
import { MAPS_SEARCH_BASE } from '../../base/config';
import { getDeliveryFee } from '../../base/deliveryFee';
import { isAdjustmentItem, type LooseLine } from '../../core/sale/pricing/lineItems';
import { translate } from '../../i18n/translate';
import { DEFAULT_PAYMENT_METHODS } from '../../storage/defaults';
import type { PaymentMethod, SplitPayment, Transaction } from '../../storage/types';

export type InvoiceLine = LooseLine & { name?: string };

function parsedList(value: unknown): unknown[] | null {
  if (Array.isArray(value)) return value;
  if (typeof value !== 'string') return null;
  try {
    const parsed: unknown = JSON.parse(value);
    return Array.isArray(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

/** The sale's lines, adjustment lines included. */
export function invoiceLines(sale: Pick<Transaction, 'items'>): InvoiceLine[] {
  return (parsedList(sale.items) ?? []) as InvoiceLine[];
}

/** The split parts: a list, or JSON text of a list; else none. */
export function invoiceParts(sale: Pick<Transaction, 'payments'>): SplitPayment[] {
  return (parsedList(sale.payments) ?? []) as SplitPayment[];
}

/** `quantity`, else `qty`, else 1; a zero falls through as well. */
export function invoiceQty(line: InvoiceLine): number {
  return Number(line.quantity) || Number(line.qty) || 1;
}

/** The view's unit: the list price, before tiers and item discounts. */
export function listUnit(line: InvoiceLine): number {
  return Number(line.price ?? 0) || 0;
}

/** The dialog's unit: the price after quantity tiers. */
export function activeUnit(line: InvoiceLine): number {
  return Number(line.activePrice ?? line.price ?? 0) || 0;
}

export const lineName = (line: InvoiceLine): string => String(line.productName || line.name || '');
export const isAdjustmentLine = (line: InvoiceLine): boolean => isAdjustmentItem(line);

/** The view's subtotal: every line, adjustment lines included, at list price. */
export function viewSubtotal(sale: Pick<Transaction, 'items'>): number {
  return invoiceLines(sale).reduce((sum, line) => sum + invoiceQty(line) * listUnit(line), 0);
}

export function methodsOf(methods: readonly PaymentMethod[] | null | undefined): readonly PaymentMethod[] {
  return Array.isArray(methods) && methods.length > 0 ? methods : DEFAULT_PAYMENT_METHODS;
}

/** The settings' method with this id (then the lower-cased id). */
export function findMethod(methods: readonly PaymentMethod[] | null | undefined, id: string, byLowerCase = false): PaymentMethod | undefined {
  const list = methodsOf(methods);
  return list.find((m) => m.id === id) ?? (byLowerCase ? list.find((m) => m.id === id.toLowerCase()) : undefined);
}

/** The name of a single (not split) payment: the method, else the dictionary, else the value. */
export function singleMethodName(methods: readonly PaymentMethod[] | null | undefined, value: string | null | undefined, locale: string): string {
  const stored = String(value ?? '');
  const found = findMethod(methods, stored) ?? findMethod(methods, stored.toLowerCase());
  if (found) return found.name;
  return translate('payment', stored.toLowerCase() || 'cash', locale) || stored;
}

/** "#007" style queue numbers. */
export const queueText = (queue: number | string): string => String(queue).padStart(3, '0');

const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

export function coordinatesOf(sale: Pick<Transaction, 'onlineCustomerLat' | 'onlineCustomerLng'>): { lat: number; lng: number } | null {
  return isNumber(sale.onlineCustomerLat) && isNumber(sale.onlineCustomerLng) ? { lat: sale.onlineCustomerLat, lng: sale.onlineCustomerLng } : null;
}

export const coordinatesText = ({ lat, lng }: { lat: number; lng: number }): string => `${lat.toFixed(6)}, ${lng.toFixed(6)}`;

export const mapsUrl = ({ lat, lng }: { lat: number; lng: number }): string =>
  `${MAPS_SEARCH_BASE}/?api=1&query=${encodeURIComponent(`${lat},${lng}`)}`;

const isOnline = (sale: Transaction): boolean => sale.source === 'online' || Boolean(sale.onlineOrderRef);

/** Whether the sale has a delivery block. */
export function hasDeliveryBlock(sale: Transaction): boolean {
  return (
    isOnline(sale) ||
    Boolean(sale.onlineDeliveryMode || sale.onlineCustomerAddress || sale.onlineCustomerNote) ||
    sale.orderType === 'delivery' ||
    getDeliveryFee(sale) > 0
  );
}

export function deliveryTitle(sale: Transaction, locale: string): string {
  const en = locale === 'en';
  if (isOnline(sale)) return en ? 'Online Delivery Information' : 'Informasi Pengiriman Online';
  return en ? 'Delivery Information' : 'Informasi Pengantaran';
}

/** The invoice view's own label of a delivery mode (lower-cased, not trimmed). */
export function getInvoiceDeliveryModeLabel(mode: string | null | undefined, locale: string): string {
  const text = String(mode ?? '');
  const m = text.toLowerCase();
  const en = locale === 'en';
  if (m.includes('pickup') || m.includes('ambil')) return en ? 'Pickup' : 'Ambil Sendiri';
  if (m.includes('internal') || m.includes('kurir') || m.includes('courier')) return en ? 'Store Courier' : 'Kurir Toko';
  if (m.includes('morvel')) return 'Morvel Delivery';
  if (m.includes('both')) return en ? 'Internal / Morvel Delivery' : 'Kurir Toko / Morvel Delivery';
  return text || '-';
}

/** The customer's name on the invoice: the sale's, else the record's, else "Guest". */
export function invoiceCustomerName(sale: Transaction, customers: readonly { id: string; name: string }[], locale: string): string {
  if (sale.customerName) return sale.customerName;
  const record = sale.customerId ? customers.find((c) => c.id === sale.customerId) : undefined;
  return record?.name || translate('history', 'guest', locale);
}
