// What a courier is told about a sale: the payload for the courier service, the normalised
// delivery mode and its label for the courier's message.
import { firstRemoteText } from '../remote/remoteFields';
import type { OnlineOrderContext } from '../state/stateTypes';
import type { Transaction } from '../../storage/types';

/** A sale as the dispatch reads it: the stored fields plus the older and context ones. */
export type DispatchSale = Partial<Transaction> & {
  onlineOrderContext?: (OnlineOrderContext & Record<string, unknown>) | null;
  [field: string]: unknown;
};

export interface DeliveryPayloadItem {
  name: string;
  variant: string;
  qty: number;
  price: number;
}

export interface DeliveryPayload {
  order_ref: string;
  customer_name: string;
  identifier_type: string;
  identifier_value: string;
  delivery_mode: string | null;
  customer_address: string;
  customer_lat: number | null;
  customer_lng: number | null;
  location_label: string;
  customer_note: string;
  maps_link: string | null;
  total: number;
  items: DeliveryPayloadItem[];
  delivery_fee?: number;
  assigned_driver_phone?: string;
}

/** The first value present and not blank once trimmed, trimmed; else the empty text. */
export const firstText = (...values: unknown[]): string => firstRemoteText(...values);

/** The first value present, not empty and a finite number; else null. */
export function firstNumber(...values: unknown[]): number | null {
  for (const value of values) {
    if (value === undefined || value === null || value === '' || typeof value === 'boolean') continue;
    const number = Number(value);
    if (Number.isFinite(number)) return number;
  }
  return null;
}

const contextOf = (sale: DispatchSale): Record<string, unknown> => (sale.onlineOrderContext ?? {}) as Record<string, unknown>;

/** The sale's known delivery fee (never below 0), or null when none is known. */
export function knownDeliveryFee(sale: DispatchSale): number | null {
  const context = contextOf(sale);
  const raw = [sale.deliveryFee, sale.delivery_fee, context.deliveryFee, context.delivery_fee].find(
    (value) => value !== undefined && value !== null && value !== '',
  );
  if (raw === undefined || typeof raw === 'boolean') return null;
  const fee = Number(raw);
  return Number.isFinite(fee) ? Math.max(0, fee) : null;
}

/** A map search for the position, held in the query key `q` as couriers' map apps read it. */
export function mapSearchLink(lat: number, lng: number): string {
  return `https://www.google.com/maps?q=${encodeURIComponent(`${lat},${lng}`)}`;
}

export function deliveryCoordinates(sale: DispatchSale): { lat: number; lng: number } | null {
  const context = contextOf(sale);
  const lat = firstNumber(sale.onlineCustomerLat, sale.customer_lat, sale.customerLat, sale.online_customer_lat, context.customerLat, context.customer_lat, context.lat);
  const lng = firstNumber(sale.onlineCustomerLng, sale.customer_lng, sale.customerLng, sale.online_customer_lng, context.customerLng, context.customer_lng, context.lng);
  return lat !== null && lng !== null ? { lat, lng } : null;
}

export function deliveryMapsLink(sale: DispatchSale): string | null {
  const given = firstText(sale.maps_link, sale.mapsLink, contextOf(sale).mapsLink);
  if (given) return given;
  const point = deliveryCoordinates(sale);
  return point ? mapSearchLink(point.lat, point.lng) : null;
}

export function buildDeliveryPayload(sale: DispatchSale): DeliveryPayload {
  const context = contextOf(sale);
  const point = deliveryCoordinates(sale);
  const fee = knownDeliveryFee(sale);
  const total = Number(sale.total);
  const payload: DeliveryPayload = {
    order_ref: firstText(sale.onlineOrderRef, sale.order_ref, sale.orderNumber, sale.id),
    customer_name: firstText(sale.customerName, sale.customer_name, context.customerName),
    identifier_type: firstText(sale.onlineIdentifierType, sale.identifier_type, context.identifierType) || (firstText(sale.customerPhone) ? 'phone' : 'email'),
    identifier_value: firstText(sale.onlineIdentifierValue, sale.identifier_value, sale.customerPhone, sale.customerEmail, context.identifierValue),
    delivery_mode: firstText(sale.onlineDeliveryMode, sale.delivery_mode, context.deliveryMode) || null,
    customer_address: firstText(sale.onlineCustomerAddress, sale.customer_address, sale.address, context.customerAddress),
    customer_lat: point ? point.lat : null,
    customer_lng: point ? point.lng : null,
    location_label: firstText(sale.onlineLocationLabel, sale.location_label, sale.locationLabel, context.locationLabel),
    customer_note: firstText(sale.onlineCustomerNote, sale.customer_note, sale.note, context.customerNote),
    maps_link: deliveryMapsLink(sale),
    total: Number.isFinite(total) ? total : 0,
    items: (Array.isArray(sale.items) ? sale.items : []).map((line) => {
      const item = line as unknown as Record<string, unknown>;
      const qty = Number(item.quantity ?? item.qty ?? 1);
      const price = Number(item.price ?? 0);
      return {
        name: String(item.productName || item.name || ''),
        variant: String(item.variantLabel || ''),
        qty: Number.isFinite(qty) ? qty : 1,
        price: Number.isFinite(price) ? price : 0,
      };
    }),
  };
  if (fee !== null) payload.delivery_fee = fee;
  return payload;
}

export type DeliveryMode = 'pickup' | 'both' | 'morvel_go' | 'internal' | 'unknown';

export function normalizeDeliveryMode(text: unknown): DeliveryMode {
  const mode = String(text ?? '').toLowerCase().trim();
  if (!mode) return 'unknown';
  if (mode.includes('pickup') || mode.includes('ambil')) return 'pickup';
  if (mode.includes('both') || mode.includes('gabung') || mode.includes('combined')) return 'both';
  const service = mode === 'morvel_go' || mode.includes('morvel') || mode.includes('delivery_app') || mode.includes('app_delivery');
  const own = mode === 'internal' || mode.includes('internal') || mode.includes('kurir') || mode.includes('courier');
  if (service && own) return 'both';
  if (service) return 'morvel_go';
  if (own) return 'internal';
  return 'unknown';
}

/** The delivery line of the courier's message. */
export function formatDispatchDeliveryMode(text: unknown, locale: string): string {
  const raw = String(text ?? '').trim();
  const mode = raw.toLowerCase();
  const en = locale === 'en';
  if (!mode) return en ? 'Not specified' : 'Tidak ditentukan';
  if (mode.includes('pickup') || mode.includes('ambil')) return en ? 'Pickup' : 'Ambil Sendiri';
  if (mode.includes('internal') || mode.includes('courier') || mode.includes('kurir')) return en ? 'Store Courier' : 'Kurir Toko';
  if (mode.includes('morvel')) return 'Morvel Delivery';
  return raw;
}
