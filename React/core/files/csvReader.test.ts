// The CSV reader against the reading rule taken one character at a time (quotes anywhere in a
// field, doubled quotes, the delimiter and line breaks inside quotes, CR LF counted once), on
// edge cases and on many random texts made of the characters that matter.
import { describe, expect, it } from 'vitest';
import { readCsvRows } from './csv';

function byCharacter(text: string): string[][] {
  const body = text.startsWith('\uFEFF') ? text.slice(1) : text;
  const firstLine = body.split(/\r|\n/, 1)[0] ?? '';
  const delimiter = firstLine.includes(';') && !firstLine.includes(',') ? ';' : ',';
  const rows: string[][] = [];
  let row: string[] = [];
  let field = '';
  let quoted = false;
  const endRow = () => {
    row.push(field);
    field = '';
    if (row.some((cell) => cell.trim() !== '')) rows.push(row);
    row = [];
  };
  for (let i = 0; i < body.length; i += 1) {
    const ch = body[i];
    if (quoted) {
      if (ch === '"' && body[i + 1] === '"') {
        field += '"';
        i += 1;
      } else if (ch === '"') quoted = false;
      else field += ch;
    } else if (ch === '"') quoted = true;
    else if (ch === delimiter) {
      row.push(field);
      field = '';
    } else if (ch === '\n' || ch === '\r') {
      if (ch === '\r' && body[i + 1] === '\n') i += 1;
      endRow();
    } else field += ch;
  }
  if (field !== '' || row.length > 0) endRow();
  return rows;
}

describe('readCsvRows', () => {
  it.each([
    ['a quote inside a field', 'a"b,c"d,e\nx', [['ab,cd', 'e'], ['x']]],
    ['doubled quotes and line breaks in quotes', '"x ""y""","l1\r\nl2"\r\nz,', [['x "y"', 'l1\r\nl2'], ['z', '']]],
    ['a quote never closed', 'a,"b\nc,d', [['a', 'b\nc,d']]],
    ['a lone CR and blank rows', 'a\rb\n\n , \nc', [['a'], ['b'], ['c']]],
    ['";" with a byte-order mark', '\uFEFFa;b\n"1;2";3', [['a', 'b'], ['1;2', '3']]],
  ])('reads %s', (_case, text, rows) => {
    expect(readCsvRows(text)).toEqual(rows);
    expect(byCharacter(text)).toEqual(rows);
  });

  it('agrees with the character rule on random texts', () => {
    const alphabet = ['a', 'b', ' ', ',', ';', '"', '""', '\n', '\r', '\r\n', '\uFEFF'];
    let seed = 7;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31);
    for (let round = 0; round < 2000; round += 1) {
      const length = Math.floor(random() * 30);
      const text = Array.from({ length }, () => alphabet[Math.floor(random() * alphabet.length)]).join('');
      expect(readCsvRows(text), JSON.stringify(text)).toEqual(byCharacter(text));
    }
  });
});
