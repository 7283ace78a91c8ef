// Line layout of thermal documents: one character per column in the printer's built-in font,
// 32 columns on 58 mm paper and 48 on 80 mm. Receipts, kitchen tickets and daily summaries
// share these helpers and the labels of a sale's order facts.
import type { PaperWidth } from '../storage/types';
import { sanitizePrintText } from './sanitizeText';

export const NARROW_COLUMNS = 32;
export const WIDE_COLUMNS = 48;

/** 48 columns for "80mm" paper, else 32. */
export function columnsFor(paperWidth: PaperWidth | string | null | undefined): number {
  return paperWidth === '80mm' ? WIDE_COLUMNS : NARROW_COLUMNS;
}

/** The right part takes min(W, max(10, its length)) columns, right-aligned; the left is cut to the rest. */
export function twoColumns(left: string, right: string, width: number): string {
  const rightWidth = Math.min(width, Math.max(10, right.length));
  const leftWidth = Math.max(0, width - rightWidth);
  return left.slice(0, leftWidth).padEnd(leftWidth, ' ') + right.padStart(rightWidth, ' ');
}

/** The label padded to W − the money's length, then the money; a longer label is not cut. */
export function amountLine(label: string, money: string, width: number): string {
  return label.padEnd(width - money.length, ' ') + money;
}

export function centred(text: string, width: number): string {
  return ' '.repeat(Math.max(0, Math.floor((width - text.length) / 2))) + text;
}

export function separator(width: number): string {
  return '-'.repeat(width);
}

/** "id-ID" for the shop locale "id", "en-US" otherwise. */
export function localeTag(locale: string | null | undefined): string {
  return locale === 'id' ? 'id-ID' : 'en-US';
}

/** The document locale: "en" stays, everything else prints in Indonesian. */
export function printLocale(locale: unknown): 'id' | 'en' {
  return locale === 'en' ? 'en' : 'id';
}

/** A sale's time as local date and time in the locale's default form. */
export function printedDateTime(time: number | string | Date | null | undefined, locale: string): string {
  const date = time instanceof Date ? time : new Date(time ?? Date.now());
  if (Number.isNaN(date.getTime())) return '-';
  return date.toLocaleString(localeTag(locale));
}

/** Text from a sale for a printed line: no printer control characters, never "undefined". */
export function printable(value: unknown): string {
  return sanitizePrintText(value);
}

/** True for a value that prints a line: present and not blank. */
export function isSet(value: unknown): boolean {
  return value !== null && value !== undefined && printable(value).trim() !== '';
}

// ---- labels of a sale's order facts ------------------------------------------------------

export function orderTypeLabel(orderType: unknown, locale: 'id' | 'en'): string | null {
  if (orderType === 'dine_in') return locale === 'id' ? 'Makan di Tempat' : 'Dine-in';
  if (orderType === 'take_away') return locale === 'id' ? 'Bawa Pulang' : 'Take Away';
  if (orderType === 'delivery') return 'Delivery';
  return null;
}

/** "#" and the whole part padded to 3 digits, for a finite number above 0. */
export function queueLabel(queueNumber: unknown): string | null {
  if (typeof queueNumber !== 'number' || !Number.isFinite(queueNumber) || queueNumber <= 0) return null;
  return `#${String(Math.trunc(queueNumber)).padStart(3, '0')}`;
}

export function deliveryModeLabel(mode: unknown, locale: 'id' | 'en'): string | null {
  const stored = printable(mode).trim();
  const m = stored.toLowerCase();
  if (m === '') return null;
  if (m.includes('pickup') || m.includes('ambil')) return locale === 'id' ? 'Ambil Sendiri' : 'Pickup';
  if (m.includes('both')) return locale === 'id' ? 'Kurir Toko / Morvel Delivery' : 'Internal / Morvel Delivery';
  if (m.includes('internal') || m.includes('kurir') || m.includes('courier')) {
    return locale === 'id' ? 'Kurir Toko' : 'Internal Courier';
  }
  if (m.includes('morvel')) return 'Morvel Delivery';
  return stored;
}

export function customerPrefix(locale: 'id' | 'en'): string {
  return locale === 'id' ? 'Pelanggan : ' : 'Customer : ';
}
