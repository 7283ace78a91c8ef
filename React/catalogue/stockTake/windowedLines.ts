// Draws only the lines near the view: a list of 20,000 lines keeps every line in memory while the
// page holds the few dozen around the scroll position, with spacers standing in for the rest.
// The lines share one height, measured from a drawn line.
import { useCallback, useEffect, useLayoutEffect, useMemo, useState } from 'react';

export interface LineWindow {
  /** The first drawn line. */
  start: number;
  /** One past the last drawn line. */
  end: number;
}

export const ESTIMATED_LINE_HEIGHT = 64;
export const OVERSCAN_LINES = 8;

/** The lines [start, end) that overlap the view from `viewTop` to `viewBottom`, `overscan` more on each side. */
export function visibleLines(count: number, lineHeight: number, listTop: number, viewTop: number, viewBottom: number, overscan = OVERSCAN_LINES): LineWindow {
  if (count <= 0) return { start: 0, end: 0 };
  const height = lineHeight > 0 ? lineHeight : ESTIMATED_LINE_HEIGHT;
  const first = Math.floor((viewTop - listTop) / height) - overscan;
  const last = Math.ceil((viewBottom - listTop) / height) + overscan;
  const start = Math.min(count, Math.max(0, first));
  return { start, end: Math.min(count, Math.max(start, last)) };
}

function scrollParent(node: HTMLElement): HTMLElement | null {
  for (let parent = node.parentElement; parent; parent = parent.parentElement) {
    if (/(auto|scroll|overlay)/.test(getComputedStyle(parent).overflowY)) return parent;
  }
  return null;
}

function viewOf(parent: HTMLElement | null): { top: number; bottom: number } {
  const box = parent?.getBoundingClientRect();
  // A parent that has no height yet (or none at all) leaves the window as the view.
  return box && box.height > 0 ? { top: box.top, bottom: box.bottom } : { top: 0, bottom: window.innerHeight };
}

export interface WindowedLines extends LineWindow {
  /** The callback ref of the element that holds the lines. */
  listRef: (node: HTMLElement | null) => void;
  /** The callback ref of the first drawn line, which gives the lines' height. */
  lineRef: (node: HTMLElement | null) => void;
  /** The height the lines before `start` and after `end` would take. */
  before: number;
  after: number;
}

export function useWindowedLines(count: number): WindowedLines {
  const [list, setList] = useState<HTMLElement | null>(null);
  const [lineHeight, setLineHeight] = useState(ESTIMATED_LINE_HEIGHT);
  const [range, setRange] = useState<LineWindow>(() => visibleLines(count, ESTIMATED_LINE_HEIGHT, 0, 0, typeof window === 'undefined' ? 800 : window.innerHeight));

  // Looked up once per list: reading every ancestor's style at each scroll would cost more than drawing.
  const parent = useMemo(() => (list ? scrollParent(list) : null), [list]);

  const place = useCallback(() => {
    if (!list) return;
    const view = viewOf(parent);
    const next = visibleLines(count, lineHeight, list.getBoundingClientRect().top, view.top, view.bottom);
    setRange((current) => (current.start === next.start && current.end === next.end ? current : next));
  }, [list, parent, count, lineHeight]);

  useLayoutEffect(place, [place]);

  useEffect(() => {
    if (!list) return undefined;
    const target: HTMLElement | Window = parent ?? window;
    target.addEventListener('scroll', place, { passive: true });
    window.addEventListener('resize', place);
    return () => {
      target.removeEventListener('scroll', place);
      window.removeEventListener('resize', place);
    };
  }, [list, parent, place]);

  const lineRef = useCallback((node: HTMLElement | null) => {
    const height = node?.getBoundingClientRect().height ?? 0;
    if (height > 0) setLineHeight((current) => (Math.abs(current - height) < 0.5 ? current : height));
  }, []);

  const start = Math.min(range.start, count);
  const end = Math.min(Math.max(range.end, start), count);
  return { listRef: setList, lineRef, start, end, before: start * lineHeight, after: (count - end) * lineHeight };
}
