// Finding a sale's payment method and whether it gives change.
import { DEFAULT_PAYMENT_METHODS } from '../../../storage/defaults';
import type { PaymentMethod, ShopSettings } from '../../../storage/types';

/** Ids of older versions, mapped to today's default methods. */
const LEGACY_METHOD_IDS: Readonly<Record<string, string>> = { CASH: 'cash', QRIS: 'digital', TRANSFER: 'card' };

/** The settings' methods, or the defaults when the settings hold none. */
export function paymentMethodsOf(settings: Pick<ShopSettings, 'paymentMethods'>): readonly PaymentMethod[] {
  const methods = settings.paymentMethods;
  return Array.isArray(methods) && methods.length > 0 ? methods : DEFAULT_PAYMENT_METHODS;
}

/** The method with that id, else the lower-cased id, else the legacy id's method; null when none. */
export function findPaymentMethod(id: string | null | undefined, methods: readonly PaymentMethod[]): PaymentMethod | null {
  if (typeof id !== 'string' || id === '') return null;
  const byId = (wanted: string | undefined) => (wanted ? methods.find((method) => method.id === wanted) : undefined);
  return byId(id) ?? byId(id.toLowerCase()) ?? byId(LEGACY_METHOD_IDS[id]) ?? null;
}

/** A cash method, or one that allows change. */
export function givesChange(method: Pick<PaymentMethod, 'type' | 'allowChange'> | null | undefined): boolean {
  return Boolean(method) && (method!.type === 'cash' || method!.allowChange === true);
}

/** Whether a single-method sale records the typed tender: `allowChange` when set, else `givesChange`. */
export function takesChange(method: PaymentMethod | null): boolean {
  if (!method) return false;
  if (typeof method.allowChange === 'boolean') return method.allowChange;
  return givesChange(method);
}
