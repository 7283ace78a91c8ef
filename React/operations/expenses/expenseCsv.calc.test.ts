// The expenses' and capital cash's CSV files as a spreadsheet opens them.
import { describe, expect, it } from 'vitest';
import { saveCsv } from '../../core/files/csv';
import type { CashMovement, Expense } from '../../storage/types';
import { capturedFiles, csvFileShape, findCalc, openInCalc } from '../../test/libreOffice';
import { capitalCsv, expenseCsvName, expensesCsv } from './expenseCsv';

const time = new Date(2024, 6, 8, 9, 10, 11).getTime();
const expenses: Expense[] = [
  { id: 'E-1', timestamp: time, amount: 25000.5, note: '-2+3 es batu', category: 'Pembelian', processedBy: '=cmd|"/c calc"!A1' },
  { id: 'E-2', timestamp: time, amount: 1000, note: 'Parkir, "depan"', processedBy: '' },
];
const capital: CashMovement[] = [{ id: 'CM-1', shiftId: '', type: 'paid_in', amount: 500000, note: '@SUM(1+1)', timestamp: time, processedBy: 'Budi' }];

const texts = (sheet: { text: string }[][]) => sheet.map((row) => row.map((cell) => cell.text));

describe('the expense and capital CSV files in LibreOffice Calc', () => {
  it('open with their byte-order mark, line feeds, numbers as numbers and texts never run as formulas', () => {
    const calc = findCalc();
    expect(calc, 'LibreOffice Calc (Debian libreoffice-calc-nogui) must be installed').not.toBeNull();
    const files = capturedFiles(() => {
      saveCsv({ filename: expenseCsvName('expenses', 'all'), csv: expensesCsv(expenses) });
      saveCsv({ filename: expenseCsvName('capital', 'all'), csv: capitalCsv(capital) });
    });
    expect(files.map((file) => file.name)).toEqual(['expenses-all.csv', 'capital-all.csv']);
    for (const file of files) expect(csvFileShape(file.bytes)).toEqual({ byteOrderMark: true, carriageReturns: false, endsWithLineFeed: false });

    const sheets = openInCalc(calc!, files);
    const spent = sheets['expenses-all.csv'];
    expect(texts(spent)).toEqual([
      ['date', 'note', 'amount', 'category', 'recorded_by'],
      ['2024-07-08T09:10:11', "'-2+3 es batu", '25000.5', 'Pembelian', '\'=cmd|"/c calc"!A1'],
      ['2024-07-08T09:10:11', 'Parkir, "depan"', '1000', '', 'Admin'],
    ]);
    expect(spent.slice(1).map((row) => row[2].type)).toEqual(['float', 'float']);
    const cash = sheets['capital-all.csv'];
    expect(texts(cash)).toEqual([
      ['date', 'note', 'capital_amount', 'recorded_by'],
      ['2024-07-08T09:10:11', "'@SUM(1+1)", '500000', 'Budi'],
    ]);
    expect(cash[1][2].type).toBe('float');
    expect([...spent, ...cash].flat().filter((cell) => cell.formula !== null)).toEqual([]);
  });
});
