// The page's only way to the shell's database: three wrappers of the bridge's SQL methods.
// None of them throws; every failure comes back as an answer with `success` false.

export type SqlValue = string | number | boolean | null | undefined | object;
export type SqlRow = Record<string, unknown>;

export interface SqlExecReply {
  success: true;
  rowsAffected: number;
}
export interface SqlQueryReply {
  success: true;
  rows: SqlRow[];
}
export interface SqlBatchReply {
  success: true;
  totalRowsAffected: number;
}
export interface SqlFailure {
  success: false;
  error: string;
}

export type SqlExecAnswer = SqlExecReply | SqlFailure;
/** The shell's own failure answer carries no `rows`; the client's does. */
export type SqlQueryAnswer = SqlQueryReply | (SqlFailure & { rows?: SqlRow[] });
export type SqlBatchAnswer = SqlBatchReply | (SqlFailure & { totalRowsAffected?: number });

/** One statement of a batch, in either of the two forms the shell reads. */
export type BatchStatement =
  | { sql: string; params?: SqlValue[] }
  | [sql: string]
  | [sql: string, params: SqlValue[]];

interface SqliteBridge {
  sqliteExec?: (sql: string, paramsJson: string) => Promise<unknown> | unknown;
  sqliteQuery?: (sql: string, paramsJson: string) => Promise<unknown> | unknown;
  sqliteBatchExec?: (statementsJson: string) => Promise<unknown> | unknown;
}

const BRIDGE_MISSING = 'SQLite bridge not available';

function sqliteBridge(): SqliteBridge | undefined {
  if (typeof window === 'undefined') return undefined;
  const bridge = (window as unknown as { AndroidBridge?: SqliteBridge }).AndroidBridge;
  return bridge && typeof bridge === 'object' ? bridge : undefined;
}

/** True when the bridge offers both single-statement SQL methods. */
export function hasSqliteBridge(): boolean {
  const bridge = sqliteBridge();
  return typeof bridge?.sqliteExec === 'function' && typeof bridge.sqliteQuery === 'function';
}

function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return String(error);
}

/** Reads the shell's answer; an answer without a boolean `success` is not readable. */
function readAnswer(answer: unknown): { success: boolean; [key: string]: unknown } {
  const value: unknown = typeof answer === 'string' ? JSON.parse(answer) : answer;
  if (value === null || typeof value !== 'object' || typeof (value as { success?: unknown }).success !== 'boolean') {
    throw new Error(`Unreadable SQLite answer: ${typeof answer === 'string' ? answer : typeof answer}`);
  }
  return value as { success: boolean };
}

export async function execSql(sql: string, params: SqlValue[] = []): Promise<SqlExecAnswer> {
  const bridge = sqliteBridge();
  if (typeof bridge?.sqliteExec !== 'function') return { success: false, error: BRIDGE_MISSING };
  try {
    return readAnswer(await bridge.sqliteExec(sql, JSON.stringify(params))) as unknown as SqlExecAnswer;
  } catch (error) {
    console.error('[SQLite] exec error:', error);
    return { success: false, error: errorText(error) };
  }
}

export async function querySql(sql: string, params: SqlValue[] = []): Promise<SqlQueryAnswer> {
  const bridge = sqliteBridge();
  if (typeof bridge?.sqliteQuery !== 'function') return { success: false, rows: [], error: BRIDGE_MISSING };
  try {
    const answer = readAnswer(await bridge.sqliteQuery(sql, JSON.stringify(params)));
    if (answer.success && !Array.isArray(answer.rows)) throw new Error('Unreadable SQLite answer: rows missing');
    return answer as unknown as SqlQueryAnswer;
  } catch (error) {
    console.error('[SQLite] query error:', error);
    return { success: false, rows: [], error: errorText(error) };
  }
}

export async function batchExecSql(statements: BatchStatement[]): Promise<SqlBatchAnswer> {
  const bridge = sqliteBridge();
  if (typeof bridge?.sqliteBatchExec !== 'function') {
    return { success: false, totalRowsAffected: 0, error: BRIDGE_MISSING };
  }
  try {
    return readAnswer(await bridge.sqliteBatchExec(JSON.stringify(statements))) as unknown as SqlBatchAnswer;
  } catch (error) {
    console.error('[SQLite] batchExec error:', error);
    return { success: false, totalRowsAffected: 0, error: errorText(error) };
  }
}
