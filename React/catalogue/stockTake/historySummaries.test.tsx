import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { nextTask } from '../../storage/readInSlices';
import type { StockOpnameItem, StockOpnameSession } from '../../storage/types';
import { HistoryTab } from './HistoryTab';
import { knownSummaries, summarizeSessionsInSlices } from './historySummaries';
import { summarizeSession } from './stockTakeModel';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

/**
 * A line of a large session, with the records older or odd data leaves: counts missing or
 * null, fractional stock counted whole or exactly, SKUs the catalogue does not know.
 */
function awkwardLine(index: number, seed: number): StockOpnameItem {
  const kind = (index * 7 + seed) % 9;
  const systemStock = kind === 3 ? 2.5 : 10 + (index % 40);
  const line: StockOpnameItem = {
    skuId: kind === 5 ? `SKU-unknown-${index}` : `P-${index}_default`,
    productId: kind === 5 ? '' : `P-${index}`,
    productName: `Item ${index}`,
    variantLabel: '',
    barcode: '',
    isActive: kind !== 4,
    systemStock,
    actualStock: null,
  };
  if (kind === 0) delete (line as Partial<StockOpnameItem>).actualStock;
  else if (kind === 1) line.actualStock = systemStock;
  else if (kind === 2) line.actualStock = systemStock - 3;
  else if (kind === 3) line.actualStock = index % 2 === 0 ? 2 : 2.5;
  else if (kind === 6) line.actualStock = 0;
  else if (kind === 7) line.actualStock = systemStock + 1;
  else if (kind === 8) line.actualStock = systemStock;
  if (kind === 4) (line as { isActive?: boolean }).isActive = undefined;
  return line;
}

function session(id: string, lines: number, status: StockOpnameSession['status'], seed = 0): StockOpnameSession {
  return {
    id,
    status,
    items: Array.from({ length: lines }, (_, index) => awkwardLine(index, seed)),
    createdAt: Date.UTC(2026, 0, 10) - lines,
    completedAt: Date.UTC(2026, 0, 10, 2) - lines,
    createdBy: 'Sari',
  };
}

/** Several large sessions, an empty one and a small one. */
const fixture = () => [session('S-1', 20_000, 'completed', 1), session('S-2', 12_345, 'adjusted', 2), session('S-3', 0, 'completed'), session('S-4', 7, 'completed', 3), session('S-5', 9_001, 'completed', 4)];

/** A clock that has used up the slice's budget at every look, so the work yields at every chance. */
function everyLookYields() {
  let time = 0;
  const now = vi.fn(() => (time += 100));
  return now;
}

/** The session with its lines counted as they are read. */
function countingReads(source: StockOpnameSession): { session: StockOpnameSession; reads: () => number } {
  let reads = 0;
  const items = new Proxy(source.items, {
    get(target, key, receiver) {
      if (typeof key === 'string' && /^\d+$/.test(key)) reads += 1;
      return Reflect.get(target, key, receiver);
    },
  });
  return { session: { ...source, items }, reads: () => reads };
}

describe('the history summaries in slices', () => {
  it('give the very figures of the one-pass summary, session by session, in order', async () => {
    const sessions = fixture();
    const expected = sessions.map(summarizeSession);
    const now = everyLookYields();
    const sliced = await summarizeSessionsInSlices(sessions, { now });
    expect(sliced).toEqual(expected);
    // The work went in many slices (20,000 lines looked at every thousand), not one.
    expect(now.mock.calls.length).toBeGreaterThan(40);
    // Sliced under the real clock as well.
    expect(await summarizeSessionsInSlices(fixture())).toEqual(expected);
  });

  it('stop at the slice after the abort and keep nothing unfinished', async () => {
    const { session: counted, reads } = countingReads(session('S-9', 20_000, 'completed', 5));
    const controller = new AbortController();
    let looks = 0;
    const now = () => {
      looks += 1;
      // A newer request arrives while the fourth slice runs.
      if (looks === 4) controller.abort();
      return looks * 100;
    };
    expect(await summarizeSessionsInSlices([counted], { signal: controller.signal, now })).toBeNull();
    const readWhenStopped = reads();
    expect(readWhenStopped).toBeGreaterThan(0);
    expect(readWhenStopped).toBeLessThan(20_000);
    for (let turn = 0; turn < 5; turn += 1) await nextTask();
    expect(reads()).toBe(readWhenStopped);
    expect(knownSummaries([counted])).toBeNull();
  });

  it('do not read a session again once it is summed', async () => {
    const { session: counted, reads } = countingReads(session('S-8', 5_000, 'completed', 6));
    const first = await summarizeSessionsInSlices([counted]);
    const readOnce = reads();
    expect(readOnce).toBe(5_000);
    expect(await summarizeSessionsInSlices([counted])).toEqual(first);
    expect(knownSummaries([counted])).toEqual(first);
    expect(reads()).toBe(readOnce);
  });
});

