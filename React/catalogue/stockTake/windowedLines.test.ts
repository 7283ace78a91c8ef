import { describe, expect, it } from 'vitest';
import { visibleLines } from './windowedLines';

describe('visibleLines', () => {
  it.each([
    // count, line height, list top, view top, view bottom, overscan → drawn lines
    ['a list in full view', 5, 50, 100, 0, 800, 2, { start: 0, end: 5 }],
    ['the top of a long list below the toolbar', 20_000, 50, 300, 0, 800, 2, { start: 0, end: 12 }],
    ['a list scrolled far down', 20_000, 50, -500_000, 0, 800, 2, { start: 9998, end: 10018 }],
    ['the end of a long list', 20_000, 50, -999_500, 0, 800, 2, { start: 19988, end: 20000 }],
    ['a view inside a scrolled parent', 1000, 40, -380, 100, 500, 0, { start: 12, end: 22 }],
    ['a list still below the view', 1000, 40, 2000, 0, 800, 3, { start: 0, end: 0 }],
    ['an empty list', 0, 40, 0, 0, 800, 3, { start: 0, end: 0 }],
    ['no height measured yet (the estimate)', 100, 0, 0, 0, 640, 0, { start: 0, end: 10 }],
  ])('%s', (_, count, height, listTop, viewTop, viewBottom, overscan, expected) => {
    expect(visibleLines(count, height, listTop, viewTop, viewBottom, overscan)).toEqual(expected);
  });
});
