// A screen's own texts that the shared dictionary does not hold: a table of text pairs and
// the lookup every such table uses (English for "en", Indonesian otherwise).
import type { TextPair } from './textTypes';

export function localTexts<Key extends string>(table: Readonly<Record<Key, TextPair>>): (key: Key, locale: string) => string {
  return (key, locale) => table[key][locale === 'en' ? 'en' : 'id'];
}
