// Reading a long table in row-id ranges, against a real SQLite engine behind the fake bridge:
// the same rows in the same order as one full scan, no answer longer than a range, and
// writes that land between two ranges.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { answerQuery, installFakeBridge, type FakeBridge, type FakeBridgeCall } from '../test/fakeBridge';
import { arithmeticBounds, channelRangeSizes, DEVHOST_RANGE_SIZES, RANGED_TRIES, rangesPerCall, ROWS_PER_RANGE, WINDOW_RANGE_SIZES } from './rowRanges';
import { sqlSelectAll } from './sqlBuilders';

let fake: FakeBridge;

/** The window's channel: the page speaks to the shell through WebKit's script messages. */
const inWindow = () => {
  (globalThis as { webkit?: unknown }).webkit = { messageHandlers: { morvel: {} } };
};

beforeEach(async () => {
  inWindow();
  fake = await installFakeBridge();
  fake.db.run('CREATE TABLE sales (id TEXT PRIMARY KEY, total REAL, note TEXT)');
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  delete (globalThis as { webkit?: unknown }).webkit;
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
const isFirstRange = (call: FakeBridgeCall) => call.method === 'sqliteQuery' && call.text.startsWith('SELECT * FROM sales WHERE') && !call.text.includes('rowid > ?');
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

  it('reads in the ranges of the channel: the window\'s, or the dev host\'s longer ones', async () => {
    expect(channelRangeSizes()).toEqual(WINDOW_RANGE_SIZES);
    delete (globalThis as { webkit?: unknown }).webkit;
    expect(channelRangeSizes()).toEqual(DEVHOST_RANGE_SIZES);
    expect(DEVHOST_RANGE_SIZES.rowsPerRange).toBeGreaterThan(WINDOW_RANGE_SIZES.rowsPerRange);

    const perRange = DEVHOST_RANGE_SIZES.rowsPerRange;
    fill(range(1, 2 * perRange + 7));
    // Wide rows keep one range a call, so the calls show the ranges' length.
    fake.db.run(`UPDATE sales SET note = '${'w'.repeat(3_000)}' WHERE rowid <= 50`);
    const longest = await longestAnswer();
    expect(await sqlSelectAll('sales')).toEqual(scan());
    expect(queryAnswers()).toHaveLength(3);
    expect(longest()).toBe(perRange);
  });

  it('cuts a few very wide rows into calls no longer than one call carries well', async () => {
    fill(range(1, 8));
    // About 2.4 million characters a row, as a stock take of 10,000 lines.
    fake.db.run(`UPDATE sales SET note = printf('%.*c', 2400000, 'x')`);
    const longest = await longestAnswer();
    expect(await sqlSelectAll('sales', undefined, 1)).toEqual(scan());
    // Two single rows are asked before the width is known; then four rows a call.
    expect(queryAnswers()).toHaveLength(4);
    expect(longest()).toBe(4);
  });

  it('reads a short table with the one plain statement', async () => {
    fill(range(1, 3));
    await sqlSelectAll('sales');
    expect(queryAnswers().map((call) => call.text)).toEqual(['SELECT * FROM sales']);
  });

  // Writes slipped in as the third call of ranges is asked, once the first has been answered, as
  // a sale stored, an order polled or a restore can land while a long table is read. The read
  // must list the rows of one state.
  const writesBetweenRanges: [string, (db: FakeBridge['db']) => void][] = [
    [
      'the newest row deleted, then a record already read rewritten (its freed row id handed out again)',
      (db) => {
        db.run(`DELETE FROM sales WHERE rowid = (SELECT MAX(rowid) FROM sales)`);
        db.run("INSERT OR REPLACE INTO sales (id, total, note) VALUES ('s3', 99, 'rewritten')");
      },
    ],
    [
      'the table emptied and refilled in one batch',
      (db) => {
        db.run('BEGIN');
        db.run('DELETE FROM sales');
        db.run(
          `WITH RECURSIVE n(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM n WHERE value < ${4 * ROWS_PER_RANGE + 2000}) INSERT INTO sales (id, total, note) SELECT 'r' || value, value, 'refilled' FROM n`,
        );
        db.run('COMMIT');
      },
    ],
    [
      'points moved from a later record to an earlier one in one batch',
      (db) => {
        db.run('BEGIN');
        db.run("UPDATE sales SET total = total - 50 WHERE id = 's19500'");
        db.run("UPDATE sales SET total = total + 50 WHERE id = 's2'");
        db.run('COMMIT');
      },
    ],
    ['a record not yet read rewritten', (db) => db.run("INSERT OR REPLACE INTO sales (id, total, note) VALUES ('s19800', 7, 'later')")],
    ['a record already read deleted', (db) => db.run("DELETE FROM sales WHERE id = 's10'")],
    ['a new record', (db) => db.run("INSERT INTO sales (id, total, note) VALUES ('new', 1, 'added')")],
  ];

  it.each(writesBetweenRanges)('%s: the rows of the state before or after, each once', async (_name, write) => {
    fill(range(1, 4 * ROWS_PER_RANGE + 5));
    const before = scan();
    let ranges = 0;
    fake.intercept((call) => {
      if (call.method !== 'sqliteQuery' || !call.text.startsWith('SELECT * FROM sales WHERE')) return undefined;
      ranges += 1;
      if (ranges === 3) write(fake.db);
      return undefined;
    });
    const rows = await sqlSelectAll('sales');
    const after = scan();
    expect(after).not.toEqual(before);
    expect([before, after]).toContainEqual(rows);
    expect(new Set(rows.map((row) => row.id)).size).toBe(rows.length);
  });

  it('reads again when a write landed, and gives up the ranges for the one statement when writes keep landing', async () => {
    fill(range(1, 2 * ROWS_PER_RANGE + 5));
    let writes = 0;
    fake.intercept((call) => {
      if (call.method === 'sqliteQuery' && isFirstRange(call)) {
        writes += 1;
        fake.db.run(`INSERT INTO sales (id, total, note) VALUES ('w${writes}', 0, 'while reading')`);
      }
      return undefined;
    });
    const rows = await sqlSelectAll('sales');
    expect(rows).toEqual(scan());
    expect(writes).toBe(RANGED_TRIES);
    expect(queryAnswers().at(-1)?.text).toBe('SELECT * FROM sales');

    // One write in the first pass only: the second pass is the answer.
    fake.calls.length = 0;
    writes = RANGED_TRIES + 10;
    let passes = 0;
    fake.intercept((call) => {
      if (call.method === 'sqliteQuery' && isFirstRange(call)) {
        passes += 1;
        if (passes === 1) fake.db.run("DELETE FROM sales WHERE id = 's5'");
      }
      return undefined;
    });
    expect(await sqlSelectAll('sales')).toEqual(scan());
    expect(passes).toBe(2);
    expect(queryAnswers().map((call) => call.text)).not.toContain('SELECT * FROM sales');
  });

  it('answers the ranges in either order and still lists one state', async () => {
    fill(range(1, 3 * ROWS_PER_RANGE + 5));
    // Hold the first range's answer until the second range has been answered (a channel whose
    // calls overtake each other).
    let releaseFirst: (() => void) | null = null;
    const firstHeld = new Promise<void>((resolve) => {
      releaseFirst = resolve;
    });
    let seen = 0;
    fake.intercept(async (call) => {
      if (call.method !== 'sqliteQuery' || !call.text.startsWith('SELECT * FROM sales WHERE')) return undefined;
      seen += 1;
      if (seen === 1) {
        const answer = answerQuery(fake.db, call.text, call.paramsJson);
        await firstHeld;
        return answer;
      }
      if (seen === 2) releaseFirst?.();
      return undefined;
    });
    expect(await sqlSelectAll('sales')).toEqual(scan());
  });

  it('turns each range into records while the later ranges are still being asked', async () => {
    fill(range(1, 3 * ROWS_PER_RANGE + 1));
    let asked = 0;
    fake.intercept((call) => {
      if (call.text.startsWith('SELECT * FROM sales WHERE')) asked += 1;
      return undefined;
    });
    const askedWhenRead: number[] = [];
    const records = await sqlSelectAll('sales', (row) => {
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

describe('range bounds and calls', () => {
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
});
