// The whole-session write of a stock take. A session of 20,000 lines is ~4 MB of items text, and
// the channel's cost grows with every character it carries (the page encodes the call in one
// task), so on the shell's database the lines travel as rows of their values only and the
// database writes them as the same items list in the same statement that stores the session.
// Either form stores the same session in one statement; the text is written a slice per task.
import { encodeSqlValue, quoteIdentifier } from '../sqlBuilders';
import { execSql, type SqlValue } from '../sqliteClient';
import type { StockOpnameItem, StockOpnameSession } from '../types';
import { nextTask } from '../readInSlices';

/** Lines written into a text per task. */
export const LINES_PER_SLICE = 2_000;

/** The JSON text of `values(item)` for every item, as `JSON.stringify` of the list gives it, a slice per task. */
export async function jsonTextInSlices<T>(items: readonly T[], values: (item: T) => unknown = (item) => item, slice = LINES_PER_SLICE): Promise<string> {
  const parts: string[] = [];
  for (let start = 0; start < items.length; start += slice) {
    if (start > 0) await nextTask();
    parts.push(JSON.stringify(items.slice(start, start + slice).map(values)).slice(1, -1));
  }
  return `[${parts.join(',')}]`;
}

/** A line's fields in the order the lines are built with; the database writes them in this order. */
const LINE_FIELDS = ['skuId', 'productId', 'productName', 'variantLabel', 'barcode', 'isActive', 'systemStock', 'actualStock'] as const;
const TEXT_FIELDS = LINE_FIELDS.slice(0, 5);

/** A NUL or an unpaired surrogate: texts the database would not give back as they are. */
const AWKWARD_TEXT = /\u0000|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/;

/** Whether the line's values alone give it back exactly: its eight fields in order, texts, a flag and whole numbers. */
export function isPlainLine(item: StockOpnameItem): boolean {
  const keys = Object.keys(item);
  if (keys.length !== LINE_FIELDS.length || keys.some((key, index) => key !== LINE_FIELDS[index])) return false;
  const fields = item as unknown as Record<string, unknown>;
  for (const field of TEXT_FIELDS) {
    const value = fields[field];
    if (typeof value !== 'string' || AWKWARD_TEXT.test(value)) return false;
  }
  const counted = item.actualStock;
  return typeof item.isActive === 'boolean' && Number.isSafeInteger(item.systemStock) && !Object.is(item.systemStock, -0) &&
    (counted === null || (Number.isSafeInteger(counted) && !Object.is(counted, -0)));
}

/** The SKU id most lines have: the product's id and "_default" (a product without variants). */
const DEFAULT_SKU_SUFFIX = '_default';

/**
 * A line's values in field order, shortened where the database can give them back: a default
 * SKU id as null, an uncounted line's trailing null left out.
 */
function lineValues(item: StockOpnameItem): unknown[] {
  const values: unknown[] = LINE_FIELDS.map((field) => item[field]);
  if (item.skuId === item.productId + DEFAULT_SKU_SUFFIX) values[0] = null;
  if (item.actualStock === null) values.pop();
  return values;
}

const valueOf = (index: number): string =>
  index === 0 ? `coalesce(value->>0, (value->>1) || '${DEFAULT_SKU_SUFFIX}')` : `value${index < TEXT_FIELDS.length ? '->>' : '->'}${index}`;

// Texts are read as SQL text and written again as JSON strings; the flag and the numbers are
// taken as the JSON they were sent as (a value left out is null). The lines keep the order they
// were sent in.
const LINES_FROM_VALUES =
  `SELECT json_group_array(json_object(${LINE_FIELDS.map((field, index) => `'${field}', ${valueOf(index)}`).join(', ')})) AS items` +
  ' FROM (SELECT value FROM json_each(?) ORDER BY key)';

/**
 * Stores the whole session on the shell's database from its lines' values; false when it did
 * not (a line the values would not give back exactly, the statement refused), for the caller to
 * store the whole record instead.
 */
export async function storeSessionFromValues(session: StockOpnameSession): Promise<boolean> {
  for (let start = 0; start < session.items.length; start += LINES_PER_SLICE) {
    if (start > 0) await nextTask();
    if (!session.items.slice(start, start + LINES_PER_SLICE).every(isPlainLine)) return false;
  }
  const values = await jsonTextInSlices(session.items, lineValues);
  const keys = Object.keys(session);
  const fields = session as unknown as Record<string, unknown>;
  const params: SqlValue[] = keys.filter((key) => key !== 'items').map((key) => encodeSqlValue(fields[key]));
  params.push(values, session.items.length);
  const answer = await execSql(
    `INSERT OR REPLACE INTO stock_opname_sessions (${keys.map(quoteIdentifier).join(', ')}) SELECT ${keys.map((key) => (key === 'items' ? 'lines.items' : '?')).join(', ')}` +
      ` FROM (${LINES_FROM_VALUES}) AS lines WHERE json_array_length(lines.items) = ?`,
    params,
  );
  return answer.success && answer.rowsAffected === 1;
}
