import { describe, expect, it } from 'vitest';
import { clippedView, visibleLines } from './windowedLines';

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

describe('clippedView', () => {
  it.each([
    // clipping boxes (nearest first), window height → view
    ['nothing clips: the window', [], 800, { top: 0, bottom: 800 }],
    ['the page scroller below the header', [{ top: 64, bottom: 800 }], 800, { top: 64, bottom: 800 }],
    ['a table scroller as tall as the list, inside the page scroller', [{ top: -9_000, bottom: 40_000 }, { top: 64, bottom: 800 }], 800, { top: 64, bottom: 800 }],
    ['a dialog body inside the dialog box', [{ top: 150, bottom: 700 }, { top: 100, bottom: 720 }], 800, { top: 150, bottom: 700 }],
    ['a scroller taller than the window', [{ top: -200, bottom: 5_000 }], 800, { top: 0, bottom: 800 }],
    ['a box not laid out yet clips nothing', [{ top: 0, bottom: 0 }, { top: 64, bottom: 800 }], 800, { top: 64, bottom: 800 }],
    ['boxes that leave nothing: the window', [{ top: 900, bottom: 1_200 }], 800, { top: 0, bottom: 800 }],
  ])('%s', (_, clips, windowHeight, expected) => {
    expect(clippedView(clips, windowHeight)).toEqual(expected);
  });
});
