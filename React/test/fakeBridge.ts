// A stand-in for the shell's `window.AndroidBridge` SQL methods over a real SQLite engine
// (sql.js). It answers with the shell's reply texts: compact JSON, keys in ascending order,
// the same failure prefixes, one transaction per batch, only the first statement of a text.
import initSqlJs, { type Database, type SqlJsStatic, type Statement } from 'sql.js';

export type FakeBridgeMethod = 'sqliteExec' | 'sqliteQuery' | 'sqliteBatchExec';

export interface FakeBridgeCall {
  method: FakeBridgeMethod;
  /** The SQL text, or the statements JSON of a batch. */
  text: string;
  paramsJson?: string;
}

/**
 * Sees each call before the engine does. Return a string to answer with it instead,
 * throw (or return a rejected promise) to make the channel reject, or return undefined
 * to let the engine answer.
 */
export type FakeBridgeInterceptor = (call: FakeBridgeCall) => string | undefined | Promise<string | undefined>;

export interface FakeBridgeOptions {
  /** An existing database (for example an older file's schema); a new empty one otherwise. */
  db?: Database;
  /** Leave the SQL methods out (a native host whose bridge lacks them). */
  withoutSqlMethods?: boolean;
  /** Further bridge members other tests need (device info, printing...). */
  extra?: Record<string, unknown>;
}

export interface FakeBridge {
  db: Database;
  calls: FakeBridgeCall[];
  bridge: Record<string, unknown>;
  intercept(interceptor: FakeBridgeInterceptor | null): void;
  /** Rows of a query straight from the engine, for assertions. */
  rows(sql: string, params?: (string | number | null)[]): Record<string, unknown>[];
  tableNames(): string[];
  indexNames(): string[];
  columnNames(table: string): string[];
  uninstall(): void;
}

let sqlJs: Promise<SqlJsStatic> | null = null;

export function loadSqlJs(): Promise<SqlJsStatic> {
  sqlJs ??= initSqlJs();
  return sqlJs;
}

/** A new in-memory database, for building older files before installing the bridge. */
export async function createSqlJsDatabase(): Promise<Database> {
  const SQL = await loadSqlJs();
  return new SQL.Database();
}

/* ------------------------------------------------------------ reply texts */

type JsonValue = null | boolean | number | string | bigint | JsonValue[] | { [key: string]: JsonValue };

/** Compact JSON with object keys in ascending order; bigints as exact integers. */
export function canonicalJson(value: unknown): string {
  if (value === null || value === undefined) return 'null';
  if (typeof value === 'bigint') return value.toString();
  if (typeof value === 'number') return Number.isFinite(value) ? JSON.stringify(value) : 'null';
  if (typeof value === 'string' || typeof value === 'boolean') return JSON.stringify(value);
  if (Array.isArray(value)) return `[${value.map(canonicalJson).join(',')}]`;
  const record = value as Record<string, unknown>;
  const keys = Object.keys(record).sort();
  return `{${keys.map((key) => `${JSON.stringify(key)}:${canonicalJson(record[key])}`).join(',')}}`;
}

const failure = (error: string) => canonicalJson({ error, success: false });

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

/* ------------------------------------------------------------ parameters */

type BindValue = string | number | bigint | null;

/** The shell's conversion of one JSON element to one SQL value. */
function toBindValue(value: unknown): BindValue {
  if (value === null || value === undefined) return null;
  if (typeof value === 'boolean') return value ? 1 : 0;
  if (typeof value === 'number') {
    if (Number.isInteger(value) && !/e/i.test(String(value))) {
      const integer = BigInt(value);
      if (BigInt.asIntN(64, integer) === integer) return integer;
    }
    return value;
  }
  if (typeof value === 'string') return value;
  return canonicalJson(value);
}

function parseParamsJson(paramsJson: string | undefined): unknown[] | string {
  if (paramsJson === undefined || paramsJson.trim() === '') return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(paramsJson);
  } catch (error) {
    return `Invalid params JSON: ${errorText(error)}`;
  }
  if (!Array.isArray(parsed)) return 'paramsJson must be a JSON array';
  return parsed;
}

