import { afterEach, describe, expect, it, vi } from 'vitest';
import { batchExecSql, execSql, hasSqliteBridge, querySql } from './sqliteClient';

type Host = { AndroidBridge?: Record<string, unknown> };
const host = window as unknown as Host;

afterEach(() => {
  delete host.AndroidBridge;
});

describe('hasSqliteBridge', () => {
  const cases: [string, Record<string, unknown> | undefined, boolean][] = [
    ['no bridge object', undefined, false],
    ['a bridge without SQL methods', { print: () => undefined }, false],
    ['only sqliteExec', { sqliteExec: () => '' }, false],
    ['sqliteExec and sqliteQuery', { sqliteExec: () => '', sqliteQuery: () => '' }, true],
    ['methods that are not functions', { sqliteExec: 'x', sqliteQuery: 'y' }, false],
  ];
  it.each(cases)('%s → %s', (_name, bridge, expected) => {
    if (bridge) host.AndroidBridge = bridge;
    expect(hasSqliteBridge()).toBe(expected);
  });
});

const wrappers = [
  { name: 'execSql', call: () => execSql('DELETE FROM t', [1]), extra: {}, log: '[SQLite] exec error:' },
  { name: 'querySql', call: () => querySql('SELECT 1', [1]), extra: { rows: [] }, log: '[SQLite] query error:' },
  {
    name: 'batchExecSql',
    call: () => batchExecSql([{ sql: 'SELECT 1' }]),
    extra: { totalRowsAffected: 0 },
    log: '[SQLite] batchExec error:',
  },
];

describe.each(wrappers)('$name never throws', ({ call, extra, log }) => {
  const everyMethod = (impl: () => unknown) => ({ sqliteExec: impl, sqliteQuery: impl, sqliteBatchExec: impl });

  it('answers "SQLite bridge not available" without a bridge', async () => {
    expect(await call()).toEqual({ success: false, error: 'SQLite bridge not available', ...extra });
  });

  it.each([
    ['a rejected call', () => Promise.reject(new Error('Command sqlite_exec not found')), 'Command sqlite_exec not found'],
    ['an answer that is not JSON', () => Promise.resolve('<html>'), expect.stringMatching(/JSON|Unexpected/)],
    ['an answer without success', () => Promise.resolve('{"rows":[]}'), expect.stringMatching(/^Unreadable SQLite answer/)],
    ['a null answer', () => Promise.resolve('null'), expect.stringMatching(/^Unreadable SQLite answer/)],
  ])('logs and answers the error for %s', async (_case, impl, error) => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    host.AndroidBridge = everyMethod(impl);
    expect(await call()).toEqual({ success: false, error, ...extra });
    expect(logged).toHaveBeenCalledWith(log, expect.anything());
  });

  it("returns the shell's own failure answer unchanged and silently", async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    host.AndroidBridge = everyMethod(() => Promise.resolve('{"error":"sqliteExec failed: boom","success":false}'));
    expect(await call()).toEqual({ success: false, error: 'sqliteExec failed: boom' });
    expect(logged).not.toHaveBeenCalled();
  });

  it('uses an answer that is already an object', async () => {
    host.AndroidBridge = everyMethod(() => ({ success: true, rows: [], rowsAffected: 0, totalRowsAffected: 0 }));
    expect((await call()).success).toBe(true);
  });
});

describe('what the wrappers send', () => {
  it('passes the parameters as JSON text, undefined and non-finite numbers as null', async () => {
    const sqliteExec = vi.fn(() => Promise.resolve('{"rowsAffected":0,"success":true}'));
    host.AndroidBridge = { sqliteExec, sqliteQuery: vi.fn() };
    await execSql('UPDATE t SET a = ?, b = ?, c = ?', [undefined, Number.NaN, 'x']);
    expect(sqliteExec).toHaveBeenCalledWith('UPDATE t SET a = ?, b = ?, c = ?', '[null,null,"x"]');
  });

  it('sends an empty parameter list as "[]"', async () => {
    const sqliteQuery = vi.fn(() => Promise.resolve('{"rows":[],"success":true}'));
    host.AndroidBridge = { sqliteExec: vi.fn(), sqliteQuery };
    await querySql('SELECT 1');
    expect(sqliteQuery).toHaveBeenCalledWith('SELECT 1', '[]');
  });
});
