// A long table read through the real shell (the dev host) while writes land between its
// ranges: the read lists the rows of one state of the table, before or after the writes,
// each row once, also when the channel answers two calls in flight out of order.
import { expect, test } from '../fixtures/devhost';
import { databaseFile, loadStorage, openStartPage, sqliteRows, sqliteScript, type PageStorage } from './storageHarness';

type StorageWindow = { __morvelStorage: PageStorage };

// Three calls of ranges on the dev host's channel, the write landing before the third.
const CUSTOMERS = 25_000;

const SEED = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${CUSTOMERS})
  INSERT INTO customers (id, name, phone, isMember, points, createdAt)
  SELECT 'c' || i, 'Customer ' || i, '08' || (100000000 + i), 1, i, 1700000000000 + i FROM n;`;

/** Statements of one batch the page sends while the customers are read. */
const WRITES: [string, string[]][] = [
  [
    'the newest row deleted, then a record already read rewritten',
    [
      'DELETE FROM customers WHERE rowid = (SELECT MAX(rowid) FROM customers)',
      "INSERT OR REPLACE INTO customers (id, name, isMember, points) VALUES ('c3', 'Rewritten', 1, 3)",
    ],
  ],
  [
    'the table emptied and refilled in one batch',
    [
      'DELETE FROM customers',
      `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${CUSTOMERS}) INSERT INTO customers (id, name, isMember, points) SELECT 'r' || i, 'Refilled ' || i, 0, 0 FROM n`,
    ],
  ],
  [
    '50 points moved from a later record to an earlier one',
    ["UPDATE customers SET points = points - 50 WHERE id = 'c24000'", "UPDATE customers SET points = points + 50 WHERE id = 'c2'"],
  ],
  ['a record not yet read rewritten', ["INSERT OR REPLACE INTO customers (id, name, isMember, points) VALUES ('c24500', 'Later', 1, 1)"]],
  ['a record already read deleted', ["DELETE FROM customers WHERE id = 'c10'"]],
  ['a new record', ["INSERT INTO customers (id, name, isMember, points) VALUES ('new', 'New', 0, 0)"]],
];

const shape = (rows: Record<string, unknown>[]) => rows.map((row) => `${String(row.id)}:${Number(row.points)}:${String(row.name)}`);

test.describe('a long table read while writes land', () => {
  for (const [name, statements] of WRITES) {
    test(`${name}: the rows of one state, each once`, async ({ page, devhost }) => {
      await openStartPage(page, devhost.url);
      await loadStorage(page);
      await page.evaluate(() => (window as unknown as StorageWindow).__morvelStorage.ensureSqliteReady());
      const file = databaseFile(devhost.appDataDir);
      await sqliteScript(file, SEED);
      const before = shape(await sqliteRows(file, 'SELECT id, points, name FROM customers'));

      const read = await page.evaluate(async (batch) => {
        type Bridge = {
          sqliteQuery(sql: string, params?: string): Promise<string>;
          sqliteBatchExec(statements: string): Promise<string>;
        };
        const host = window as unknown as StorageWindow & { AndroidBridge: Bridge };
        const bridge = host.AndroidBridge;
        const query = bridge.sqliteQuery.bind(bridge);
        let ranges = 0;
        let wrote = false;
        let releaseFirst: () => void = () => undefined;
        const firstHeld = new Promise<void>((resolve) => {
          releaseFirst = resolve;
        });
        bridge.sqliteQuery = async (sql, params) => {
          if (!sql.startsWith('SELECT * FROM customers WHERE')) return query(sql, params);
          ranges += 1;
          if (ranges === 1) {
            // The first range's answer reaches the page only after the second's.
            const answer = await query(sql, params);
            await firstHeld;
            return answer;
          }
          if (ranges === 2) {
            const answer = query(sql, params);
            void answer.finally(releaseFirst);
            return answer;
          }
          if (!wrote) {
            // Lands once the first ranges are read and before the rest are.
            wrote = true;
            const written = JSON.parse(await bridge.sqliteBatchExec(JSON.stringify(batch.map((sqlText) => [sqlText])))) as { success: boolean };
            if (!written.success) throw new Error('the write between the ranges failed');
          }
          return query(sql, params);
        };
        const customers = await host.__morvelStorage.storage.getCustomers();
        bridge.sqliteQuery = query;
        return { rows: customers.map((c) => ({ id: c.id, points: c.points, name: c.name })), wrote, ranges };
      }, statements);

      const after = shape(await sqliteRows(file, 'SELECT id, points, name FROM customers'));
      expect(read.wrote, 'the write landed between the ranges').toBe(true);
      expect(after).not.toEqual(before);
      const listed = shape(read.rows);
      expect(new Set(read.rows.map((row) => row.id)).size).toBe(listed.length);
      expect([before, after]).toContainEqual(listed);
    });
  }
});
