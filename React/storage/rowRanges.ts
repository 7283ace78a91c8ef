// A long table is read as consecutive row-id ranges instead of one statement. One answer of a
// year of sales is about 190 million characters: carrying it to the page costs several seconds
// of copies inside the web view, all of them on the shell's main thread, and the page then
// parses it in one task. Ranges of a few thousand rows cost less in all, and between them the
// window repaints and other calls are answered. The rows come back in the table's storage
// order (row-id order), as one full scan gives them.
import { querySql, type SqlQueryAnswer, type SqlRow } from './sqliteClient';

/** A table holding more rows than this is read in ranges of about this many rows (in the window). */
export const ROWS_PER_RANGE = 5_000;

/**
 * About the size of one answer that still crosses into the window's page cheaply. Longer
 * answers cost the web view more per character; many short ones cost a call each.
 */
export const RANGE_ANSWER_CHARS = 10_000_000;

/** How long a table's ranges are, and how long one call's answer may grow when ranges are joined. */
export interface RangeSizes {
  rowsPerRange: number;
  answerChars: number;
}

/** The window: its web view copies an answer at a cost per character that steps up past about 14 MB. */
export const WINDOW_RANGE_SIZES: RangeSizes = { rowsPerRange: ROWS_PER_RANGE, answerChars: RANGE_ANSWER_CHARS };

/**
 * The dev host: each answer is an HTTP response holding the answer text as a JSON string, so a
 * call costs more and long answers less (measured by scripts/bench-bigshop).
 */
export const DEVHOST_RANGE_SIZES: RangeSizes = { rowsPerRange: 10_000, answerChars: 20_000_000 };

/** The sizes of the channel this page speaks through: the window's script messages, else the dev host's HTTP. */
export function channelRangeSizes(): RangeSizes {
  const handlers = (globalThis as { webkit?: { messageHandlers?: Record<string, unknown> } }).webkit?.messageHandlers;
  return handlers?.morvel ? WINDOW_RANGE_SIZES : DEVHOST_RANGE_SIZES;
}

/** Row ids spread wider than this many times the row count are cut at exact row counts. */
const SPREAD_LIMIT = 2;

/**
 * The bounds between the ranges (ascending) and the shell's count of changed rows when the
 * table was planned: the read holds one state of the table only while that count stays.
 */
export interface RangePlan {
  bounds: number[];
  changes: number;
  sizes: RangeSizes;
}

export interface TableExtent {
  rows: number;
  firstRowId: number;
  lastRowId: number;
}

/**
 * The bounds between ranges: each range is (previous bound, bound], the last one open above.
 * Row ids that are close together are cut by arithmetic (no scan); widely spread ones need
 * `exactBoundsSql`. Null when the table fits in one answer.
 */
export function arithmeticBounds(extent: TableExtent, perRange = ROWS_PER_RANGE): number[] | null {
  if (extent.rows <= perRange) return null;
  const span = extent.lastRowId - extent.firstRowId + 1;
  if (span > extent.rows * SPREAD_LIMIT) return null;
  const bounds: number[] = [];
  for (let bound = extent.firstRowId - 1 + perRange; bound < extent.lastRowId; bound += perRange) bounds.push(bound);
  return bounds;
}

/**
 * `total_changes()` counts the rows every call of the shell has changed (each call has a
 * connection of its own, so the shell counts across them); it moves with any write.
 */
export function extentSql(table: string): string {
  return `SELECT COUNT(*) AS "rows", MIN(rowid) AS "firstRowId", MAX(rowid) AS "lastRowId", total_changes() AS "changes" FROM ${table}`;
}

const CHANGES_SQL = 'SELECT total_changes() AS "changes"';

/** The row id that ends every full range of `perRange` rows, in order. */
export function exactBoundsSql(table: string, perRange = ROWS_PER_RANGE): string {
  return `SELECT rowid AS "bound" FROM (SELECT rowid, row_number() OVER (ORDER BY rowid) AS n FROM ${table}) WHERE n % ${perRange} = 0`;
}

/** One range: row ids above `lower` (none below the first range) up to `upper` (none above the last). */
export function rangeSql(table: string, lower: number | null, upper: number | null): { sql: string; params: number[] } {
  const where: string[] = [];
  const params: number[] = [];
  if (lower !== null) {
    where.push('rowid > ?');
    params.push(lower);
  }
  if (upper !== null) {
    where.push('rowid <= ?');
    params.push(upper);
  }
  return { sql: `SELECT * FROM ${table} WHERE ${where.join(' AND ')} ORDER BY rowid`, params };
}

function readExtent(rows: SqlRow[]): (TableExtent & { changes: number }) | null {
  const row = rows[0];
  if (!row) return null;
  const { rows: count, firstRowId, lastRowId, changes } = row;
  if (typeof count !== 'number' || typeof firstRowId !== 'number' || typeof lastRowId !== 'number') return null;
  // A count JSON cannot carry exactly could hide a change.
  if (typeof changes !== 'number' || !Number.isSafeInteger(changes)) return null;
  return { rows: count, firstRowId, lastRowId, changes };
}

/**
 * Where to cut `table`, or null to read it in one statement: it is short, it has no row ids,
 * or the planning queries failed (the one statement then meets and reports the same fault).
 */
