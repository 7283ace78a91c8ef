import { describe, expect, it } from 'vitest';
import { applyNumpadKey } from '../../core/sale/cart/numpad';
import { CASH_KEYPAD, cashFigures, keypadKeyFor, quickCashRow } from './cashTender';

describe('cash figures', () => {
  const cases: [number, string, { received: number; change: number; short: boolean }][] = [
    [47500, '50000', { received: 50000, change: 2500, short: false }],
    [47500, '47500', { received: 47500, change: 0, short: false }],
    [47500, '40000', { received: 40000, change: 0, short: true }],
    [47500, '', { received: 0, change: 0, short: true }],
    [47500, 'abc', { received: 0, change: 0, short: true }],
    [12.5, '20', { received: 20, change: 7.5, short: false }],
  ];
  it.each(cases)('total %d, tender %j', (total, tender, expected) => {
    expect(cashFigures(total, tender)).toEqual(expected);
  });
});

describe('the keypad', () => {
  it('has 1 to 9, remove one, 0 and clear in that order', () => {
    expect(CASH_KEYPAD.map((k) => k.key)).toEqual(['1', '2', '3', '4', '5', '6', '7', '8', '9', '←', '0', 'C']);
    expect(CASH_KEYPAD.find((k) => k.key === '←')?.title).toBe('Hapus 1 digit');
    expect(CASH_KEYPAD.find((k) => k.key === 'C')?.title).toBe('Hapus semua');
  });

  const keys: [string, string | null][] = [
    ['5', '5'],
    ['0', '0'],
    ['Backspace', '←'],
    ['c', 'C'],
    ['C', 'C'],
    ['Enter', null],
    ['Escape', null],
    ['a', null],
    ['.', null],
    ['F5', null],
  ];
  it.each(keys)('keyboard %j is keypad %j', (key, expected) => {
    expect(keypadKeyFor(key)).toBe(expected);
  });

  it('typing 5, 0, 0, 0, 0, Backspace, 0 on the tender "0" gives 50000', () => {
    const typed = ['5', '0', '0', '0', '0', 'Backspace', '0'].map((key) => keypadKeyFor(key)!);
    expect(typed.reduce(applyNumpadKey, '0')).toBe('50000');
    expect(applyNumpadKey('50000', keypadKeyFor('c')!)).toBe('0');
  });
});

describe('quick amounts', () => {
  it('offers the exact total and three rounder amounts above 47,500 in rupiah', () => {
    const row = quickCashRow(47500, 'IDR', 'id');
    expect(row).toHaveLength(4);
    expect(row[0]).toBe(47500);
    for (const amount of row.slice(1)) {
      expect(amount).toBeGreaterThan(47500);
      expect(amount % 5000).toBe(0);
    }
    expect(row.slice(1)).toEqual([...row.slice(1)].sort((a, b) => a - b));
  });

  it('offers cents amounts for dollars', () => {
    const row = quickCashRow(12.3, 'USD', 'en');
    expect(row[0]).toBe(12.3);
    expect(row.slice(1).every((amount) => amount > 12.3)).toBe(true);
  });
});
