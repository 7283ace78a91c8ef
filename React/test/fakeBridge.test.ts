// The fake bridge must answer as the shell does, or the storage tests prove nothing.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, type FakeBridge } from './fakeBridge';

type Bridge = {
  sqliteExec(sql: string, paramsJson?: string): Promise<string>;
  sqliteQuery(sql: string, paramsJson?: string): Promise<string>;
  sqliteBatchExec(statementsJson: string): Promise<string>;
};

let fake: FakeBridge;
let bridge: Bridge;

beforeEach(async () => {
  fake = await installFakeBridge();
  bridge = (window as unknown as { AndroidBridge: Bridge }).AndroidBridge;
  fake.db.run('CREATE TABLE t (id TEXT PRIMARY KEY, n INTEGER, r REAL, s TEXT)');
});

afterEach(() => fake.uninstall());

describe('sqlite_exec answers', () => {
  it.each([
    ['an insert', "INSERT INTO t (id) VALUES ('a')", undefined, '{"rowsAffected":1,"success":true}'],
    ['blank params count as none', "INSERT INTO t (id) VALUES ('a')", '  ', '{"rowsAffected":1,"success":true}'],
    [
      'a missing parameter',
      'INSERT INTO t (id) VALUES (?)',
      '',
      '{"error":"sqliteExec failed: Wrong number of parameters passed to query. Got 0, needed 1","success":false}',
    ],
    [
      'one parameter too many',
      'INSERT INTO t (id, n) VALUES (?, ?)',
      '["a",1,2]',
      '{"error":"sqliteExec failed: Wrong number of parameters passed to query. Got 3, needed 2","success":false}',
    ],
    ['params that are an object', 'SELECT 1', '{"a":1}', '{"error":"paramsJson must be a JSON array","success":false}'],
    [
      'a select that yields a row',
      'SELECT 1',
      undefined,
      '{"error":"sqliteExec failed: Execute returned results - did you mean to call query?","success":false}',
    ],
    ['a select that yields nothing', 'SELECT * FROM t', undefined, '{"rowsAffected":0,"success":true}'],
    ['a table that does not exist', 'DELETE FROM nope', undefined, '{"error":"sqliteExec failed: no such table: nope","success":false}'],
  ])('%s', async (_name, sql, paramsJson, expected) => {
    expect(await bridge.sqliteExec(sql, paramsJson)).toBe(expected);
  });

  it('runs only the first statement of a text', async () => {
    await bridge.sqliteExec("INSERT INTO t (id) VALUES ('a'); INSERT INTO t (id) VALUES ('b')");
    expect(fake.rows('SELECT id FROM t')).toEqual([{ id: 'a' }]);
  });

  it('rejects params that are not JSON before touching the file', async () => {
    const answer = JSON.parse(await bridge.sqliteExec("INSERT INTO t (id) VALUES ('a')", '[1,')) as { error: string };
    expect(answer.error).toMatch(/^Invalid params JSON: /);
    expect(fake.rows('SELECT * FROM t')).toEqual([]);
  });

  it('binds JSON values the way the shell does', async () => {
    await bridge.sqliteExec(
      'INSERT INTO t (id, n, r, s) VALUES (?, ?, ?, ?)',
      JSON.stringify(['x', true, 2.5, { b: 1, a: 2 }]),
    );
    expect(fake.rows('SELECT typeof(n) AS tn, n, typeof(r) AS tr, r, s FROM t')).toEqual([
      { tn: 'integer', n: 1, tr: 'real', r: 2.5, s: '{"a":2,"b":1}' },
    ]);
  });
});

describe('sqlite_query answers', () => {
  it('writes keys in ascending order and keeps the later of two equal names', async () => {
    expect(await bridge.sqliteQuery("SELECT 1 AS b, 2 AS a, 3 AS b")).toBe('{"rows":[{"a":2,"b":3}],"success":true}');
  });

  it('reads blobs as base64 and infinity as null', async () => {
    expect(await bridge.sqliteQuery("SELECT x'fffe01' AS blob, x'' AS empty, 9e999 AS inf")).toBe(
      '{"rows":[{"blob":"//4B","empty":"","inf":null}],"success":true}',
    );
  });

  it('writes integers above 2^53 exactly', async () => {
    expect(await bridge.sqliteQuery('SELECT 9007199254740993 AS big')).toBe('{"rows":[{"big":9007199254740993}],"success":true}');
  });

  it('prefixes a prepare failure', async () => {
    expect(await bridge.sqliteQuery('SELECT * FROM nope')).toBe(
      '{"error":"sqliteQuery prepare failed: no such table: nope","success":false}',
    );
  });
});

describe('sqlite_batch_exec answers', () => {
  it('counts the change count after each statement, as a fresh connection does', async () => {
    const answer = await bridge.sqliteBatchExec(
      JSON.stringify([{ sql: "INSERT INTO t (id) VALUES ('a')" }, ['CREATE TABLE u (x)']]),
    );
    expect(answer).toBe('{"success":true,"totalRowsAffected":2}');
  });

  it('rolls back everything when a later statement fails', async () => {
    const answer = await bridge.sqliteBatchExec(
      JSON.stringify([["INSERT INTO t (id) VALUES ('a')"], ['INSERT INTO nope VALUES (1)', []]]),
    );
    expect(answer).toBe('{"error":"sqliteBatchExec failed: no such table: nope","success":false}');
    expect(fake.rows('SELECT * FROM t')).toEqual([]);
  });

  it.each([['[[]]'], ['[{"params":[]}]'], ['{}'], ['[["SELECT 1", [], 3]]']])('refuses the statement list %s', async (json) => {
    expect(await bridge.sqliteBatchExec(json)).toMatch(/^\{"error":"Invalid statements JSON: /);
  });

  it('answers an empty list with a total of 0', async () => {
    expect(await bridge.sqliteBatchExec('[]')).toBe('{"success":true,"totalRowsAffected":0}');
  });
});
