// Typed numbers of the product form: decimal amounts (prices, costs, tier prices) and whole
// numbers (stock, tier minimum quantities).

/**
 * Keeps digits and separators; the last "." or "," is the decimal separator and every other
 * separator is dropped, so "1.250,5" becomes "1250,5".
 */
export function cleanDecimalText(text: string): string {
  const kept = text.replace(/[^\d.,]/g, '');
  const last = Math.max(kept.lastIndexOf('.'), kept.lastIndexOf(','));
  if (last < 0) return kept;
  return kept.slice(0, last).replace(/[.,]/g, '') + kept[last] + kept.slice(last + 1).replace(/[.,]/g, '');
}

/** The amount of a cleaned text, "," read as "."; anything unreadable is 0. */
export function parseDecimalText(text: string): number {
  const value = Number.parseFloat(cleanDecimalText(text).replace(',', '.'));
  return Number.isFinite(value) ? value : 0;
}

/** A text still being typed: it ends with a separator, so its value must not change yet. */
export const isPendingDecimal = (text: string): boolean => /[.,]$/.test(text);

/** The text a decimal field shows after it is left: the plain number, empty staying empty. */
export function settleDecimalText(text: string): string {
  return cleanDecimalText(text) === '' ? '' : String(parseDecimalText(text));
}

export function cleanWholeText(text: string): string {
  return text.replace(/\D/g, '');
}

/** Digits only; empty is 0. */
export function parseWholeText(text: string): number {
  const digits = cleanWholeText(text);
  return digits === '' ? 0 : Number.parseInt(digits, 10);
}
