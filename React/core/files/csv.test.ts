import { afterEach, describe, expect, it, vi } from 'vitest';
import { csvField, csvNumber, csvQuoted, readCsvRows, saveCsv } from './csv';

describe('csv cells', () => {
  it.each([
    ['', ''],
    ['plain', 'plain'],
    ['a,b', '"a,b"'],
    ['say "hi"', '"say ""hi"""'],
    ['two\nlines', '"two\nlines"'],
    ['=SUM(A1:A2)', "'=SUM(A1:A2)"],
    ['+62 811', "'+62 811"],
    ['-5', "'-5"],
    ['@cmd', "'@cmd"],
    ['\tx', "'\tx"],
    ['=1,2', `"'=1,2"`],
  ])('csvField(%j) is %j', (text, cell) => {
    expect(csvField(text)).toBe(cell);
  });

  it('writes absent texts as empty cells', () => {
    expect(csvField(undefined)).toBe('');
    expect(csvField(null)).toBe('');
  });

  it.each([
    ['x', '"x"'],
    ['', '""'],
    ['a "b"', '"a ""b"""'],
    ['=HYPERLINK("x")', `"'=HYPERLINK(""x"")"`],
  ])('csvQuoted(%j) is %j', (text, cell) => {
    expect(csvQuoted(text)).toBe(cell);
  });

  it('keeps numbers as numbers, negatives included', () => {
    expect(csvNumber(-1500)).toBe('-1500');
    expect(csvNumber(0.25)).toBe('0.25');
    expect(csvNumber(Number.NaN)).toBe('0');
  });
});

describe('readCsvRows', () => {
  it.each([
    ['comma', 'a,b\n1,2', [['a', 'b'], ['1', '2']]],
    ['semicolon header without commas', 'a;b\r\n1;2,5', [['a', 'b'], ['1', '2,5']]],
    ['semicolon with a comma in the header stays comma', 'a;x,b\n1;2,3', [['a;x', 'b'], ['1;2', '3']]],
    ['byte-order mark dropped', '\uFEFFname\nTea', [['name'], ['Tea']]],
    ['quoted delimiter and line break', 'n,d\n"Tea, hot","line1\nline2"', [['n', 'd'], ['Tea, hot', 'line1\nline2']]],
    ['doubled quote inside quotes', 'n\n"say ""hi"""', [['n'], ['say "hi"']]],
    ['quote opening inside a field', 'n\nab"c,d"e', [['n'], ['abc,de']]],
    ['CR alone ends a row', 'a\r1\r2', [['a'], ['1'], ['2']]],
    ['blank rows dropped', 'a,b\n , \n\n1,2\n', [['a', 'b'], ['1', '2']]],
    ['empty', '', []],
  ])('%s', (_name, text, rows) => {
    expect(readCsvRows(text)).toEqual(rows);
  });
});

describe('saveCsv', () => {
  afterEach(() => {
    delete (window as { AndroidBridge?: unknown }).AndroidBridge;
  });

  const decode = (base64: string) => new TextDecoder('utf-8', { ignoreBOM: true }).decode(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));

  it('hands the bridge the UTF-8 bytes with one byte-order mark', () => {
    const shareFile = vi.fn();
    (window as { AndroidBridge?: unknown }).AndroidBridge = { shareFile };
    saveCsv({ filename: 'x.csv', csv: 'name\nKopi Susu ☕' });
    saveCsv({ filename: 'y.csv', csv: '\uFEFFa' });
    expect(shareFile).toHaveBeenCalledTimes(2);
    const [name, type, base64] = shareFile.mock.calls[0] as [string, string, string];
    expect([name, type]).toEqual(['x.csv', 'text/csv;charset=utf-8;']);
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    expect([...bytes.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    expect(decode(base64)).toBe('\uFEFFname\nKopi Susu ☕');
    expect(decode((shareFile.mock.calls[1] as string[])[2])).toBe('\uFEFFa');
  });

  it('encodes a file larger than one slice whole', () => {
    const shareFile = vi.fn();
    (window as { AndroidBridge?: unknown }).AndroidBridge = { shareFile };
    const csv = 'é'.repeat(40_000);
    saveCsv({ filename: 'big.csv', csv });
    expect(decode((shareFile.mock.calls[0] as string[])[2])).toBe('\uFEFF' + csv);
  });

  it('downloads through a temporary link without the bridge', () => {
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(() => undefined);
    const create = vi.fn(() => 'blob:1');
    const revoke = vi.fn();
    Object.assign(URL, { createObjectURL: create, revokeObjectURL: revoke });
    saveCsv({ filename: 'z.csv', csv: 'a' });
    expect(click).toHaveBeenCalledTimes(1);
    const link = click.mock.contexts[0] as HTMLAnchorElement;
    expect(link.download).toBe('z.csv');
    expect(link.isConnected).toBe(false);
    expect(revoke).toHaveBeenCalledWith('blob:1');
  });
});
