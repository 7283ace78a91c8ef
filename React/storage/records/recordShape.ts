// Small conversions shared by the record readers and writers. A record read from SQLite
// carries every column (null where unset, flags as 0/1, nested values as JSON text); the
// readers turn both databases' forms into the one form the application uses.

type Plain = Record<string, unknown>;

/** A copy without the fields that hold null or undefined (SQLite NULL reads as a missing field). */
export function withoutNulls<T extends object>(record: T): T {
  const copy: Plain = {};
  for (const [key, value] of Object.entries(record)) {
    if (value !== null && value !== undefined) copy[key] = value;
  }
  return copy as T;
}

/**
 * `{ ...withoutNulls(record), ...overrides }` built in one pass: the fields holding a value in
 * their order, an overridden one in its place, then the overrides the record did not hold.
 */
export function withoutNullsWith<T extends object>(record: object, overrides: ReadonlyMap<string, unknown>): T {
  const source = record as Plain;
  const copy: Plain = {};
  for (const key of Object.keys(source)) {
    const value = source[key];
    if (value === null || value === undefined) continue;
    copy[key] = overrides.has(key) ? overrides.get(key) : value;
  }
  for (const [key, value] of overrides) {
    if (!Object.prototype.hasOwnProperty.call(copy, key)) copy[key] = value;
  }
  return copy as T;
}

/** A copy holding only the named fields that are present. */
export function pickFields<K extends string>(record: object, fields: readonly K[]): Partial<Record<K, unknown>> {
  const source = record as Plain;
  const copy: Partial<Record<K, unknown>> = {};
  for (const field of fields) {
    if (source[field] !== undefined) copy[field] = source[field];
  }
  return copy;
}

/** A flag that is on unless stored as 0 or false (NULL and missing read as on). */
export function flagDefaultOn(value: unknown): boolean {
  return typeof value === 'boolean' ? value : value !== 0;
}

/** A flag that is on only when stored as true or 1. */
export function flagDefaultOff(value: unknown): boolean {
  return typeof value === 'boolean' ? value : value === 1;
}

/** A list kept as it is, else read from its JSON text; an empty list when missing or unreadable. */
export function readJsonList<T>(value: unknown): T[] {
  if (Array.isArray(value)) return value as T[];
  if (typeof value !== 'string') return [];
  try {
    const parsed: unknown = JSON.parse(value);
    return Array.isArray(parsed) ? (parsed as T[]) : [];
  } catch {
    return [];
  }
}

export const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

export const isNonEmptyText = (value: unknown): value is string => typeof value === 'string' && value !== '';

/**
 * Sorts a copy by a numeric field, largest first; a missing value counts as 0. Each value is
 * read once, and equal values keep their order.
 */
export function newestFirst<T>(records: readonly T[], field: keyof T): T[] {
  const count = records.length;
  const values = new Float64Array(count);
  const order: number[] = [];
  for (let index = 0; index < count; index += 1) {
    const v = Number(records[index][field]);
    values[index] = Number.isFinite(v) ? v : 0;
    order.push(index);
  }
  order.sort((a, b) => values[b] - values[a] || a - b);
  const sorted: T[] = [];
  for (const index of order) sorted.push(records[index]);
  return sorted;
}

/** Sorts a copy by a numeric field, smallest first; a missing value counts as 0. */
export function oldestFirst<T>(records: readonly T[], field: keyof T): T[] {
  return newestFirst(records, field).reverse();
}
