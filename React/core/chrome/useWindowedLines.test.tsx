// The windowing hook in jsdom, which lays nothing out: the element boxes are stubbed, and a scroll
// event stands for the user's scrolling.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { CSSProperties } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LineSpacer } from './LineSpacer';
import { useWindowedLines } from './windowedLines';

/** The stubbed layout: each element's top (0 unless set) and the height of every line. */
const tops = new Map<Element, number>();
const heights = new Map<Element, number>();
let lineHeight = 0;

beforeEach(() => {
  tops.clear();
  heights.clear();
  lineHeight = 0;
  vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
    const top = tops.get(this) ?? 0;
    const height = heights.get(this) ?? (this.matches('[data-line]') ? lineHeight : 0);
    return { x: 0, y: top, top, bottom: top + height, left: 0, right: 800, width: 800, height, toJSON: () => ({}) } as DOMRect;
  });
});
afterEach(cleanup);

function Lines({ count }: { count: number }) {
  const lines = useWindowedLines(count);
  return (
    <table>
      <tbody ref={lines.listRef} data-testid="list">
        {lines.before > 0 && <LineSpacer height={lines.before} columns={1} />}
        {Array.from({ length: lines.end - lines.start }, (_, offset) => (
          <tr key={lines.start + offset} data-line="" ref={offset === 0 ? lines.lineRef : undefined}>
            <td>{`line ${lines.start + offset}`}</td>
          </tr>
        ))}
        {lines.after > 0 && <LineSpacer height={lines.after} columns={1} />}
      </tbody>
    </table>
  );
}

const drawn = () => screen.queryAllByRole('row').map((row) => row.textContent);
const spacers = () => [...document.querySelectorAll('tr[aria-hidden="true"] td')].map((cell) => (cell as HTMLElement).style.height);

describe('useWindowedLines', () => {
  it('without layout draws the first lines by the estimated height, with a spacer for the rest', () => {
    // The window of jsdom is 768 px high: 12 lines of 64 px and 8 more below.
    render(<Lines count={1_000} />);
    expect(drawn()).toEqual(Array.from({ length: 20 }, (_, i) => `line ${i}`));
    expect(spacers()).toEqual([`${980 * 64}px`]);
  });

  it('measures the lines from the first drawn one and follows the window scrolling', () => {
    lineHeight = 40;
    render(<Lines count={1_000} />);
    // 768 / 40 → 20 lines in view, 8 more below.
    expect(drawn()).toHaveLength(28);
    tops.set(screen.getByTestId('list'), -4_000);
    act(() => {
      fireEvent.scroll(window);
    });
    // Line 100 is at the top of the view; 8 lines before it and 8 after the view are drawn too.
    expect(drawn()[0]).toBe('line 92');
    expect(drawn().at(-1)).toBe('line 127');
    expect(spacers()).toEqual([`${92 * 40}px`, `${(1_000 - 128) * 40}px`]);
  });

  it.each<[string, CSSProperties, CSSProperties, string[]]>([
    // A scroller clips the view to its box, even behind a horizontal scroller as tall as the list.
    ['a scroller around a horizontal scroller', { overflowY: 'auto' }, { overflowX: 'auto', overflowY: 'auto' }, ['line 42', 'line 72']],
    // A fixed dialog is not clipped by the scroller around it: its own box is the view.
    ['a fixed dialog inside a scroller', { overflowY: 'auto' }, { position: 'fixed', overflowY: 'auto' }, ['line 42', 'line 91']],
  ])('clips the view to %s, and places again when one of them scrolls', (_, outerStyle, innerStyle, [first, last]) => {
    lineHeight = 20;
    render(
      <div data-testid="outer" style={outerStyle}>
        <div data-testid="inner" style={innerStyle}>
          <Lines count={500} />
        </div>
      </div>,
    );
    const inner = screen.getByTestId('inner');
    const outer = screen.getByTestId('outer');
    // The outer box shows 100–400 px of the window; the inner one 100–800 px, as tall as it is.
    tops.set(outer, 100).set(inner, 100);
    heights.set(outer, 300).set(inner, 700);
    // The list is scrolled by 1,000 px within them.
    tops.set(screen.getByTestId('list'), -900);
    act(() => {
      fireEvent.scroll(inner);
    });
    expect([drawn()[0], drawn().at(-1)]).toEqual([first, last]);
  });

  it('draws nothing for an empty list and all of a short one', () => {
    const { rerender } = render(<Lines count={0} />);
    expect(drawn()).toEqual([]);
    expect(spacers()).toEqual([]);
    rerender(<Lines count={3} />);
    expect(drawn()).toEqual(['line 0', 'line 1', 'line 2']);
    expect(spacers()).toEqual([]);
  });
});
