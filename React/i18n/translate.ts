import { TRANSLATIONS } from './translations';

const hasOwn = (record: object, key: string): boolean => Object.prototype.hasOwnProperty.call(record, key);

/**
 * The text of `section.key` in `locale` ("id" or "en"); the empty text when the section, the key
 * or the locale is missing. Keys are compared exactly. Never throws: callers build keys from data
 * (payment method ids, statuses), so an unknown key is an ordinary answer.
 */
export function translate(section: string, key: string, locale: string): string {
  if (typeof section !== 'string' || typeof key !== 'string') return '';
  if (locale !== 'id' && locale !== 'en') return '';
  if (!hasOwn(TRANSLATIONS, section)) return '';
  const entries = TRANSLATIONS[section];
  if (!hasOwn(entries, key)) return '';
  const entry: unknown = entries[key];
  if (!entry || typeof entry !== 'object') return '';
  const text: unknown = (entry as Record<string, unknown>)[locale];
  return typeof text === 'string' ? text : '';
}
