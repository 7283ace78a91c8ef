// Reading a long table in row-id ranges, against a real SQLite engine behind the fake bridge:
// the same rows in the same order as one full scan, no answer longer than a range, and
// writes that land between two ranges.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { arithmeticBounds, rangesPerCall, ROWS_PER_RANGE, withoutEarlierCopies } from './rowRanges';
import { sqlSelectAll } from './sqlBuilders';

let fake: FakeBridge;

beforeEach(async () => {
  fake = await installFakeBridge();
  fake.db.run('CREATE TABLE sales (id TEXT PRIMARY KEY, total REAL, note TEXT)');
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  fake.uninstall();
  vi.restoreAllMocks();
});

/** Rows with the given row ids, inserted in one transaction. */
function fill(rowIds: number[]): void {
  fake.db.run('BEGIN');
  const insert = fake.db.prepare('INSERT INTO sales (rowid, id, total, note) VALUES (?, ?, ?, ?)');
  for (const rowId of rowIds) insert.run([rowId, `s${rowId}`, rowId * 1.5, rowId % 7 === 0 ? null : `n${rowId}`]);
  insert.free();
  fake.db.run('COMMIT');
}

const range = (from: number, count: number, step = 1) => Array.from({ length: count }, (_, index) => from + index * step);
const scan = () => fake.rows('SELECT * FROM sales');
const queryAnswers = () => fake.calls.filter((call) => call.method === 'sqliteQuery' && call.text.startsWith('SELECT * FROM sales'));
const longestAnswer = async () => {
  let longest = 0;
  fake.intercept((call) => {
    if (call.method === 'sqliteQuery' && call.text.startsWith('SELECT * FROM sales')) {
      longest = Math.max(longest, fake.rows(call.text, JSON.parse(call.paramsJson ?? '[]')).length);
    }
    return undefined;
  });
  return () => longest;
};

