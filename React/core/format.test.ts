import { describe, expect, it } from 'vitest';
import {
  formatCurrency,
  getCurrencyFractionDigits,
  getInitials,
  getQuickCashAmounts,
} from './format';

// Platform currency notation uses no-break spaces; compare with plain blanks.
const plain = (text: string): string => text.replace(/[\u00a0\u202f]/g, ' ');

describe('formatCurrency', () => {
  it.each([
    // [amount, options, expected]
    [1500, { currency: 'USD', currencySymbol: '$', locale: 'en' }, '$1,500.00'],
    [1500, { currency: 'IDR', currencySymbol: 'Rp', locale: 'id' }, 'Rp 1.500'],
    [1500.75, { currency: 'IDR', currencySymbol: 'Rp', locale: 'id' }, 'Rp 1.501'],
    [1234567, { currency: 'IDR', currencySymbol: 'Rp', locale: 'en' }, 'Rp 1,234,567'],
    [0, { currency: 'IDR', currencySymbol: 'Rp', locale: 'id' }, 'Rp 0'],
    [-2500, { currency: 'IDR', currencySymbol: 'Rp', locale: 'id' }, 'Rp -2.500'],
    [-12.5, { currency: 'USD', currencySymbol: '$', locale: 'en' }, '$-12.50'],
    [0, { currency: 'USD', currencySymbol: '$', locale: 'en' }, '$0.00'],
    [1500, { currency: 'JPY', currencySymbol: '¥', locale: 'en' }, '¥1,500'],
    [1500.4, { currency: 'KRW', currencySymbol: '₩', locale: 'id' }, '₩1.500'],
    [9.5, { currency: 'EUR', currencySymbol: '€', locale: 'id' }, '€9,50'],
    [1500, { currency: 'MYR', currencySymbol: 'RM', locale: 'en' }, 'RM 1,500.00'],
  ])('%s with %o gives %s', (amount, options, expected) => {
    expect(formatCurrency(amount, options)).toBe(expected);
  });

  it.each([
    // A code alone: the platform's currency notation in id-ID.
    [1500, 'USD', 'US$1.500,00'],
    [1500, 'IDR', 'Rp 1.500'],
    [1500, 'JPY', 'JP¥1.500'],
    [-1500, 'IDR', '-Rp 1.500'],
    [0, 'USD', 'US$0,00'],
  ])('%s with code %s uses the platform notation', (amount, code, expected) => {
    expect(plain(formatCurrency(amount, code))).toBe(expected);
  });

  it('uses the en-US notation for locale "en" without a symbol', () => {
    expect(plain(formatCurrency(1500, { currency: 'USD', locale: 'en' }))).toBe('$1,500.00');
    expect(plain(formatCurrency(1500, { currency: 'IDR', locale: 'en' }))).toBe('IDR 1,500');
  });

  it('defaults to IDR and locale id for a record without currency', () => {
    expect(plain(formatCurrency(2000, {}))).toBe('Rp 2.000');
    expect(plain(formatCurrency(2000))).toBe('Rp 2.000');
  });

  it.each([
    ['RP', 1500, 'RP 1.500,00'],
    ['US', 12.5, 'US 12,50'],
    ['XXXX', 3, 'XXXX 3,00'],
  ])('falls back to the code and the number for a malformed code %s', (code, amount, expected) => {
    expect(formatCurrency(amount, code)).toBe(expected);
  });

  it('keeps one notation per locale, currency and digits, and none for a refused code', () => {
    const one = () => [
      plain(formatCurrency(1500, { currency: 'USD', locale: 'en' })),
      plain(formatCurrency(1500, { currency: 'USD', locale: 'id' })),
      plain(formatCurrency(1500, { currency: 'IDR', locale: 'id' })),
      formatCurrency(1500, { currency: 'USD', currencySymbol: '$', locale: 'en' }),
      formatCurrency(1500, { currency: 'IDR', currencySymbol: '$', locale: 'en' }),
      formatCurrency(1500, 'RP'),
    ];
    const expected = ['$1,500.00', 'US$1.500,00', 'Rp 1.500', '$1,500.00', '$1,500', 'RP 1.500,00'];
    expect(one()).toEqual(expected);
    expect(one()).toEqual(expected);
  });

  it('treats a non-finite amount as 0', () => {
    expect(formatCurrency(Number.NaN, { currency: 'USD', currencySymbol: '$', locale: 'en' })).toBe('$0.00');
  });
});

describe('getCurrencyFractionDigits', () => {
  it.each([
    ['IDR', 2],
    ['USD', 2],
    ['EUR', 2],
    ['JPY', 0],
    ['KRW', 0],
    ['XYZ', 2],
    ['BHD', 3],
    // rejected codes
    ['RP', 2],
    ['idr1', 2],
    ['', 2],
  ])('%s has %i digits', (code, digits) => {
    expect(getCurrencyFractionDigits(code)).toBe(digits);
  });

  it('gives 0 for the zero-decimal codes even when the platform rejects them', () => {
    // Not reachable with valid codes; the fallback branch upper-cases what it is given.
    expect(getCurrencyFractionDigits('jpy')).toBe(0);
  });
});

describe('getQuickCashAmounts', () => {
  it.each([
    [37500, 'IDR', 3, [40000, 50000, 60000]],
    [100000, 'IDR', 3, [125000, 150000, 200000]],
    [12.3, 'USD', 3, [12.5, 15, 20]],
    [0, 'IDR', 3, []],
    [-50, 'USD', 3, []],
    [1500, 'JPY', 3, [2000, 2500, 3000]],
    [1000, 'JPY', 4, [1500, 2000, 2500, 3000]],
    [37500, 'IDR', 1, [40000]],
    [0.5, 'USD', 3, [0.6, 0.75, 0.8]],
    [45000, 'KRW', 2, [50000, 60000]],
    [37500, 'IDR', 0.4, [40000]],
  ])('%s %s limit %s gives %j', (amount, currency, limit, expected) => {
    expect(getQuickCashAmounts(amount, { currency, locale: 'id', limit })).toEqual(expected);
  });

  it('continues above the grid by factors of 1.5 when the grid has too few amounts', () => {
    const amounts = getQuickCashAmounts(5000, { currency: 'JPY', locale: 'en', limit: 60 });
    expect(amounts).toHaveLength(60);
    expect(new Set(amounts).size).toBe(60);
    expect(amounts.every((value) => value > 5000)).toBe(true);
    expect([...amounts].sort((a, b) => a - b)).toEqual(amounts);
    // The grid ends at 10 × 10^(k0+3) = 10,000,000; what follows grows by 1.5 each time.
    const top = amounts.indexOf(10_000_000);
    expect(top).toBeGreaterThan(0);
    expect(amounts.slice(top, top + 4)).toEqual([10_000_000, 15_000_000, 22_500_000, 33_750_000]);
  });

  it('upper-cases the currency before reading its digits', () => {
    expect(getQuickCashAmounts(1500, { currency: 'jpy', locale: 'id', limit: 3 })).toEqual([2000, 2500, 3000]);
  });
});

describe('getInitials', () => {
  it.each([
    ['', '--'],
    ['   ', '--'],
    ['budi', 'BU'],
    ['Budi Santoso', 'BS'],
    ['siti nur aisyah', 'SN'],
    ['  ani   wati ', 'AW'],
    ['A', 'A'],
  ])('%j gives %s', (name, expected) => {
    expect(getInitials(name)).toBe(expected);
  });
});
