import { describe, expect, it } from 'vitest';
import { readNumberCell } from './numberCell';

describe('readNumberCell', () => {
  it.each([
    ['0', 0],
    ['15000', 15000],
    ['12.5', 12.5],
    ['.5', 0.5],
    ['7.', 7],
    ['+3', 3],
    ['-500', -500],
    ['-0', 0],
    ['1e3', 1000],
    ['2.5E-2', 0.025],
    ['007', 7],
  ])('reads %j as %j', (text, value) => {
    expect(readNumberCell(text)).toBe(value);
  });

  it.each(['', '0x10', '0b1', '0o7', '1e309', '-1e309', 'Infinity', '-Infinity', 'NaN', 'abc', '12,5', '1 000', '1.2.3', '5kg', '.', '-', 'e5', '1e'])(
    'refuses %j',
    (text) => {
      expect(readNumberCell(text)).toBeNull();
    },
  );
});
