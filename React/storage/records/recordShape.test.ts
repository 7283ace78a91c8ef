import { describe, expect, it } from 'vitest';
import { newestFirst, oldestFirst } from './recordShape';

type Row = { id: string; at?: unknown };
const rows = (...values: unknown[]): Row[] => values.map((at, index) => ({ id: `r${index}`, at }));
const ids = (list: Row[]) => list.map((row) => row.id);

describe('newestFirst and oldestFirst', () => {
  it.each<[string, Row[], string[]]>([
    ['largest first', rows(1, 3, 2), ['r1', 'r2', 'r0']],
    ['equal values keep their order', rows(5, 7, 5, 7, 5), ['r1', 'r3', 'r0', 'r2', 'r4']],
    ['numbers as text count by their value', rows('10', 9, '11'), ['r2', 'r0', 'r1']],
    ['missing, null, text and infinite values count as 0, behind positives and ahead of negatives', rows(undefined, -1, 'x', 2, null, Infinity), ['r3', 'r0', 'r2', 'r4', 'r5', 'r1']],
    ['an empty list', [], []],
  ])('%s', (_label, list, expected) => {
    const before = ids(list);
    expect(ids(newestFirst(list, 'at'))).toEqual(expected);
    // A copy is sorted, the caller's list stays as it was; oldest first is the reverse.
    expect(ids(list)).toEqual(before);
    expect(ids(oldestFirst(list, 'at'))).toEqual([...expected].reverse());
  });

  it('sorts a long list that arrives oldest first like the engine sorts it', () => {
    const list = Array.from({ length: 5_000 }, (_, index) => ({ id: `r${index}`, at: Math.floor(index / 3) }));
    const expected = [...list].sort((a, b) => b.at - a.at);
    expect(newestFirst(list, 'at')).toEqual(expected);
  });
});
