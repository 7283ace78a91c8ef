// Money, date and name formatting shared by every screen.

export interface CurrencyFormatOptions {
  currency?: string;
  currencySymbol?: string;
  locale?: string;
}

/** Currencies shown without decimals whatever the platform says. */
const ZERO_DECIMAL_CURRENCIES = new Set(['IDR', 'JPY', 'KRW']);

/**
 * ISO 4217 minor units for codes whose platform display digits differ between engines
 * (recent locale data shows IDR without decimals; the currency's minor unit is 2).
 */
const ISO_MINOR_UNITS: Readonly<Record<string, number>> = { IDR: 2, HUF: 2, TWD: 2 };

/** The number locale of a shop locale: "id" → id-ID, "en" → en-US, else the platform default. */
export function numberLocale(locale: string | undefined): string | undefined {
  if (locale === 'id') return 'id-ID';
  if (locale === 'en') return 'en-US';
  return undefined;
}

function finiteAmount(amount: unknown): number {
  const n = typeof amount === 'number' ? amount : Number(amount);
  return Number.isFinite(n) ? n : 0;
}

// Building a number format costs far more than using one, and every price on the screen is
// formatted on each render: one format per locale, currency and digits is kept.
const moneyFormats = new Map<string, Intl.NumberFormat>();

function moneyFormat(locale: string | undefined, currency: string | null, digits: number): Intl.NumberFormat {
  const key = `${locale ?? ''}|${currency ?? ''}|${digits}`;
  let format = moneyFormats.get(key);
  if (!format) {
    // A currency code the platform rejects throws here, and nothing is kept.
    format = new Intl.NumberFormat(locale, {
      ...(currency === null ? {} : { style: 'currency', currency }),
      minimumFractionDigits: digits,
      maximumFractionDigits: digits,
    });
    moneyFormats.set(key, format);
  }
  return format;
}

function decimalText(amount: number, locale: string | undefined, digits: number): string {
  return moneyFormat(locale, null, digits).format(amount);
}

/**
 * Formats an amount of money. `options` is a currency code (no symbol, locale "id")
 * or {currency (default "IDR"), currencySymbol, locale (default "id")}.
 */
export function formatCurrency(amount: number, options?: string | CurrencyFormatOptions): string {
  const value = finiteAmount(amount);
  let currency = 'IDR';
  let symbol: string | undefined;
  let locale = 'id';
  if (typeof options === 'string') {
    currency = options;
  } else if (options) {
    currency = options.currency || 'IDR';
    symbol = options.currencySymbol || undefined;
    locale = options.locale || 'id';
  }
  const numLocale = numberLocale(locale);
  const digits = ZERO_DECIMAL_CURRENCIES.has(currency) ? 0 : 2;

  if (symbol) {
    const gap = symbol.length > 1 ? ' ' : '';
    return `${symbol}${gap}${decimalText(value, numLocale, digits)}`;
  }
  try {
    return moneyFormat(numLocale, currency, digits).format(value);
  } catch {
    return `${currency} ${decimalText(value, numLocale, digits)}`;
  }
}

/** Fraction digits of a currency's minor unit; 0 for IDR/JPY/KRW and 2 otherwise when the code is rejected. */
export function getCurrencyFractionDigits(currency: string, locale = 'id'): number {
  try {
    const platform = new Intl.NumberFormat(numberLocale(locale), { style: 'currency', currency })
      .resolvedOptions().maximumFractionDigits;
    const iso = ISO_MINOR_UNITS[currency.toUpperCase()];
    return iso ?? platform ?? 2;
  } catch {
    return ZERO_DECIMAL_CURRENCIES.has(String(currency).toUpperCase()) ? 0 : 2;
  }
}

export interface QuickCashOptions {
  currency: string;
  locale: string;
  limit: number;
}

const WHOLE_STEPS = [1, 1.5, 2, 2.5, 3, 4, 5, 6, 7.5, 8, 9, 10];
const FRACTION_STEPS = [1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 6, 7.5, 8, 9, 10];

function roundTo(value: number, digits: number): number {
  const factor = 10 ** digits;
  return Math.round(value * factor) / factor;
}

function scaled(step: number, exponent: number): number {
  // Dividing for negative exponents keeps 1.5 × 10^-1 at 0.15 rather than 0.15000000000000002.
  return exponent >= 0 ? step * 10 ** exponent : step / 10 ** -exponent;
}

/** Round tender amounts just above `amount`, ascending, at most `limit` of them. */
export function getQuickCashAmounts(amount: number, options: QuickCashOptions): number[] {
  const a = Math.max(0, finiteAmount(amount));
  if (a === 0) return [];
  const limit = Math.max(1, Math.floor(finiteAmount(options.limit)));
  const digits = getCurrencyFractionDigits(String(options.currency ?? '').toUpperCase(), options.locale);
  const steps = digits === 0 ? WHOLE_STEPS : FRACTION_STEPS;

  const found = new Set<number>();
  const k0 = Math.floor(Math.log10(Math.max(a, 1)));
  for (let k = k0 - 1; k <= k0 + 3; k += 1) {
    for (const step of steps) {
      const candidate = roundTo(scaled(step, k), digits);
      if (candidate > a) found.add(candidate);
    }
  }
  let result = [...found].sort((x, y) => x - y).slice(0, limit);
  if (result.length < limit) {
    const values = new Set(result);
    let current = result.length > 0 ? result[result.length - 1] : a;
    // Each pass adds a strictly larger value, so the loop ends; the guard only bounds odd inputs.
    for (let guard = 0; values.size < limit && guard < 1000; guard += 1) {
      let next = roundTo(current * 1.5, digits);
      if (next <= a) next = roundTo(a * 2, digits);
      if (next <= current) next = roundTo(current + 10 ** -digits, digits);
      values.add(next);
      current = next;
    }
    result = [...values].sort((x, y) => x - y).slice(0, limit);
  }
  return result;
}

export type TimeInput = Date | number | string;

function toDate(time: TimeInput): Date {
  return time instanceof Date ? time : new Date(time);
}

const pad2 = (n: number): string => String(n).padStart(2, '0');

/** Local date and time: two-digit day, short month, full year, hour and minute. */
export function formatDateTime(time: TimeInput, locale = 'id'): string {
  return new Intl.DateTimeFormat(locale === 'id' ? 'id-ID' : 'en-US', {
    day: '2-digit',
    month: 'short',
    year: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
  }).format(toDate(time));
}

/** Local hour and minute, two digits each, in id-ID notation whatever the shop locale. */
export function formatTime(time: TimeInput): string {
  return new Intl.DateTimeFormat('id-ID', { hour: '2-digit', minute: '2-digit' }).format(toDate(time));
}

/** The local day key YYYY-MM-DD (local calendar, not UTC). */
export function toDateKey(time: Date | number = Date.now()): string {
  const d = toDate(time);
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
}

/** Local date "T" local time with seconds, without a time zone. */
export function toLocalIsoString(time: TimeInput): string {
  const d = toDate(time);
  return `${toDateKey(d)}T${pad2(d.getHours())}:${pad2(d.getMinutes())}:${pad2(d.getSeconds())}`;
}

/** Two letters for an avatar: the first letters of the first two words, else the first two characters. */
export function getInitials(name: string | null | undefined): string {
  const words = String(name ?? '').trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return '--';
  if (words.length >= 2) return (words[0][0] + words[1][0]).toUpperCase();
  return words[0].slice(0, 2).toUpperCase();
}
