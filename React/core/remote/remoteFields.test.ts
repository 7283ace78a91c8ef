// The readers of remote fields: each value of the wrong type counts as absent.
import { describe, expect, it } from 'vitest';
import { firstRemoteText, remoteNumber, remoteRecords, remoteText } from './remoteFields';

describe('remote field readers', () => {
  it.each<[string, unknown, string, number | null]>([
    ['a text', ' Sari ', ' Sari ', null],
    ['a number text', ' 12.5 ', ' 12.5 ', 12.5],
    ['a number', 42, '42', 42],
    ['an infinite number', Infinity, '', null],
    ['NaN', Number.NaN, '', null],
    ['a blank text', '   ', '   ', null],
    ['an object', { name: 'Sari' }, '', null],
    ['a list', ['Sari'], '', null],
    ['a flag', true, '', null],
    ['null', null, '', null],
    ['nothing', undefined, '', null],
    ['a text that is no number', '1e400', '1e400', null],
  ])('%s reads as text %j and number %j', (_label, value, text, number) => {
    expect(remoteText(value)).toBe(text);
    expect(remoteNumber(value)).toBe(number);
  });

  it('takes the first text that is not blank, skipping values of other types', () => {
    expect(firstRemoteText(undefined, { a: 1 }, '  ', ['x'], ' Budi ', 'Sari')).toBe('Budi');
    expect(firstRemoteText(null, false, {})).toBe('');
  });

  it.each<[string, unknown, unknown[]]>([
    ['a list of objects and other values', [{ a: 1 }, null, 'x', 3, [1], { b: 2 }], [{ a: 1 }, { b: 2 }]],
    ['an object', { 0: { a: 1 } }, []],
    ['a text', 'items', []],
    ['nothing', undefined, []],
  ])('keeps only the objects of %s', (_label, value, expected) => {
    expect(remoteRecords(value)).toEqual(expected);
  });
});
