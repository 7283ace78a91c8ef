// Sending a receipt by WhatsApp or e-mail: who it goes to, its links and the long-mail rule.
import type { Customer, Transaction } from '../../storage/types';

/** A stored sale as sharing reads it: older records carry other contact keys or a nested customer. */
export type ShareableSale = Partial<Transaction> & {
  customer?: { phone?: unknown; email?: unknown } | null;
  customer_phone?: unknown;
  customer_email?: unknown;
  phone?: unknown;
  email?: unknown;
};

export const EMAIL_BODY_LIMIT = 1200;
export const TRUNCATION_NOTE = '(Receipt truncated - full text copied to clipboard)';
/** How long after the application link the web link follows. */
export const WEB_LINK_DELAY_MS = 800;

const digitsOnly = (value: string): string => value.replace(/\D+/g, '');

function firstText(...values: unknown[]): string {
  for (const value of values) {
    if (typeof value === 'string' && value.trim() !== '') return value;
    if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  }
  return '';
}

function storedCustomer(sale: ShareableSale, customers: readonly Customer[]): Customer | undefined {
  return sale.customerId ? customers.find((customer) => customer.id === sale.customerId) : undefined;
}

/** The WhatsApp number to prefill: the sale's phone, else its stored customer's, digits only. */
export function sharePhoneOf(sale: ShareableSale, customers: readonly Customer[]): string {
  const own = digitsOnly(firstText(sale.customerPhone, sale.customer?.phone, sale.customer_phone, sale.phone));
  if (own !== '') return own;
  return digitsOnly(firstText(storedCustomer(sale, customers)?.phone));
}

/** The e-mail address to prefill: the sale's, else its stored customer's, trimmed. */
export function shareEmailOf(sale: ShareableSale, customers: readonly Customer[]): string {
  const own = firstText(sale.customerEmail, sale.customer?.email, sale.customer_email, sale.email).trim();
  if (own !== '') return own;
  return firstText(storedCustomer(sale, customers)?.email).trim();
}

/** The WhatsApp application's send link. */
export function whatsAppAppUrl(phone: string, text: string): string {
  return `whatsapp://send?phone=${digitsOnly(phone)}&text=${encodeURIComponent(text)}`;
}

/** WhatsApp's web click-to-chat address: the number in the path, the text in `text`. */
export function whatsAppWebUrl(phone: string, text: string): string {
  return `https://wa.me/${digitsOnly(phone)}?text=${encodeURIComponent(text)}`;
}

export function emailSubject(shopName: string | null | undefined, orderNumber: string | null | undefined): string {
  const name = typeof shopName === 'string' ? shopName.trim() : '';
  return `${name !== '' ? `${name} - ` : ''}Payment Receipt - ${orderNumber ?? ''}`;
}

export interface EmailBody {
  body: string;
  /** The body was cut: the full text belongs on the clipboard. */
  truncated: boolean;
}

export function emailBody(receiptText: string): EmailBody {
  if (receiptText.length <= EMAIL_BODY_LIMIT) return { body: receiptText, truncated: false };
  return { body: `${receiptText.slice(0, EMAIL_BODY_LIMIT)}\n\n${TRUNCATION_NOTE}`, truncated: true };
}

/**
 * The mail link. The typed address is encoded too (keeping "@"), so text typed after it such
 * as "?bcc=" or a line break cannot add recipients or headers to the mail.
 */
export function mailtoUrl(address: string, subject: string, body: string): string {
  const to = encodeURIComponent(address.trim()).replace(/%40/g, '@');
  return `mailto:${to}?subject=${encodeURIComponent(subject)}&body=${encodeURIComponent(body)}`;
}
