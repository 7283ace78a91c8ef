// The report summary and item files as a spreadsheet opens them.
import { describe, expect, it } from 'vitest';
import { cartLine, transaction } from '../test/stateFixtures';
import { capturedFiles, csvFileShape, findCalc, openInCalc } from '../test/libreOffice';
import { saveCsv } from '../core/files/csv';
import { activityLogsCsv } from './logs/activityLogModel';
import { ITEMS_HEADER, SUMMARY_HEADER, exportReportItems, exportReportSummary, type ReportCsvInput } from './reportCsv';

const time = new Date(2025, 2, 5, 23, 59, 58).getTime();
const input: ReportCsvInput = {
  transactions: [
    transaction('T-1', {
      orderNumber: 'ORD-1', timestamp: time, total: 18000, processedBy: '@admin', customerName: '-Budi, "VIP"', queueNumber: 12,
      items: [
        cartLine('s1', { productName: '=1+1', quantity: 2, price: 10000, activePrice: 10000, note: 'line1\nline2' }),
        cartLine('adj', { isAdjustment: true, productName: 'Potongan', quantity: 1, price: -2000, activePrice: -2000 }),
      ],
    }),
  ],
  expenses: [{ id: 'E-1', timestamp: time, amount: 150000, note: '+tip', processedBy: 'Sri' }],
  customers: [],
  sources: [],
};

const texts = (sheet: { text: string }[][]) => sheet.map((row) => row.map((cell) => cell.text));

const logs = [
  { id: 'L-1', timestamp: time, userId: 'U', userName: '', action: 'Void Transaction', details: 'Voided ORD-1: "wrong"\nsecond line' },
  { id: 'L-2', timestamp: time, userId: 'U', userName: '@Sari', action: 'Login', details: '=cmd|"/c calc"!A1' },
];

describe('the report and activity-log CSV files in LibreOffice Calc', () => {
  it('open with their byte-order mark and line feeds, amounts as numbers and no text run as a formula', () => {
    const calc = findCalc();
    expect(calc, 'LibreOffice Calc (Debian libreoffice-calc-nogui) must be installed').not.toBeNull();
    const files = capturedFiles(() => {
      exportReportSummary(input, 'today', true);
      exportReportItems(input, 'today', true);
      saveCsv({ filename: 'activity-logs-2025-03-05.csv', csv: activityLogsCsv(logs) });
    });
    expect(files.map((file) => file.name)).toEqual(['report-summary-today-with-voided.csv', 'report-items-today-with-voided.csv', 'activity-logs-2025-03-05.csv']);
    for (const file of files) expect(csvFileShape(file.bytes)).toEqual({ byteOrderMark: true, carriageReturns: false, endsWithLineFeed: false });

    const sheets = openInCalc(calc!, files);
    const summary = sheets['report-summary-today-with-voided.csv'];
    expect(texts(summary)[0]).toEqual([...SUMMARY_HEADER]);
    expect(summary).toHaveLength(3);
    const sale = summary[1];
    expect(sale[0].text).toBe('transaction');
    expect(sale[3].text).toBe('2025-03-05T23:59:58');
    expect(sale[6].text).toBe("'@admin");
    expect(sale[7].text).toBe(`'-Budi, "VIP"`);
    expect(sale[14]).toMatchObject({ text: '12', type: 'float' });
    expect(sale.slice(15, 29).map((cell) => cell.type)).toEqual(Array(14).fill('float'));
    expect(sale[16].text).toBe('18000');
    const expense = summary[2];
    expect(expense[0].text).toBe('expense');
    expect(expense.slice(29).map((cell) => cell.text)).toEqual(['ORD-E-1', "'+tip", '-150000', 'Sri']);
    expect(expense[31].type).toBe('float');

    const items = sheets['report-items-today-with-voided.csv'];
    expect(texts(items)[0]).toEqual([...ITEMS_HEADER]);
    expect(texts(items).slice(1).map((row) => row.slice(14))).toEqual([
      ["'=1+1", '', 'line1\nline2', '2', '10000', '20000'],
      ['Potongan', '', '', '1', '-2000', '-2000'],
    ]);
    expect(items[2][19].type).toBe('float');
    const activity = sheets['activity-logs-2025-03-05.csv'];
    expect(texts(activity)).toEqual([
      ['timestamp', 'user', 'action', 'details'],
      ['2025-03-05T23:59:58', '', 'Void Transaction', 'Voided ORD-1: "wrong"\nsecond line'],
      ['2025-03-05T23:59:58', "'@Sari", 'Login', '\'=cmd|"/c calc"!A1'],
    ]);
    expect([...summary, ...items, ...activity].flat().filter((cell) => cell.formula !== null)).toEqual([]);
  }, 120_000);
});
