// The message an own courier receives on WhatsApp, and handing it over.
import { getDeliveryFee } from '../../base/deliveryFee';
import type { DeliveryDriver, ShopSettings } from '../../storage/types';
import { formatCurrency, formatDateTime } from '../format';
import { buildDeliveryPayload, type DispatchSale, firstText, formatDispatchDeliveryMode } from './deliveryPayload';
import { openThroughBridge, whatsAppAppLink, whatsAppWebLink } from './externalLink';

export const WHATSAPP_WEB_DELAY_MS = 800;

/** What the message reads of the shop's settings (`storeName` is an older stored name field). */
export type CourierShop = Pick<ShopSettings, 'name' | 'currency' | 'currencySymbol'> & { storeName?: unknown };

export function buildDriverWhatsAppMessage(sale: DispatchSale, locale: string, courierName: string | undefined, shop: CourierShop): string {
  const money = (amount: number) => formatCurrency(amount, { currency: shop.currency || 'IDR', currencySymbol: shop.currencySymbol, locale });
  const payload = buildDeliveryPayload(sale);
  const lines: string[] = [];
  const shopName = firstText(shop.name, shop.storeName);
  if (shopName) lines.push(shopName, '');
  const driver = firstText(courierName);
  if (driver) lines.push(`Driver: ${driver}`, '');
  const when = Number(sale.timestamp) || Number(sale.createdAt) || Date.now();
  lines.push(`Order #${payload.order_ref || '-'}`, `Date: ${formatDateTime(when, locale)}`, '');
  lines.push(`Customer: ${payload.customer_name || '-'}`);
  lines.push(`${payload.identifier_type === 'email' ? 'Email' : 'Phone'}: ${payload.identifier_value || '-'}`);
  lines.push(`Delivery: ${formatDispatchDeliveryMode(payload.delivery_mode, locale)}`);
  lines.push(`Payment: ${firstText(sale.paymentMethod, sale.payment_method) || '-'}`);
  const fee = getDeliveryFee({ ...sale, deliveryFee: payload.delivery_fee ?? sale.deliveryFee });
  const total = payload.total;
  lines.push(`Subtotal: ${money(Math.max(0, total - fee))}`);
  if (fee > 0) lines.push(`Delivery Fee: ${money(fee)}`);
  lines.push(`Total: ${money(total)}`);
  lines.push('', 'Delivery Address', payload.customer_address || '-');
  if (payload.location_label) lines.push(payload.location_label);
  if (payload.maps_link) lines.push('', 'Maps', payload.maps_link);
  lines.push('', 'Items');
  if (payload.items.length === 0) lines.push('1. -');
  payload.items.forEach((item, index) => {
    const variant = item.variant ? ` (${item.variant})` : '';
    lines.push(`${index + 1}. ${item.name || 'Item'}${variant} x${item.qty} - ${money(item.qty * item.price)}`);
  });
  if (payload.customer_note) lines.push('', 'Note', payload.customer_note);
  return lines.join('\n');
}

export interface InternalDriverDeps {
  openExternal?: (url: string) => boolean;
  openWindow?: (url: string) => void;
}

const openWindow = (url: string) => void window.open(url, '_blank', 'noopener,noreferrer');

/** Opens WhatsApp with the message for the courier: the application link, then the web address. */
export function sendToInternalDriver(
  sale: DispatchSale,
  locale: string,
  courier: Pick<DeliveryDriver, 'name' | 'whatsapp'>,
  shop: CourierShop,
  deps: InternalDriverDeps = {},
): void {
  const open = deps.openExternal ?? openThroughBridge;
  const openNew = deps.openWindow ?? openWindow;
  const message = buildDriverWhatsAppMessage(sale, locale, courier.name, shop);
  const number = String(courier.whatsapp ?? '').replace(/\D/g, '');
  const web = whatsAppWebLink(number, message);
  if (!open(whatsAppAppLink(number, message))) {
    openNew(web);
    return;
  }
  setTimeout(() => {
    if (document.visibilityState === 'hidden') return;
    if (!open(web)) openNew(web);
  }, WHATSAPP_WEB_DELAY_MS);
}