/**
 * sql.js offers no parameter count; probe positions until the engine reports a range error
 * (text binding reports errors, null binding does not).
 */
function parameterCount(statement: Statement): number {
  let count = 0;
  for (;;) {
    try {
      statement.bind(new Array<string>(count + 1).fill(''));
      count += 1;
    } catch {
      statement.reset();
      return count;
    }
  }
}

function bindParameters(statement: Statement, values: unknown[]): void {
  const needed = parameterCount(statement);
  if (values.length !== needed) {
    const offered = Math.min(values.length, needed + 1);
    throw new Error(`Wrong number of parameters passed to query. Got ${offered}, needed ${needed}`);
  }
  if (needed > 0) statement.bind(values.map(toBindValue) as never);
}

/* ------------------------------------------------------------ statements */

/** Whether a statement sets the connection's change count (INSERT, UPDATE, DELETE, REPLACE). */
function changesRows(sql: string): boolean {
  const text = sql.replace(/^(\s+|--[^\n]*\n?|\/\*[\s\S]*?\*\/)+/, '');
  const word = /^[A-Za-z]+/.exec(text)?.[0].toUpperCase() ?? '';
  if (['INSERT', 'UPDATE', 'DELETE', 'REPLACE'].includes(word)) return true;
  return word === 'WITH' && /\b(INSERT|UPDATE|DELETE|REPLACE)\b/i.test(text);
}

/**
 * Prepares the first statement only, binds, steps once and resets. Returns the change
 * count as a fresh connection would report it: the last data change of this call.
 */
function runOne(db: Database, sql: string, params: unknown[], lastCount: number): number {
  const statement = db.prepare(sql);
  try {
    bindParameters(statement, params);
    if (statement.step()) throw new Error('Execute returned results - did you mean to call query?');
    statement.reset();
    return changesRows(sql) ? db.getRowsModified() : lastCount;
  } finally {
    statement.free();
  }
}

function bytesToBase64(bytes: Uint8Array): string {
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary);
}

export function answerExec(db: Database, sql: string, paramsJson?: string): string {
  const params = parseParamsJson(paramsJson);
  if (typeof params === 'string') return failure(params);
  try {
    return canonicalJson({ rowsAffected: runOne(db, sql, params, 0), success: true });
  } catch (error) {
    return failure(`sqliteExec failed: ${errorText(error)}`);
  }
}

export function answerQuery(db: Database, sql: string, paramsJson?: string): string {
  const params = parseParamsJson(paramsJson);
  if (typeof params === 'string') return failure(params);
  let statement: Statement;
  try {
    statement = db.prepare(sql);
  } catch (error) {
    return failure(`sqliteQuery prepare failed: ${errorText(error)}`);
  }
  try {
    const names = statement.getColumnNames();
    try {
      bindParameters(statement, params);
    } catch (error) {
      return failure(`sqliteQuery execute failed: ${errorText(error)}`);
    }
    const rows: Record<string, JsonValue>[] = [];
    try {
      while (statement.step()) {
        const values = (statement.get as (p: null, o: { useBigInt: boolean }) => unknown[])(null, { useBigInt: true });
        const row: Record<string, JsonValue> = {};
        names.forEach((name, i) => {
          const value = values[i];
          row[name] = value instanceof Uint8Array ? bytesToBase64(value) : (value as JsonValue);
        });
        rows.push(row);
      }
      statement.reset();
    } catch (error) {
      return failure(`sqliteQuery iterate failed: ${errorText(error)}`);
    }
    return canonicalJson({ rows, success: true });
  } finally {
    statement.free();
  }
}

