// Reading the fields of a remote service's answer with the type each use needs. The services
// (online orders, the merchant, support) may send any JSON value where a text, a number or a
// list is documented; a value of the wrong type counts as absent instead of reaching a screen.

export type RemoteRecord = Record<string, unknown>;

/** A plain object (not null, not a list). */
export const isRemoteRecord = (value: unknown): value is RemoteRecord => typeof value === 'object' && value !== null && !Array.isArray(value);

/** A text as sent; a finite number as its digits; anything else (objects, lists, flags, null) is empty. */
export function remoteText(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  if (typeof value === 'bigint') return value.toString();
  return '';
}

/** A text, or a finite number written as text; null for anything else or a blank text. */
export function presentText(value: unknown): string | null {
  const text = remoteText(value);
  return text.trim() === '' ? null : text;
}

/** The first value that is a text not blank after trimming, trimmed; else empty. */
export function firstRemoteText(...values: unknown[]): string {
  for (const value of values) {
    const text = remoteText(value).trim();
    if (text !== '') return text;
  }
  return '';
}

/** A finite number, or a text holding one (blanks around allowed); anything else is null. */
export function remoteNumber(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value !== 'string' || value.trim() === '') return null;
  const number = Number(value);
  return Number.isFinite(number) ? number : null;
}

/** The plain objects of a list; a value that is not a list gives an empty one. */
export function remoteRecords(value: unknown): RemoteRecord[] {
  return Array.isArray(value) ? value.filter(isRemoteRecord) : [];
}
