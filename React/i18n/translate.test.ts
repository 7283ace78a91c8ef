import { describe, expect, it } from 'vitest';
import { translate } from './translate';
import { TRANSLATIONS } from './translations';

// Section sizes the screens are built against.
const SECTION_SIZES: Record<string, number> = {
  share: 8, common: 44, login: 7, loading: 2, nav: 11, cart: 31, payment: 19, product: 29,
  category: 6, customer: 13, member: 3, report: 49, supplier: 12, invoice: 1, settings: 57,
  inventory: 35, history: 18, draft: 1, expense: 14, bank: 10, modal: 3, logs: 6, qrCode: 5,
  printer: 66, shift: 37, note: 2, print: 2, variant: 5, firstRun: 42, support: 54, backup: 64,
  loyalty: 10, stockOpname: 57, onlineOrders: 24, attendance: 11, dining: 22,
};

describe('translate', () => {
  it.each([
    ['nav', 'settings', 'en', 'Settings'],
    ['nav', 'settings', 'id', 'Pengaturan'],
    ['loading', 'initializing', 'id', 'Memuat Morvel POS...'],
    ['loading', 'initializing', 'en', 'Loading Morvel POS...'],
    ['login', 'admin', 'id', 'Pemilik'],
    ['login', 'pinError', 'en', 'Incorrect PIN, try again.'],
    ['bank', 'bankDeleted', 'id', 'Rekening {name} dihapus'],
    ['printer', 'connected', 'en', 'Connected to {name}'],
    ['payment', 'cash', 'id', 'Tunai'],
    ['report', 'thisWeek', 'en', 'This Week'],
    ['stockOpname', 'movementStockOpname', 'id', 'Stok Opname'],
    ['onlineOrders', 'processed', 'en', 'Completed'],
    ['common', 'featureRestricted', 'en', 'This feature is restricted to certain users.'],
    ['modal', 'mainMenu', 'id', 'Kembali ke Menu Utama'],
  ])('%s.%s in %s is %j', (section, key, locale, text) => {
    expect(translate(section, key, locale)).toBe(text);
  });

  it.each([
    ['a locale other than id and en', 'nav', 'settings', 'fr'],
    ['an empty locale', 'nav', 'settings', ''],
    ['a section that does not exist', 'nowhere', 'settings', 'en'],
    ['a key that does not exist', 'nav', 'nowhere', 'id'],
    ['a built key without an entry (payment "card")', 'payment', 'card', 'en'],
    ['a key differing only in case', 'nav', 'Settings', 'en'],
    ['an inherited property as key', 'nav', 'toString', 'en'],
    ['an inherited property as section', 'constructor', 'name', 'en'],
    ['a prototype key as locale', 'nav', 'settings', 'constructor'],
  ])('gives the empty text for %s', (_case, section, key, locale) => {
    expect(translate(section, key, locale)).toBe('');
  });

  it('never throws on values that are not texts', () => {
    const loose = translate as unknown as (s: unknown, k: unknown, l: unknown) => string;
    expect(loose(undefined, undefined, undefined)).toBe('');
    expect(loose(null, 'settings', 'en')).toBe('');
    expect(loose('nav', 42, 'en')).toBe('');
  });
});

describe('TRANSLATIONS', () => {
  it('holds every section with its number of keys', () => {
    const sizes = Object.fromEntries(Object.entries(TRANSLATIONS).map(([name, section]) => [name, Object.keys(section).length]));
    expect(sizes).toEqual(SECTION_SIZES);
    expect(Object.values(sizes).reduce((a, b) => a + b, 0)).toBe(780);
  });

  it('has a non-empty Indonesian and English text for every entry', () => {
    const blanks: string[] = [];
    for (const [name, section] of Object.entries(TRANSLATIONS)) {
      for (const [key, pair] of Object.entries(section)) {
        if (!pair.id.trim() || !pair.en.trim()) blanks.push(`${name}.${key}`);
      }
    }
    expect(blanks).toEqual([]);
  });

  it('uses the {name} placeholder only in the two entries that take a name', () => {
    const withPlaceholder: string[] = [];
    for (const [name, section] of Object.entries(TRANSLATIONS)) {
      for (const [key, pair] of Object.entries(section)) {
        if (pair.id.includes('{name}') || pair.en.includes('{name}')) withPlaceholder.push(`${name}.${key}`);
      }
    }
    expect(withPlaceholder.sort()).toEqual(['bank.bankDeleted', 'printer.connected']);
  });
});