describe('the History tab', () => {
  const figuresOf = (row: HTMLElement) => within(row).getByText(/items •/).textContent;

  it('shows its loading state first, then every session with its figures, newest first as given', async () => {
    const sessions = fixture().filter((entry) => entry.items.length > 0);
    const expected = sessions.map(summarizeSession);
    render(<HistoryTab sessions={sessions} onAdjust={() => undefined} onDelete={() => undefined} locale="en" />);
    expect(screen.getByRole('progressbar', { name: 'Loading...' })).toBeInTheDocument();
    expect(screen.queryAllByTestId('history-session')).toHaveLength(0);

    const rows = await screen.findAllByTestId('history-session');
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect(rows.map(figuresOf)).toEqual(expected.map((summary, index) => `${index === 1 ? 'Stock Adjusted' : 'Count Done'} • ${summary.total} items • ${summary.differences} Differences`));
    // Adjust All only on completed sessions with differences.
    expect(rows.map((row) => within(row).queryByRole('button', { name: 'Adjust All' }) !== null)).toEqual([true, false, true, true]);
  });

  it('shows a session once summed at once when the tab opens again, and hands the session to Adjust All', async () => {
    const sessions = [session('S-1', 3_000, 'completed', 1)];
    const first = render(<HistoryTab sessions={sessions} onAdjust={() => undefined} onDelete={() => undefined} locale="en" />);
    await screen.findAllByTestId('history-session');
    first.unmount();

    const onAdjust = vi.fn();
    render(<HistoryTab sessions={sessions} onAdjust={onAdjust} onDelete={() => undefined} locale="en" />);
    expect(screen.queryByRole('progressbar')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Adjust All' }));
    expect(onAdjust).toHaveBeenCalledWith(sessions[0]);
  });

  it('stops the older computation when the tab is left or a newer list arrives', async () => {
    // Every slice uses up its budget: the work yields after each thousand lines.
    let time = 0;
    vi.spyOn(performance, 'now').mockImplementation(() => (time += 100));
    const older = countingReads(session('S-old', 20_000, 'completed', 7));
    const view = render(<HistoryTab sessions={[older.session]} onAdjust={() => undefined} onDelete={() => undefined} locale="en" />);
    // The first slice runs, then the list is replaced by the screen's next load.
    await act(() => nextTask());
    await act(() => nextTask());
    const newer = [session('S-new', 4_000, 'completed', 8)];
    view.rerender(<HistoryTab sessions={newer} onAdjust={() => undefined} onDelete={() => undefined} locale="en" />);
    const rows = await screen.findAllByTestId('history-session');
    expect(rows.map(figuresOf)).toEqual([`Count Done • 4000 items • ${summarizeSession(newer[0]).differences} Differences`]);
    const readWhenReplaced = older.reads();
    expect(readWhenReplaced).toBeLessThan(20_000);

    const left = countingReads(session('S-left', 20_000, 'completed', 9));
    view.rerender(<HistoryTab sessions={[left.session]} onAdjust={() => undefined} onDelete={() => undefined} locale="en" />);
    await act(() => nextTask());
    await act(() => nextTask());
    view.unmount();
    const readWhenLeft = left.reads();
    for (let turn = 0; turn < 10; turn += 1) await nextTask();
    expect(older.reads()).toBe(readWhenReplaced);
    expect(left.reads()).toBe(readWhenLeft);
    expect(readWhenLeft).toBeLessThan(20_000);
  });
});
