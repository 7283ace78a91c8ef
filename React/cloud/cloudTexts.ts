// The cloud screens' own two-language texts (the dictionary holds the shared ones).

/** The Indonesian text, or the English one for the English page. */
export const pick = (locale: string, id: string, en: string): string => (locale === 'en' ? en : id);
