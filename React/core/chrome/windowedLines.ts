// Draws only the lines near the view: a list of 100,000 lines keeps every line in memory while the
// page holds the few dozen around the scroll position, with spacers standing in for the rest.
// The lines (table rows or cards) share one height, measured from a drawn line.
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

export interface Span {
  top: number;
  bottom: number;
}

/**
 * The part of the window that the boxes clipping the list leave visible. A box without height
 * (not laid out yet, or none at all) clips nothing; with nothing left, the window is the view.
 */
export function clippedView(clips: readonly Span[], windowHeight: number): Span {
  let top = 0;
  let bottom = windowHeight;
  for (const clip of clips) {
    if (clip.bottom - clip.top <= 0) continue;
    top = Math.max(top, clip.top);
    bottom = Math.min(bottom, clip.bottom);
  }
  return bottom > top ? { top, bottom } : { top: 0, bottom: windowHeight };
}

/**
 * The ancestors whose box can hide part of the list: every one that does not let its content
 * overflow vertically, up to a fixed one (a dialog), which the boxes around it do not clip. Not
 * only the nearest scrolling one: a table's horizontal scroller computes as a vertical one too,
 * and a dialog's list scrolls inside the dialog's own box.
 */
function clippingAncestors(node: HTMLElement): HTMLElement[] {
  const clips: HTMLElement[] = [];
  for (let parent = node.parentElement; parent; parent = parent.parentElement) {
    const style = getComputedStyle(parent);
    if (style.overflowY !== '' && style.overflowY !== 'visible') clips.push(parent);
    if (style.position === 'fixed') break;
  }
  return clips;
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
  const clips = useMemo(() => (list ? clippingAncestors(list) : []), [list]);

  const place = useCallback(() => {
    if (!list) return;
    const view = clippedView(clips.map((clip) => clip.getBoundingClientRect()), window.innerHeight);
    const next = visibleLines(count, lineHeight, list.getBoundingClientRect().top, view.top, view.bottom);
    setRange((current) => (current.start === next.start && current.end === next.end ? current : next));
  }, [list, clips, count, lineHeight]);

  useLayoutEffect(place, [place]);

  useEffect(() => {
    if (!list) return undefined;
    // Scroll events do not bubble: caught on their way down, any of the clipping boxes counts.
    window.addEventListener('scroll', place, { capture: true, passive: true });
    window.addEventListener('resize', place);
    return () => {
      window.removeEventListener('scroll', place, { capture: true });
      window.removeEventListener('resize', place);
    };
  }, [list, place]);

  const lineRef = useCallback((node: HTMLElement | null) => {
    const height = node?.getBoundingClientRect().height ?? 0;
    if (height > 0) setLineHeight((current) => (Math.abs(current - height) < 0.5 ? current : height));
  }, []);

  const start = Math.min(range.start, count);
  const end = Math.min(Math.max(range.end, start), count);
  return { listRef: setList, lineRef, start, end, before: start * lineHeight, after: (count - end) * lineHeight };
}
