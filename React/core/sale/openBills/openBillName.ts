// How an open bill is named.
import type { POSState } from '../../state/stateTypes';
import type { Draft, OrderType } from '../../../storage/types';
import { saleText } from '../saleTexts';

/** The id of the open-bills dialog's entry for a cart that is not a stored bill yet. */
export const LIVE_BILL_ID = '__live_active_draft__';

const trimmed = (value: unknown): string => (typeof value === 'string' ? value.trim() : '');

/** Local time of day, two-digit hour and minute, in the locale's form. */
export function openBillTime(locale: string, now: number = Date.now()): string {
  return new Intl.DateTimeFormat(locale === 'en' ? 'en-US' : 'id-ID', { hour: '2-digit', minute: '2-digit' }).format(new Date(now));
}

/**
 * The name of a bill of that order type; without a type "Open Bill " and the time, or, for the
 * dialog's live entry (`live`), "Open Bill Aktif" / "Active Open Bill".
 */
export function fallbackOpenBillName(
  orderType: OrderType | string | null | undefined,
  locale: string,
  options: { now?: number; live?: boolean } = {},
): string {
  if (orderType === 'delivery') return saleText('openBillDelivery', locale);
  if (orderType === 'take_away') return saleText('openBillTakeAway', locale);
  if (orderType === 'dine_in') return saleText('openBillDineIn', locale);
  if (options.live) return saleText('openBillActive', locale);
  return `Open Bill ${openBillTime(locale, options.now)}`;
}

/** The given name, else the loaded bill's, else the table, else the customer's, else the type's. */
export function buildOpenBillName(
  givenName: string | null | undefined,
  loadedBill: Pick<Draft, 'name'> | null | undefined,
  state: Pick<POSState, 'tableNumber' | 'selectedCustomer' | 'orderType' | 'shopSettings'>,
  now: number = Date.now(),
): string {
  const candidates = [givenName, loadedBill?.name, state.tableNumber, state.selectedCustomer?.name];
  for (const candidate of candidates) {
    const name = trimmed(candidate);
    if (name !== '') return name;
  }
  return fallbackOpenBillName(state.orderType, state.shopSettings.locale || 'id', { now });
}
