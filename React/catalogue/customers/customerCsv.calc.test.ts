// The customers' CSV file as a spreadsheet opens it.
import { describe, expect, it } from 'vitest';
import { saveCsv } from '../../core/files/csv';
import type { Customer } from '../../storage/types';
import { capturedFiles, csvFileShape, findCalc, openInCalc } from '../../test/libreOffice';
import { customersCsv, customersCsvName } from './customerCsv';

const created = new Date(2024, 2, 4, 5, 6, 7).getTime();
const customers: Customer[] = [
  { id: 'CU-1', name: '=HYPERLINK("http://x","klik")', phone: '+62811', isMember: true, points: 0, createdAt: created, address: 'Jl. "Mawar", 5\nBlok A' },
  { id: 'CU-2', name: 'Ängel Sørensen', phone: '62822', email: '@cmd', isMember: false, points: 0, createdAt: created },
];

describe('the customers CSV in LibreOffice Calc', () => {
  it('opens with its byte-order mark, line feeds, plain-text formulas and every cell in place', () => {
    const calc = findCalc();
    expect(calc, 'LibreOffice Calc (Debian libreoffice-calc-nogui) must be installed').not.toBeNull();
    const [file] = capturedFiles(() => saveCsv({ filename: customersCsvName('all'), csv: customersCsv(customers) }));
    expect(file.name).toBe('customers-all.csv');
    expect(csvFileShape(file.bytes)).toEqual({ byteOrderMark: true, carriageReturns: false, endsWithLineFeed: false });

    const sheet = openInCalc(calc!, [file])['customers-all.csv'];
    expect(sheet.map((row) => row.map((cell) => cell.text))).toEqual([
      ['name', 'phone', 'email', 'address', 'is_member', 'created_at'],
      ['\'=HYPERLINK("http://x","klik")', "'+62811", '', 'Jl. "Mawar", 5\nBlok A', 'Yes', '2024-03-04T05:06:07'],
      ['Ängel Sørensen', '62822', "'@cmd", '', 'No', '2024-03-04T05:06:07'],
    ]);
    expect(sheet.flat().filter((cell) => cell.formula !== null)).toEqual([]);
    expect(sheet[1][0].type).toBe('string');
  });
});
