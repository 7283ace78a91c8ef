import { describe, expect, it } from 'vitest';
import type { CashMovement, Expense } from '../../storage/types';
import { capitalRecords } from './capitalStore';
import { expenseCategoryLabel } from './expenseCategories';
import { capitalCsv, expenseCsvName, expensesCsv } from './expenseCsv';
import { type ExpensePeriod, filterByPeriodAndUser } from './periodFilter';

const at = (y: number, m: number, d: number, h = 0, min = 0, s = 0, ms = 0) => new Date(y, m - 1, d, h, min, s, ms).getTime();

describe('filterByPeriodAndUser', () => {
  // Sunday 14 January 2024, 10:00; the week began on Monday the 8th.
  const sunday = new Date(2024, 0, 14, 10, 0);
  const records = [
    { id: 'last-year', timestamp: at(2023, 12, 31, 23, 59), processedBy: 'Ani' },
    { id: 'jan-1', timestamp: at(2024, 1, 1), processedBy: 'Budi' },
    { id: 'sun-7', timestamp: at(2024, 1, 7, 23, 59, 59, 999), processedBy: 'Ani' },
    { id: 'mon-8', timestamp: at(2024, 1, 8), processedBy: 'Ani' },
    { id: 'today', timestamp: at(2024, 1, 14, 0, 0), processedBy: 'Budi' },
    { id: 'future', timestamp: at(2024, 3, 1), processedBy: 'Ani' },
  ];
  const ids = (period: ExpensePeriod, from = '', to = '', user = 'all', now = sunday) =>
    filterByPeriodAndUser(records, period, from, to, user, now).map((r) => r.id);

  it.each<[string, ExpensePeriod, string, string, string, string[]]>([
    ['all', 'all', '', '', 'all', ['last-year', 'jan-1', 'sun-7', 'mon-8', 'today', 'future']],
    ['today from midnight, the future included', 'today', '', '', 'all', ['today', 'future']],
    ['a Sunday\'s week from the Monday six days earlier', 'week', '', '', 'all', ['mon-8', 'today', 'future']],
    ['the month from its first day', 'month', '', '', 'all', ['jan-1', 'sun-7', 'mon-8', 'today', 'future']],
    ['the year from 1 January', 'year', '', '', 'all', ['jan-1', 'sun-7', 'mon-8', 'today', 'future']],
    ['a range, both days whole', 'range', '2024-01-01', '2024-01-07', 'all', ['jan-1', 'sun-7']],
    ['a range with one date set filters nothing', 'range', '2024-01-08', '', 'all', ['last-year', 'jan-1', 'sun-7', 'mon-8', 'today', 'future']],
    ['one user', 'all', '', '', 'Budi', ['jan-1', 'today']],
    ['one user inside a period', 'week', '', '', 'Ani', ['mon-8', 'future']],
  ])('%s', (_name, period, from, to, user, expected) => {
    expect(ids(period, from, to, user)).toEqual(expected);
  });

  it('starts a Monday\'s week on that Monday', () => {
    expect(ids('week', '', '', 'all', new Date(2024, 0, 8, 9))).toEqual(['mon-8', 'today', 'future']);
  });
});

describe('capital records', () => {
  it('are the paid-in movements without a shift, newest first', () => {
    const move = (id: string, fields: Partial<CashMovement>): CashMovement => ({ id, shiftId: '', type: 'paid_in', amount: 1, note: '', timestamp: 0, processedBy: 'Ani', ...fields });
    const list = [
      move('old', { timestamp: 1 }),
      move('shift-in', { shiftId: 'SH-1', timestamp: 5 }),
      move('out', { type: 'paid_out', timestamp: 6 }),
      move('new', { timestamp: 9 }),
      move('absent-shift', { shiftId: undefined as unknown as string, timestamp: 3 }),
    ];
    expect(capitalRecords(list).map((m) => m.id)).toEqual(['new', 'absent-shift', 'old']);
  });
});

describe('expense CSV files', () => {
  const time = at(2024, 5, 6, 7, 8, 9);
  it('writes expenses with an empty category when none is set and "Admin" for nobody', () => {
    const expenses: Expense[] = [
      { id: 'E-1', timestamp: time, amount: 25000.5, note: 'Es "batu", 2 kg', category: 'Pembelian', processedBy: 'Ani' },
      { id: 'E-2', timestamp: time, amount: 1000, note: 'Parkir', processedBy: '' },
    ];
    expect(expensesCsv(expenses).split('\n')).toEqual([
      'date,note,amount,category,recorded_by',
      '2024-05-06T07:08:09,"Es ""batu"", 2 kg",25000.5,"Pembelian","Ani"',
      '2024-05-06T07:08:09,"Parkir",1000,"","Admin"',
    ]);
  });

  it('writes capital records without a category column', () => {
    const csv = capitalCsv([{ id: 'CM-1', shiftId: '', type: 'paid_in', amount: 500000, note: 'Modal awal', timestamp: time, processedBy: 'Budi' }]);
    expect(csv).toBe('date,note,capital_amount,recorded_by\n2024-05-06T07:08:09,"Modal awal",500000,"Budi"');
    expect(expenseCsvName('capital', 'month')).toBe('capital-month.csv');
  });
});

describe('expense category labels', () => {
  it.each([
    ['Gaji', 'en', 'Salary'],
    ['Utilitas', 'id', 'Utilitas'],
    ['Sewa Tempat', 'en', 'Sewa Tempat'],
  ])('%s in %s reads %s', (value, locale, label) => {
    expect(expenseCategoryLabel(value, locale)).toBe(label);
  });
});
