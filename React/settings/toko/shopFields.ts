// What each field of the shop tab saves: numbers from field texts, the loyalty object, the
// currency choice and the attendance shift list.
import { CURRENCIES, findCurrency } from '../../core/currencies';
import { DEFAULT_DINING_AREA } from '../../core/state/initialState';
import type { AttendanceShift, DiningConfig, LoyaltySettings, ShopSettings } from '../../storage/types';

export const CUSTOM_CURRENCY = 'CUSTOM';

/** A number field's text as stored: an empty (or unreadable) field stores 0. */
export function numberFromField(text: string): number {
  if (text.trim() === '') return 0;
  const value = Number(text);
  return Number.isFinite(value) ? value : 0;
}

/** The whole loyalty object with one member replaced; the others are 0 when none is stored. */
export function loyaltyPatch(stored: LoyaltySettings | undefined, member: keyof LoyaltySettings, value: number): Pick<ShopSettings, 'loyaltySettings'> {
  const base: LoyaltySettings = stored ?? { spendingRequirement: 0, pointsEarned: 0, redeemValue: 0 };
  return { loyaltySettings: { ...base, [member]: value } };
}

/** The currency select's value: a listed code, else "CUSTOM". */
export const currencySelectValue = (currency: string | undefined): string => (findCurrency(currency) ? String(currency) : CUSTOM_CURRENCY);

/** What choosing an entry of the currency select saves. */
export function currencyChoicePatch(choice: string, storedSymbol: string | undefined): Pick<ShopSettings, 'currency' | 'currencySymbol'> {
  if (choice === CUSTOM_CURRENCY) return { currency: CUSTOM_CURRENCY, currencySymbol: storedSymbol || '$' };
  return { currency: choice, currencySymbol: findCurrency(choice)?.symbol ?? '$' };
}

/** The custom code and symbol fields show for "CUSTOM", an unlisted code, or a listed code with another symbol. */
export function showsCustomCurrency(currency: string | undefined, symbol: string | undefined): boolean {
  const listed = findCurrency(currency);
  if (currency === CUSTOM_CURRENCY || !listed) return true;
  return symbol !== undefined && symbol !== listed.symbol;
}

/** A typed custom code: upper-cased, at most 4 characters. */
export const customCurrencyCode = (text: string): string => text.toUpperCase().slice(0, 4);

export const currencyOptions = (locale: string) => [
  ...CURRENCIES.map((entry) => ({ value: entry.code, label: `${entry.code} (${entry.symbol})` })),
  { value: CUSTOM_CURRENCY, label: locale === 'en' ? 'Other (Custom)' : 'Lainnya (Custom)' },
];

/** The dining switch writes the dining configuration with it (the stored one, else the default floor). */
export function diningSwitchPatch(on: boolean, stored: DiningConfig | undefined): Pick<ShopSettings, 'diningEnabled' | 'diningConfig'> {
  const fresh: DiningConfig = { defaultOrderType: 'take_away', autoQueueNumber: false, areas: [{ ...DEFAULT_DINING_AREA }], tables: [] };
  return { diningEnabled: on, diningConfig: stored ?? fresh };
}

/** A new shift goes last, named after the count of shifts before it plus one. */
export function addShift(shifts: readonly AttendanceShift[], now: number): AttendanceShift[] {
  return [...shifts, { id: `shift-${now}`, name: `Shift ${shifts.length + 1}`, startTime: '09:00', endTime: '17:00' }];
}

export function updateShift(shifts: readonly AttendanceShift[], index: number, patch: Partial<Omit<AttendanceShift, 'id'>>): AttendanceShift[] {
  return shifts.map((shift, at) => (at === index ? { ...shift, ...patch } : shift));
}

export function removeShift(shifts: readonly AttendanceShift[], index: number): AttendanceShift[] {
  return shifts.filter((_, at) => at !== index);
}
