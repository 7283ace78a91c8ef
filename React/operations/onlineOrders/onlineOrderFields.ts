// Reading online orders: effective status, customer matching, the note's parts, placeholder
// products for items the catalogue no longer holds, and the delivery-mode label.
import { firstRemoteText, remoteNumber, remoteRecords, remoteText } from '../../core/remote/remoteFields';
import type { BaseProduct, Customer, OnlineOrder, OnlineOrderStatus, Transaction } from '../../storage/types';

/** An order item read with the types the screens need; a field of the wrong type is absent. */
export interface OrderItemFields {
  productId: string;
  /** null when the service sent no text: it then names no variant, not the empty one. */
  variantLabel: string | null;
  /** null when the service sent none (or no number). */
  qty: number | null;
  price: number | null;
  name: string;
  productName: string;
}

/** The order's items: only the entries that are objects, each field read as its type. */
export function readOrderItems(order: OnlineOrder): OrderItemFields[] {
  return remoteRecords(order.items).map((item) => ({
    productId: remoteText(item.productId),
    variantLabel: typeof item.variantLabel === 'string' || typeof item.variantLabel === 'number' ? remoteText(item.variantLabel) : null,
    qty: remoteNumber(item.qty),
    price: remoteNumber(item.price),
    name: remoteText(item.name),
    productName: remoteText(item.productName),
  }));
}

/** The text fields of an order the screens show, each empty when missing or not a text. */
export const orderCustomerName = (order: OnlineOrder): string => remoteText(order.customer_name);
export const orderIdentifierValue = (order: OnlineOrder): string => remoteText(order.identifier_value);
export const orderIdentifierType = (order: OnlineOrder): 'phone' | 'email' | string => remoteText(order.identifier_type);
export const orderAddress = (order: OnlineOrder): string => remoteText(order.customer_address);
export const orderDeliveryMode = (order: OnlineOrder): string => remoteText(order.delivery_mode);

/** The local override when set, else the service's status. */
export function getEffectiveOrderStatus(order: OnlineOrder): string {
  return firstRemoteText(order.localStatusOverride, order.status) || 'pending';
}

/** As shown: an order already taken into a sale counts as processed whatever it says. */
export function shownOrderStatus(order: OnlineOrder, soldRefs: ReadonlySet<string>): OnlineOrderStatus | string {
  return soldRefs.has(String(order.order_ref)) ? 'processed' : getEffectiveOrderStatus(order);
}

export const soldOrderRefs = (transactions: readonly Transaction[]): Set<string> =>
  new Set(transactions.map((sale) => sale.onlineOrderRef).filter((ref): ref is string => !!ref).map(String));

const digitsOf = (text: unknown): string => String(text ?? '').replace(/\D/g, '');

/** The first customer the order's phone (last 8 digits) or e-mail names, else null. */
export function matchOnlineOrderCustomer(order: OnlineOrder, customers: readonly Customer[]): Customer | null {
  const value = orderIdentifierValue(order).toLowerCase().trim();
  if (!value) return null;
  if (orderIdentifierType(order) === 'phone') {
    const digits = digitsOf(value);
    if (digits.length < 8) return null;
    return (
      customers.find((customer) => {
        const own = digitsOf(customer.phone);
        return own.length >= 8 && (own.endsWith(digits.slice(-8)) || digits.endsWith(own.slice(-8)));
      }) ?? null
    );
  }
  return customers.find((customer) => String(customer.email ?? '').toLowerCase() === value) ?? null;
}

const DROPPED_NOTE_PREFIXES = ['alamat:', 'koordinat:', 'pengiriman:', 'address:', 'delivery:'];

/** The customer's own note and the location label ("Lokasi:" line) out of an order's note. */
export function parseOnlineOrderNote(note: unknown): { customerNote: string; locationLabel: string } {
  const text = remoteText(note).trim();
  if (!text) return { customerNote: '', locationLabel: '' };
  let locationLabel = '';
  const kept: string[] = [];
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim();
    if (!line) continue;
    const lower = line.toLowerCase();
    if (lower.startsWith('lokasi:')) {
      locationLabel = line.slice(line.indexOf(':') + 1).trim();
      continue;
    }
    if (DROPPED_NOTE_PREFIXES.some((prefix) => lower.startsWith(prefix))) continue;
    kept.push(line);
  }
  return { customerNote: kept.join('\n'), locationLabel };
}

/** A stand-in product for an item whose product the catalogue here does not hold. */
export function buildPlaceholderProduct(item: OrderItemFields, now = Date.now()): BaseProduct {
  return {
    id: item.productId || `unknown-${now}`,
    name: item.name || item.productName || 'Unknown Product',
    category: '',
    description: '',
    isActive: true,
    isFeature: false,
    onlineVisible: true,
    isUnlimited: false,
    hasVariants: false,
    variantGroups: [],
    createdAt: now,
    updatedAt: now,
  };
}

const MODE_LABELS: Record<string, { id: string; en: string }> = {
  pickup: { id: 'Ambil Sendiri', en: 'Pickup' },
  internal: { id: 'Kurir Toko', en: 'Internal Courier' },
  morvel_go: { id: 'Morvel Delivery', en: 'Morvel Delivery' },
  both: { id: 'Kurir Toko / Morvel Delivery', en: 'Internal / Morvel Delivery' },
};

export function formatOnlineDeliveryMode(mode: unknown, locale: string): string {
  const text = remoteText(mode);
  const label = MODE_LABELS[text.toLowerCase()];
  if (label) return locale === 'en' ? label.en : label.id;
  return text || '-';
}

/** A finite number out of a coordinate field, else null. */
export const coordinate = (value: unknown): number | null => remoteNumber(value);