function readBatch(statementsJson: string): { sql: string; params: unknown[] }[] | string {
  let parsed: unknown;
  try {
    parsed = JSON.parse(statementsJson);
  } catch (error) {
    return `Invalid statements JSON: ${errorText(error)}`;
  }
  if (!Array.isArray(parsed)) return 'Invalid statements JSON: expected an array of statements';
  const statements: { sql: string; params: unknown[] }[] = [];
  for (const [index, item] of parsed.entries()) {
    const bad = (why: string) => `Invalid statements JSON: statement ${index}: ${why}`;
    if (Array.isArray(item)) {
      if (item.length === 0 || item.length > 2) return bad('an array statement holds one or two elements');
      if (typeof item[0] !== 'string') return bad('the SQL text must be a string');
      if (item.length === 2 && !Array.isArray(item[1])) return bad('params must be an array');
      statements.push({ sql: item[0], params: item.length === 2 ? (item[1] as unknown[]) : [] });
    } else if (item !== null && typeof item === 'object') {
      const object = item as { sql?: unknown; params?: unknown };
      if (typeof object.sql !== 'string') return bad('sql must be a string');
      if ('params' in object && !Array.isArray(object.params)) return bad('params must be an array');
      statements.push({ sql: object.sql, params: (object.params as unknown[] | undefined) ?? [] });
    } else {
      return bad('a statement is an object or an array');
    }
  }
  return statements;
}

export function answerBatch(db: Database, statementsJson: string): string {
  const statements = readBatch(statementsJson);
  if (typeof statements === 'string') return failure(statements);
  try {
    db.run('BEGIN DEFERRED');
  } catch (error) {
    return failure(`Failed to start transaction: ${errorText(error)}`);
  }
  let total = 0;
  let lastCount = 0;
  for (const statement of statements) {
    try {
      lastCount = runOne(db, statement.sql, statement.params, lastCount);
      total += lastCount;
    } catch (error) {
      try {
        db.run('ROLLBACK');
      } catch {
        // The engine may already have rolled back on its own.
      }
      return failure(`sqliteBatchExec failed: ${errorText(error)}`);
    }
  }
  try {
    db.run('COMMIT');
  } catch (error) {
    try {
      db.run('ROLLBACK');
    } catch {
      // Nothing left to roll back.
    }
    return failure(`Failed to commit transaction: ${errorText(error)}`);
  }
  return canonicalJson({ success: true, totalRowsAffected: total });
}

/* ------------------------------------------------------------ installing */

type WindowWithBridge = { AndroidBridge?: Record<string, unknown> };

export async function installFakeBridge(options: FakeBridgeOptions = {}): Promise<FakeBridge> {
  const db = options.db ?? (await createSqlJsDatabase());
  const calls: FakeBridgeCall[] = [];
  let interceptor: FakeBridgeInterceptor | null = null;

  const answer = async (call: FakeBridgeCall, engine: () => string): Promise<string> => {
    calls.push(call);
    if (interceptor) {
      const replaced = await interceptor(call);
      if (replaced !== undefined) return replaced;
    }
    return engine();
  };

  const sqlMethods = {
    sqliteExec: (sql: string, paramsJson?: string) =>
      answer({ method: 'sqliteExec', text: sql, paramsJson }, () => answerExec(db, sql, paramsJson)),
    sqliteQuery: (sql: string, paramsJson?: string) =>
      answer({ method: 'sqliteQuery', text: sql, paramsJson }, () => answerQuery(db, sql, paramsJson)),
    sqliteBatchExec: (statementsJson: string) =>
      answer({ method: 'sqliteBatchExec', text: statementsJson }, () => answerBatch(db, statementsJson)),
  };

  const bridge: Record<string, unknown> = { ...(options.withoutSqlMethods ? {} : sqlMethods), ...options.extra };
  (window as unknown as WindowWithBridge).AndroidBridge = bridge;

  const rows = (sql: string, params: (string | number | null)[] = []) => {
    const statement = db.prepare(sql);
    try {
      statement.bind(params);
      const out: Record<string, unknown>[] = [];
      while (statement.step()) out.push(statement.getAsObject());
      return out;
    } finally {
      statement.free();
    }
  };

  return {
    db,
    calls,
    bridge,
    intercept(next) {
      interceptor = next;
    },
    rows,
    tableNames: () =>
      rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").map((row) => String(row.name)),
    indexNames: () =>
      rows("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name").map((row) =>
        String(row.name),
      ),
    columnNames: (table) => rows(`PRAGMA table_info(${table})`).map((row) => String(row.name)),
    uninstall() {
      const host = window as unknown as WindowWithBridge;
      if (host.AndroidBridge === bridge) delete host.AndroidBridge;
    },
  };
}
