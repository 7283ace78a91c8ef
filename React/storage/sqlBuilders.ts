// The only SQL the store operations send. Table and key-column names come from this
// module's callers (the fixed store mapping), never from records; record keys become
// column names and are always written as quoted identifiers.
import { readWholeTable } from './rowRanges';
import { execSql, querySql, type SqlExecAnswer, type SqlRow, type SqlValue } from './sqliteClient';

export function quoteIdentifier(name: string): string {
  return `"${name.replace(/"/g, '""')}"`;
}

/** A non-null object or array is stored as its JSON text; everything else as it is. */
export function encodeSqlValue(value: unknown): SqlValue {
  if (value !== null && typeof value === 'object') return JSON.stringify(value);
  return value as SqlValue;
}

/**
 * Every row of `table` in its storage order, as one state of the table, each turned by `read`
 * when given. A long table is read in row-id ranges (`rowRanges.ts`), of `rowsPerRange` rows
 * when given instead of the channel's number.
 */
export async function sqlSelectAll(table: string, read?: undefined, rowsPerRange?: number): Promise<SqlRow[]>;
export async function sqlSelectAll<R extends object>(table: string, read: (row: SqlRow) => R, rowsPerRange?: number): Promise<R[]>;
export async function sqlSelectAll(table: string, read?: (row: SqlRow) => object, rowsPerRange?: number): Promise<object[]> {
  const answer = read ? await readWholeTable(table, read, rowsPerRange) : await readWholeTable(table, undefined, rowsPerRange);
  if (!answer.success) {
    console.warn(`[SQLite] getAll(${table}) failed:`, answer.error);
    return [];
  }
  return answer.rows;
}

export async function sqlSelectByKey(table: string, key: unknown, keyColumn = 'id'): Promise<SqlRow | undefined> {
  const answer = await querySql(`SELECT * FROM ${table} WHERE ${keyColumn} = ?`, [key as SqlValue]);
  return answer.success ? answer.rows[0] : undefined;
}

type InsertVerb = 'INSERT OR REPLACE' | 'INSERT OR IGNORE';

/** Builds the insert of one record: its own keys as columns, one bound value each. */
export function buildInsert(verb: InsertVerb, table: string, record: object): { sql: string; params: SqlValue[] } {
  const keys = Object.keys(record);
  const values = record as Record<string, unknown>;
  const columns = keys.map(quoteIdentifier).join(', ');
  const placeholders = keys.map(() => '?').join(', ');
  return {
    sql: `${verb} INTO ${table} (${columns}) VALUES (${placeholders})`,
    params: keys.map((key) => encodeSqlValue(values[key])),
  };
}

export async function sqlUpsert(table: string, record: object): Promise<SqlExecAnswer> {
  const { sql, params } = buildInsert('INSERT OR REPLACE', table, record);
  return execSql(sql, params);
}

/** Like `sqlUpsert`, but a row whose key the table already holds is left as it is. */
export async function sqlInsertIfMissing(table: string, record: object): Promise<SqlExecAnswer> {
  const { sql, params } = buildInsert('INSERT OR IGNORE', table, record);
  return execSql(sql, params);
}

export async function sqlDeleteByKey(table: string, key: unknown, keyColumn = 'id'): Promise<SqlExecAnswer> {
  return execSql(`DELETE FROM ${table} WHERE ${keyColumn} = ?`, [key as SqlValue]);
}

export async function sqlDeleteAll(table: string): Promise<SqlExecAnswer> {
  return execSql(`DELETE FROM ${table}`);
}

/** Whether the table holds a row under the key; undefined when the shell cannot tell. */
export async function sqlHoldsKey(table: string, key: unknown, keyColumn = 'id'): Promise<boolean | undefined> {
  const answer = await querySql(`SELECT 1 AS held FROM ${table} WHERE ${keyColumn} = ? LIMIT 1`, [key as SqlValue]);
  return answer.success ? answer.rows.length > 0 : undefined;
}

/** Whether the table holds any row; undefined when the shell cannot tell. */
export async function sqlHoldsRows(table: string): Promise<boolean | undefined> {
  const answer = await querySql(`SELECT 1 AS held FROM ${table} LIMIT 1`);
  return answer.success ? answer.rows.length > 0 : undefined;
}
