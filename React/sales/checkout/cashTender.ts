// The cash dialog's figures, keypad and quick amounts.
import { getQuickCashAmounts } from '../../core/format';
import { readTender } from '../../core/sale/totals';

export interface CashFigures {
  received: number;
  change: number;
  /** Received is below the total: finishing is refused and the change shows in red. */
  short: boolean;
}

export function cashFigures(total: number, tenderText: string): CashFigures {
  const received = readTender(tenderText);
  return { received, change: Math.max(0, received - total), short: received < total };
}

export interface KeypadKey {
  /** What `handleNumpad` receives. */
  key: string;
  label: string;
  /** Tooltip of the two editing keys. */
  title?: string;
}

export const CASH_KEYPAD: readonly KeypadKey[] = [
  ...['1', '2', '3', '4', '5', '6', '7', '8', '9'].map((digit) => ({ key: digit, label: digit })),
  { key: '←', label: '←', title: 'Hapus 1 digit' },
  { key: '0', label: '0' },
  { key: 'C', label: 'C', title: 'Hapus semua' },
];

/** The keypad key a keyboard key stands for while the dialog is open; null for any other key. */
export function keypadKeyFor(eventKey: string): string | null {
  if (/^[0-9]$/.test(eventKey)) return eventKey;
  if (eventKey === 'Backspace') return '←';
  if (eventKey === 'c' || eventKey === 'C') return 'C';
  return null;
}

/** The quick row: the exact total first, then up to three rounder amounts above it. */
export function quickCashRow(total: number, currency: string, locale: string): number[] {
  return [total, ...getQuickCashAmounts(total, { currency, locale, limit: 3 })];
}
