// Shapes of the text dictionary.

/** The two languages of the application. */
export type Locale = 'id' | 'en';

/** One dictionary entry: the Indonesian and the English text. */
export interface TextPair {
  id: string;
  en: string;
}

/** A section of the dictionary: keys to text pairs. */
export type TextSection = Readonly<Record<string, TextPair>>;
