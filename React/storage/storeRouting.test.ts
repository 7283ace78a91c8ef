import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { expectsSqliteBridge, waitForSqliteBridge } from './bridgeWait';
import { STORE_DEFINITIONS } from './indexedDb';
import { STORE_NAMES } from './storeNames';
import { isSqliteRouted, parseJsonField, SQLITE_ROUTED_STORES, sqliteTableFor } from './storeRouting';

type Host = Record<string, unknown>;
const host = window as unknown as Host;
const sqlBridge = () => ({ sqliteExec: () => '', sqliteQuery: () => '' });

function clearHost() {
  for (const key of ['AndroidBridge', '__MORVEL__', '__MORVEL_INTERNALS__', 'webkit']) delete host[key];
}
afterEach(clearHost);

const ROUTES: [string, string | null][] = [
  ['settings', 'settings'],
  ['categories', 'categories'],
  ['products', 'products_legacy'],
  ['customers', 'customers'],
  ['transactions', 'transactions'],
  ['expenses', 'expenses'],
  ['drafts', 'drafts'],
  ['activityLogs', 'activity_logs'],
  ['bankAccounts', 'bank_accounts'],
  ['users', 'users'],
  ['media_store', null],
  ['media_queue', null],
  ['baseProducts', 'base_products'],
  ['productSKUs', 'product_skus'],
  ['local_backup', null],
  ['suppliers', 'suppliers'],
  ['deliveryDrivers', null],
  ['priceTiers', 'price_tiers'],
  ['shifts', 'shifts'],
  ['cashMovements', 'cash_movements'],
  ['stockOpnameSessions', 'stock_opname_sessions'],
  ['inventoryMovements', 'inventory_movements'],
  ['onlineOrders', 'online_orders'],
  ['attendances', null],
];

describe('store routing', () => {
  it('covers every store once', () => {
    expect(ROUTES.map(([store]) => store)).toEqual([...STORE_NAMES]);
    expect(STORE_DEFINITIONS.map((definition) => definition.name)).toEqual([...STORE_NAMES]);
    expect(SQLITE_ROUTED_STORES).toHaveLength(19);
  });

  it.each(ROUTES)('%s → %s', (store, table) => {
    expect(isSqliteRouted(store)).toBe(false);
    host.AndroidBridge = sqlBridge();
    expect(isSqliteRouted(store)).toBe(table !== null);
    if (table) expect(sqliteTableFor(store)).toBe(table);
  });

  it('maps an unknown store to a table of its own name, never routed', () => {
    host.AndroidBridge = sqlBridge();
    expect(sqliteTableFor('somethingElse')).toBe('somethingElse');
    expect(isSqliteRouted('somethingElse')).toBe(false);
  });
});

describe('parseJsonField', () => {
  const fallback = { fallback: true };
  it.each([
    ['JSON text of a list', '[1,2]', [1, 2]],
    ['JSON text of an object', '{"a":1}', { a: 1 }],
    ['text that is not JSON', 'not json', fallback],
    ['the empty text', '', fallback],
    ['null', null, fallback],
    ['undefined', undefined, fallback],
    ['a list', [3], [3]],
    ['a number', 0, 0],
    ['false', false, false],
  ])('%s', (_name, value, expected) => {
    expect(parseJsonField(value, fallback)).toEqual(expected);
  });
});

describe('expectsSqliteBridge', () => {
  const cases: [string, () => void, boolean][] = [
    ['a plain browser', () => undefined, false],
    ['a WebKit handler "AndroidBridge"', () => (host.webkit = { messageHandlers: { AndroidBridge: {} } }), true],
    ['a WebKit handler "bridge"', () => (host.webkit = { messageHandlers: { bridge: {} } }), true],
    ['the internal invoke function', () => (host.__MORVEL_INTERNALS__ = { invoke: () => undefined }), true],
    ['the framework script object', () => (host.__MORVEL__ = {}), true],
    [
      'the SQL methods already there',
      () => {
        host.__MORVEL_INTERNALS__ = {};
        host.AndroidBridge = sqlBridge();
      },
      false,
    ],
  ];
  it.each(cases)('%s → %s', (_name, arrange, expected) => {
    arrange();
    expect(expectsSqliteBridge()).toBe(expected);
  });

  it.each([['Mozilla/5.0 (Linux; Android 14)', true], ['Mozilla/5.0 (iPad; CPU OS 17)', true], ['Mozilla/5.0 (X11; Linux)', false]])(
    'user agent %s → %s',
    (userAgent, expected) => {
      vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue(userAgent);
      expect(expectsSqliteBridge()).toBe(expected);
    },
  );
});

describe('waitForSqliteBridge', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('returns at once in a plain browser', async () => {
    let done = false;
    void waitForSqliteBridge().then(() => (done = true));
    await vi.advanceTimersByTimeAsync(0);
    expect(done).toBe(true);
  });

  it('ends at the first 50 ms step after the bridge appears, shared by every caller', async () => {
    host.__MORVEL_INTERNALS__ = {};
    const ended: number[] = [];
    const start = Date.now();
    void waitForSqliteBridge().then(() => ended.push(Date.now() - start));
    void waitForSqliteBridge().then(() => ended.push(Date.now() - start));
    await vi.advanceTimersByTimeAsync(1020);
    host.AndroidBridge = sqlBridge();
    expect(ended).toEqual([]);
    await vi.advanceTimersByTimeAsync(60);
    expect(ended).toEqual([1050, 1050]);
  });

  it('gives up after 2,500 ms and waits the full time again on the next call', async () => {
    host.__MORVEL_INTERNALS__ = {};
    let ended = 0;
    void waitForSqliteBridge().then(() => (ended += 1));
    await vi.advanceTimersByTimeAsync(2450);
    expect(ended).toBe(0);
    await vi.advanceTimersByTimeAsync(100);
    expect(ended).toBe(1);
    void waitForSqliteBridge().then(() => (ended += 1));
    await vi.advanceTimersByTimeAsync(2400);
    expect(ended).toBe(1);
    await vi.advanceTimersByTimeAsync(200);
    expect(ended).toBe(2);
  });
});
