import { describe, expect, it } from 'vitest';
import { cleanDecimalText, cleanWholeText, isPendingDecimal, parseDecimalText, parseWholeText, settleDecimalText } from './numberText';

describe('decimal text', () => {
  it.each([
    ['15000', '15000', 15000, '15000'],
    ['1.250,5', '1250,5', 1250.5, '1250.5'],
    ['1,250.5', '1250.5', 1250.5, '1250.5'],
    ['12,', '12,', 12, '12'],
    ['Rp 12.000', '12.000', 12, '12'],
    ['abc', '', 0, ''],
    ['', '', 0, ''],
    [',5', ',5', 0.5, '0.5'],
  ])('%j cleans to %j, reads %s, settles to %j', (typed, clean, value, settled) => {
    expect(cleanDecimalText(typed)).toBe(clean);
    expect(parseDecimalText(typed)).toBe(value);
    expect(settleDecimalText(typed)).toBe(settled);
  });

  it.each([
    ['12,', true],
    ['12.', true],
    ['12,5', false],
    ['', false],
  ])('%j is pending: %s', (text, pending) => {
    expect(isPendingDecimal(text)).toBe(pending);
  });
});

describe('whole-number text', () => {
  it.each([
    ['12', '12', 12],
    ['1.5', '15', 15],
    ['-3', '3', 3],
    ['', '', 0],
  ])('%j keeps %j and reads %s', (typed, clean, value) => {
    expect(cleanWholeText(typed)).toBe(clean);
    expect(parseWholeText(typed)).toBe(value);
  });
});
