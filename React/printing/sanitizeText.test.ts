import { describe, expect, it } from 'vitest';
import { sanitizePrintText, stripControlCharacters } from './sanitizeText';

describe('stripControlCharacters', () => {
  it.each<[string, string, string]>([
    ['plain text', 'Kopi Susu x2', 'Kopi Susu x2'],
    ['line feeds stay', 'a\nb\n\nc\n', 'a\nb\n\nc\n'],
    ['CR LF becomes LF', 'a\r\nb\rc', 'a\nbc'],
    ['the drawer kick is removed', 'Budi\x1bp\x00\x19\x19', 'Budip'],
    ['printer mode changes are removed', '\x1b@\x1d!\x11Big\x1bE\x01', '@!BigE'],
    ['tab, bell, form feed, NUL', 'a\tb\x07c\x0cd\x00e', 'abcde'],
    ['DEL and C1 controls', 'a\x7fb\u0085c\u009bd', 'abcd'],
    ['FS and DLE commands', '\x1c.\x10\x14\x01x', '.x'],
    ['letters outside ASCII stay', 'Café – ½ ✓ 日本', 'Café – ½ ✓ 日本'],
  ])('%s', (_name, input, expected) => {
    expect(stripControlCharacters(input)).toBe(expected);
  });

  it('leaves no byte below 0x20 except LF in the UTF-8 of any text', () => {
    let all = '';
    for (let point = 0; point < 0x100; point += 1) all += String.fromCharCode(point);
    const bytes = new TextEncoder().encode(stripControlCharacters(all));
    expect([...bytes].filter((byte) => (byte < 0x20 && byte !== 0x0a) || byte === 0x7f)).toEqual([]);
    expect([...bytes].filter((byte) => byte === 0x0a)).toHaveLength(1);
  });

  it.each<[unknown, string]>([
    [null, ''],
    [undefined, ''],
    [12, '12'],
    ['x\x1by', 'xy'],
  ])('sanitizePrintText(%j)', (value, expected) => {
    expect(sanitizePrintText(value)).toBe(expected);
  });
});