describe('a table read in row-id ranges', () => {
  it.each([
    ['a short table', range(1, 40), 1],
    ['exactly one range', range(1, ROWS_PER_RANGE), 1],
    ['one row over a range', range(1, ROWS_PER_RANGE + 1), 2],
    ['close row ids (cut by arithmetic)', range(1, 2 * ROWS_PER_RANGE + 17), 3],
    ['row ids with holes, still close', range(10, 2 * ROWS_PER_RANGE).filter((id) => id % 4 !== 0), 2],
    ['widely spread row ids (cut at exact counts)', range(1, 2 * ROWS_PER_RANGE + 3, 97), 3],
    ['negative and huge row ids', [-(2 ** 40), ...range(1, ROWS_PER_RANGE + 3), 2 ** 52], 2],
    ['a row id beyond what JSON carries exactly', [...range(1, ROWS_PER_RANGE + 3), 2 ** 62], 1],
  ])('%s: the rows of one full scan, in its order', async (_name, rowIds, statements) => {
    fill(rowIds);
    const longest = await longestAnswer();
    const rows = await sqlSelectAll('sales');
    expect(rows).toEqual(scan());
    expect(rows).toHaveLength(rowIds.length);
    expect(queryAnswers()).toHaveLength(statements);
    expect(longest()).toBeLessThanOrEqual(statements > 1 ? ROWS_PER_RANGE : rowIds.length);
  });

  it('reads a short table with the one plain statement', async () => {
    fill(range(1, 3));
    await sqlSelectAll('sales');
    expect(queryAnswers().map((call) => call.text)).toEqual(['SELECT * FROM sales']);
  });

  it('lists a record rewritten between two ranges once, as stored, where the rewrite put it', async () => {
    fill(range(1, 2 * ROWS_PER_RANGE + 5));
    let ranges = 0;
    fake.intercept((call) => {
      if (call.method !== 'sqliteQuery' || !call.text.startsWith('SELECT * FROM sales WHERE')) return undefined;
      ranges += 1;
      if (ranges === 2) {
        // A replace deletes the old row (already read) and appends the new one.
        fake.db.run("INSERT OR REPLACE INTO sales (id, total, note) VALUES ('s3', 99, 'rewritten')");
        fake.db.run("DELETE FROM sales WHERE id = 's9000'");
        fake.db.run("INSERT INTO sales (id, total, note) VALUES ('new', 1, 'added')");
      }
      return undefined;
    });
    const rows = await sqlSelectAll('sales');
    expect(rows).toEqual(scan());
    expect(rows.filter((row) => row.id === 's3')).toEqual([{ id: 's3', total: 99, note: 'rewritten' }]);
    expect(rows.slice(-2).map((row) => row.id)).toEqual(['s3', 'new']);
  });

  it('turns each range into records while the later ranges are still being asked', async () => {
    fill(range(1, 3 * ROWS_PER_RANGE + 1));
    let asked = 0;
    fake.intercept((call) => {
      if (call.text.startsWith('SELECT * FROM sales WHERE')) asked += 1;
      return undefined;
    });
    const askedWhenRead: number[] = [];
    const records = await sqlSelectAll('sales', 'id', (row) => {
      askedWhenRead.push(asked);
      return { key: row.id, total: row.total };
    });
    expect(records).toEqual(scan().map((row) => ({ key: row.id, total: row.total })));
    // The first range is read once the next is asked (its narrow rows join the last two ranges into it).
    expect(askedWhenRead[0]).toBe(3);
    expect(askedWhenRead.at(-1)).toBe(3);
  });

  it('joins ranges of narrow rows into longer calls and keeps wide rows a range per call', async () => {
    fill(range(1, 6 * ROWS_PER_RANGE + 9));
    const narrow = await sqlSelectAll('sales');
    expect(narrow).toEqual(scan());
    // The first two ranges are asked before the rows' width is known; the rest in one call.
    expect(queryAnswers()).toHaveLength(3);

    fake.calls.length = 0;
    // The width is judged from the first rows.
    fake.db.run(`UPDATE sales SET note = '${'w'.repeat(2_500)}' WHERE rowid <= 50`);
    const wide = await sqlSelectAll('sales');
    expect(wide).toEqual(scan());
    expect(queryAnswers()).toHaveLength(7);
  });

  it('fails as one read when a range fails', async () => {
    fill(range(1, 2 * ROWS_PER_RANGE));
    fake.intercept((call) =>
      call.text.includes('rowid > ?') ? '{"error":"Query failed: database disk image is malformed","success":false}' : undefined,
    );
    const warn = vi.mocked(console.warn);
    expect(await sqlSelectAll('sales')).toEqual([]);
    expect(warn).toHaveBeenCalledWith('[SQLite] getAll(sales) failed:', 'Query failed: database disk image is malformed');
  });

  it('reads a missing table as empty with the one statement\'s failure', async () => {
    expect(await sqlSelectAll('no_such_table')).toEqual([]);
    expect(vi.mocked(console.warn).mock.calls[0]?.[0]).toBe('[SQLite] getAll(no_such_table) failed:');
  });
});

describe('range bounds and copies', () => {
  it.each([
    [{ rows: 10, firstRowId: 1, lastRowId: 10 }, 4, [4, 8]],
    [{ rows: 8, firstRowId: 1, lastRowId: 8 }, 4, [4]],
    [{ rows: 4, firstRowId: 1, lastRowId: 4 }, 4, null],
    [{ rows: 6, firstRowId: 100, lastRowId: 111 }, 4, [103, 107]],
    [{ rows: 6, firstRowId: 1, lastRowId: 13 }, 4, null],
  ])('%o in ranges of %i: %o', (extent, perRange, bounds) => {
    expect(arithmeticBounds(extent, perRange)).toEqual(bounds);
  });

  it.each([
    ['no rows', [], 1],
    // One row's JSON text is its note and 13 characters.
    ['rows of 2,000 characters', [{ note: 'x'.repeat(1_987) }], 1],
    ['rows of 1,000 characters', [{ note: 'x'.repeat(987) }], 2],
    ['rows of 200 characters', [{ note: 'x'.repeat(187) }], 10],
  ])('%s: %i planned ranges a call', (_name, rows, joined) => {
    expect(rangesPerCall(rows)).toBe(joined);
  });

  it('keeps the later of two copies and every row without a key', () => {
    const rows = [{ id: 'a', v: 1 }, { id: 'b' }, { v: 'no key' }, { id: 'a', v: 2 }, { id: null }];
    expect(withoutEarlierCopies(rows, 'id')).toEqual([{ id: 'b' }, { v: 'no key' }, { id: 'a', v: 2 }, { id: null }]);
  });
});
