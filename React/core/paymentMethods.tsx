// Payment-method labels and icons shared by the cart, receipts, reports and settings.
import type { ReactNode } from 'react';
import { Banknote, CreditCard, Smartphone, Split } from 'lucide-react';

const CASH_NAMES = new Set(['cash', 'bayar tunai', 'cash/tunai', 'tunai']);

/** The display label of a payment method name as stored on a sale. */
export function normalizePaymentMethodName(name: string | null | undefined): string {
  const raw = String(name ?? '');
  const t = raw.trim().toLowerCase();
  if (t === '') return '-';
  if (CASH_NAMES.has(t)) return 'Cash';
  if (t.includes('qr') || t === 'digital' || t === 'e-wallet') return 'QR PAY';
  if (t.includes('card') || t.includes('credit') || t.includes('debit') || t === 'bank') return 'Card/Bank';
  if (t === 'split') return 'Split';
  return raw.charAt(0).toUpperCase() + raw.slice(1).toLowerCase();
}

const PHONE_WORDS = ['digital', 'qr', 'e-wallet', 'qris', 'transfer'];

/** The icon of a payment method: a drawing for the known kinds, else the value itself (an emoji). */
export function renderPaymentMethodIcon(value: unknown, size = 18): ReactNode {
  if (typeof value !== 'string' && typeof value !== 'number') return value as ReactNode;
  const v = String(value).toLowerCase();
  if (CASH_NAMES.has(v)) return <Banknote size={size} aria-hidden="true" data-icon="cash" />;
  if (v.includes('card') || v.includes('credit') || v.includes('debit')) {
    return <CreditCard size={size} aria-hidden="true" data-icon="card" />;
  }
  if (PHONE_WORDS.some((word) => v.includes(word))) {
    return <Smartphone size={size} aria-hidden="true" data-icon="phone" />;
  }
  if (v.includes('split')) return <Split size={size} aria-hidden="true" data-icon="split" />;
  return (
    <span aria-hidden="true" data-icon="glyph" style={{ fontSize: size, lineHeight: 1 }}>
      {value}
    </span>
  );
}
