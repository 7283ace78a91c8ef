import { describe, expect, it } from 'vitest';
import { readInSlices } from './readInSlices';

describe('readInSlices', () => {
  it.each([
    ['fewer rows than a slice', 3, 5],
    ['an exact number of slices', 6, 3],
    ['a last slice that is short', 7, 3],
    ['no rows', 0, 2],
  ])('reads every row once, in order, into the same list: %s', async (_label, count, slice) => {
    const rows: unknown[] = Array.from({ length: count }, (_, index) => ({ n: index }));
    const seen: number[] = [];
    const read = await readInSlices(rows, (row) => {
      seen.push(row.n as number);
      return `record ${String(row.n)}`;
    }, slice);
    expect(read).toBe(rows);
    expect(read).toEqual(Array.from({ length: count }, (_, index) => `record ${index}`));
    expect(seen).toEqual(Array.from({ length: count }, (_, index) => index));
  });

  it('reads the next slice only in a later task', async () => {
    const order: string[] = [];
    const rows: unknown[] = Array.from({ length: 4 }, (_, index) => ({ n: index }));
    const reading = readInSlices(rows, (row) => order.push(`row ${String(row.n)}`), 2);
    for (let turn = 0; turn < 10; turn += 1) await Promise.resolve();
    expect(order).toEqual(['row 0', 'row 1']);
    await reading;
    expect(order).toEqual(['row 0', 'row 1', 'row 2', 'row 3']);
  });
});
