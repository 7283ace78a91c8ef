// Which payment dialog the chosen method opens.
import { DEFAULT_PAYMENT_METHODS } from '../../storage/defaults';
import type { PaymentMethod, ShopSettings } from '../../storage/types';
import { findPaymentMethod, givesChange, paymentMethodsOf } from '../../core/sale/payment/paymentMethods';

export type PaymentDialogKind = 'split' | 'cash' | 'qr' | 'bank';

/**
 * The method behind an id: the shop's list first (the defaults when it holds none), then the
 * defaults, so a default method removed from the settings still opens its own dialog.
 */
export function resolveCheckoutMethod(methodId: string, settings: Pick<ShopSettings, 'paymentMethods'>): PaymentMethod | null {
  return findPaymentMethod(methodId, paymentMethodsOf(settings)) ?? findPaymentMethod(methodId, DEFAULT_PAYMENT_METHODS);
}

/** Split; a method that gives change; a QR method; otherwise (also an unknown id) bank transfer. */
export function choosePaymentDialog(methodId: string, settings: Pick<ShopSettings, 'paymentMethods'>): PaymentDialogKind {
  if (methodId === 'split') return 'split';
  const method = resolveCheckoutMethod(methodId, settings);
  if (givesChange(method)) return 'cash';
  if (method?.showQrCode === true) return 'qr';
  return 'bank';
}