export async function planRanges(table: string, sizes: RangeSizes = WINDOW_RANGE_SIZES): Promise<RangePlan | null> {
  const perRange = sizes.rowsPerRange;
  const answer = await querySql(extentSql(table));
  const extent = answer.success ? readExtent(answer.rows) : null;
  if (!extent || extent.rows <= perRange) return null;
  // A row id JSON cannot carry exactly could not bound a range.
  if (!Number.isSafeInteger(extent.firstRowId) || !Number.isSafeInteger(extent.lastRowId)) return null;
  const bounds = arithmeticBounds(extent, perRange);
  if (bounds) return { bounds, changes: extent.changes, sizes };
  const exact = await querySql(exactBoundsSql(table, perRange));
  if (!exact.success) return null;
  const cut = exact.rows.map((row) => row.bound).filter((bound): bound is number => typeof bound === 'number' && bound < extent.lastRowId);
  return cut.length > 0 ? { bounds: cut, changes: extent.changes, sizes } : null;
}

export type RangedRead<R> = { success: true; rows: R[] } | { success: false; error: string };

/** What one pass over the ranges gives: the rows, a failure, or word that a write landed meanwhile. */
type RangesPass<R> = RangedRead<R> | { success: false; moved: true };

/** Calls asked before their answers are needed: the shell writes one range while the page reads the last. */
const RANGES_IN_FLIGHT = 2;

/**
 * How many planned ranges one call takes, judged from the first range's rows: narrow rows
 * (products, SKUs) are read in fewer, longer calls, wide ones (sales) a range per call.
 */
export function rangesPerCall(rows: readonly SqlRow[], rowsPerRange = ROWS_PER_RANGE, answerChars = RANGE_ANSWER_CHARS): number {
  if (rows.length === 0) return 1;
  const sample = rows.slice(0, 50);
  const charsPerRow = JSON.stringify(sample).length / sample.length;
  return Math.max(1, Math.floor(answerChars / (charsPerRow * rowsPerRange)));
}

/**
 * Reads the ranges in order, each row turned by `read` as its answer arrives; the first failing
 * range fails the read. After the first answer, consecutive ranges are joined into one call as
 * far as their rows' width allows. When the shell's change count moved between the plan and
 * the last range, the rows may mix two states of the table and the pass says so.
 */
export async function readRanges<R extends object>(table: string, plan: RangePlan, read: (row: SqlRow) => R): Promise<RangesPass<R>> {
  const { bounds } = plan;
  // A queue, so that each answer's raw rows can go once they are read.
  const asked: Promise<SqlQueryAnswer>[] = [];
  let nextRange = 0;
  let first = true;
  let joined = 1;
  const ask = () => {
    if (nextRange > bounds.length) return;
    const end = nextRange + joined;
    const lower = nextRange === 0 ? null : bounds[nextRange - 1];
    const upper = end - 1 < bounds.length ? bounds[end - 1] : null;
    nextRange = upper === null ? bounds.length + 1 : end;
    const { sql, params } = rangeSql(table, lower, upper);
    asked.push(querySql(sql, params));
  };
  for (let count = 0; count < RANGES_IN_FLIGHT; count += 1) ask();
  const rows: R[] = [];
  for (let next = asked.shift(); next; next = asked.shift()) {
    const answer = await next;
    if (!answer.success) return { success: false, error: answer.error };
    if (first) joined = rangesPerCall(answer.rows, plan.sizes.rowsPerRange, plan.sizes.answerChars);
    first = false;
    ask();
    for (const row of answer.rows) rows.push(read(row));
  }
  // Asked only once every range has answered, so it runs after all of them on any channel.
  const after = await querySql(CHANGES_SQL);
  if (!after.success || after.rows[0]?.changes !== plan.changes) return { success: false, moved: true };
  return { success: true, rows };
}

const asRow = (row: SqlRow): SqlRow => row;

/** Passes over the ranges before a long table is read in the one statement instead. */
export const RANGED_TRIES = 3;

/**
 * Every row of `table`, turned by `read`, as one state of the table: in ranges while no write
 * lands between the first and the last of them (tried again when one did), else in one statement.
 */
export async function readWholeTable<R extends object>(table: string, read: (row: SqlRow) => R, rowsPerRange?: number): Promise<RangedRead<R>>;
export async function readWholeTable(table: string, read?: undefined, rowsPerRange?: number): Promise<RangedRead<SqlRow>>;
export async function readWholeTable(table: string, read?: (row: SqlRow) => object, rowsPerRange?: number): Promise<RangedRead<object>> {
  const channel = channelRangeSizes();
  // A table of very wide rows (a stock take holds a line per SKU) is cut into fewer rows a range.
  const sizes = rowsPerRange ? { ...channel, rowsPerRange } : channel;
  for (let attempt = 0; attempt < RANGED_TRIES; attempt += 1) {
    const plan = await planRanges(table, sizes);
    if (!plan) break;
    const pass = await readRanges(table, plan, read ?? asRow);
    if (!('moved' in pass)) return pass;
  }
  const answer = await querySql(`SELECT * FROM ${table}`);
  // Without a reader the rows are passed on as they came.
  if (!answer.success || !read) return answer;
  const rows: object[] = new Array<object>(answer.rows.length);
  for (let index = 0; index < rows.length; index += 1) rows[index] = read(answer.rows[index]);
  return { success: true, rows };
}
