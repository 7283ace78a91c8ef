// The page's own database: its stores and indexes, its upgrade, and the wait for the bridge
// before it opens inside a native host.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { freshStorage, type StorageModules } from '../test/freshStorage';

let m: StorageModules;
let fake: FakeBridge | undefined;

beforeEach(async () => {
  m = await freshStorage();
  fake = undefined;
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});
afterEach(() => {
  fake?.uninstall();
  vi.useRealTimers();
});

function describeStore(db: IDBDatabase, name: string) {
  const store = db.transaction(name).objectStore(name);
  const indexes = Array.from(store.indexNames).map((indexName) => {
    const index = store.index(indexName);
    return { name: indexName, keyPath: index.keyPath, unique: index.unique };
  });
  return { keyPath: store.keyPath, indexes };
}

describe('morvel-pos-db', () => {
  it('opens at version 12 with every store, key path and index', async () => {
    const db = await m.idb.initDB();
    expect(db.name).toBe('morvel-pos-db');
    expect(db.version).toBe(12);
    expect(Array.from(db.objectStoreNames).sort()).toEqual(m.idb.STORE_DEFINITIONS.map((store) => store.name).sort());
    for (const definition of m.idb.STORE_DEFINITIONS) {
      const expected = definition.indexes
        .map((index) => ({ name: index.name, keyPath: index.name, unique: index.unique === true }))
        .sort((a, b) => a.name.localeCompare(b.name));
      expect({ store: definition.name, ...describeStore(db, definition.name) }).toEqual({
        store: definition.name,
        keyPath: definition.keyPath,
        indexes: expected,
      });
    }
  });

  it.each([
    ['customers', 'phone', { id: 'c1', name: 'A', phone: '0811' }, { id: 'c2', name: 'B', phone: '0811' }],
    ['users', 'pinHash', { id: 'u1', name: 'A', pinHash: 'h' }, { id: 'u2', name: 'B', pinHash: 'h' }],
  ] as const)('refuses two %s with the same %s', async (store, _index, first, second) => {
    await m.idb.idbPut(store, first);
    await expect(m.idb.idbPut(store, second)).rejects.toBeTruthy();
    expect(await m.idb.idbGetAll(store)).toEqual([first]);
  });

  it('keys online orders by their reference', async () => {
    await m.idb.idbPut('onlineOrders', { order_ref: 'R2', id: 2 });
    await m.idb.idbPut('onlineOrders', { order_ref: 'R1', id: 1 });
    expect(await m.idb.idbGet('onlineOrders', 'R1')).toEqual({ order_ref: 'R1', id: 1 });
    expect((await m.idb.idbGetAll<{ order_ref: string }>('onlineOrders')).map((order) => order.order_ref)).toEqual(['R1', 'R2']);
  });

  it('adds the missing stores to an older database and keeps its records', async () => {
    await new Promise<void>((resolve, reject) => {
      const request = indexedDB.open('morvel-pos-db', 11);
      request.onupgradeneeded = () => {
        const store = request.result.createObjectStore('customers', { keyPath: 'id' });
        store.put({ id: 'c-old', name: 'Kept' });
      };
      request.onsuccess = () => {
        request.result.close();
        resolve();
      };
      request.onerror = () => reject(request.error);
    });
    const db = await m.idb.initDB();
    expect(db.version).toBe(12);
    expect(db.objectStoreNames).toHaveLength(24);
    expect(await m.idb.idbGetAll('customers')).toEqual([{ id: 'c-old', name: 'Kept' }]);
    // An existing store is left as it was: no index is added to it.
    expect(describeStore(db, 'customers').indexes).toEqual([]);
  });

  it('is opened once for concurrent callers', async () => {
    const open = vi.spyOn(indexedDB, 'open');
    const [a, b] = await Promise.all([m.idb.initDB(), m.idb.initDB()]);
    expect(a).toBe(b);
    expect(open).toHaveBeenCalledTimes(1);
  });
});

/** Lets fake time run on in 1 ms steps until the promise settles (IndexedDB's own tasks included). */
async function settle<T>(promise: Promise<T>): Promise<T> {
  let settled = false;
  void promise.finally(() => (settled = true));
  for (let step = 0; !settled && step < 1000; step += 1) await vi.advanceTimersByTimeAsync(1);
  return promise;
}

describe('waiting for the bridge inside a native host', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
    (window as unknown as { __MORVEL_INTERNALS__: object }).__MORVEL_INTERNALS__ = { invoke: () => undefined };
  });

  it('opens after the bridge appears, and the routed stores then use SQLite', async () => {
    const started = Date.now();
    let openedAfter = -1;
    const opened = m.idb.initDB().then(() => (openedAfter = Date.now() - started));
    await vi.advanceTimersByTimeAsync(1000);
    expect(openedAfter).toBe(-1);
    fake = await installFakeBridge();
    await vi.advanceTimersByTimeAsync(50);
    await settle(opened);
    expect(openedAfter).toBeGreaterThanOrEqual(1000);
    expect(openedAfter).toBeLessThan(1100);

    await settle(m.generic.put('customers', { id: 'c1', name: 'Ana' }));
    expect(fake.rows('SELECT id FROM customers')).toEqual([{ id: 'c1' }]);
  });

  it('without the SQL methods waits the full 2,500 ms on every call, then uses IndexedDB', async () => {
    fake = await installFakeBridge({ withoutSqlMethods: true });
    const runs: (() => Promise<unknown>)[] = [
      () => m.generic.put('customers', { id: 'c1', name: 'Ana' }),
      () => m.generic.getAll('customers'),
    ];
    const results: unknown[] = [];
    for (const run of runs) {
      const started = Date.now();
      let endedAfter = -1;
      const done = run().then((result) => {
        endedAfter = Date.now() - started;
        return result;
      });
      await vi.advanceTimersByTimeAsync(2400);
      expect(endedAfter).toBe(-1);
      await vi.advanceTimersByTimeAsync(200);
      results.push(await settle(done));
      expect(endedAfter).toBeGreaterThanOrEqual(2500);
    }
    expect(results[1]).toEqual([{ id: 'c1', name: 'Ana' }]);
    expect(fake.calls).toEqual([]);
  });
});
