// Routing, preparation and the fallback to IndexedDB of the five generic operations,
// against a real SQLite engine behind the fake bridge.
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
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => fake?.uninstall());

const customer = (id: string, extra: Record<string, unknown> = {}) => ({ id, name: `Customer ${id}`, ...extra });
const ids = (records: { id?: unknown }[]) => records.map((record) => record.id);
const sqlCalls = () => fake?.calls.length ?? 0;
const failBatch = () =>
  fake!.intercept((call) =>
    call.method === 'sqliteBatchExec' ? '{"error":"Failed to open sqlite DB: unable to open","success":false}' : undefined,
  );

describe('where a store is served', () => {
  it('uses IndexedDB only in a plain browser', async () => {
    const { getAll, put, getById, remove } = m.generic;
    await put('customers', customer('c1'));
    expect(ids(await getAll('customers'))).toEqual(['c1']);
    expect(await getById('customers', 'c1')).toEqual(customer('c1'));
    await remove('customers', 'c1');
    expect(await m.idb.idbGetAll('customers')).toEqual([]);
  });

  it('uses SQLite for a routed store once the bridge is there', async () => {
    fake = await installFakeBridge();
    await m.generic.put('customers', customer('c1'));
    expect(fake.rows('SELECT id, name FROM customers')).toEqual([{ id: 'c1', name: 'Customer c1' }]);
    expect(await m.idb.idbGetAll('customers')).toEqual([]);
    expect(await m.generic.getById('customers', 'c1')).toMatchObject({ id: 'c1', phone: null, isMember: 0 });
  });

  it.each(['deliveryDrivers', 'attendances', 'media_queue', 'local_backup'] as const)(
    'keeps %s in IndexedDB even with the bridge',
    async (store) => {
      fake = await installFakeBridge();
      await m.generic.put(store, { id: 'x1', name: 'kept' });
      expect(await m.idb.idbGetAll(store)).toEqual([{ id: 'x1', name: 'kept' }]);
      expect(fake.calls).toEqual([]);
    },
  );

  it('prepares once for concurrent callers', async () => {
    fake = await installFakeBridge();
    await Promise.all([m.generic.getAll('customers'), m.generic.getAll('users'), m.generic.put('users', customer('u1'))]);
    expect(fake.calls.filter((call) => call.method === 'sqliteBatchExec')).toHaveLength(1);
  });

  it('reads settings values back as objects', async () => {
    fake = await installFakeBridge();
    await m.generic.put('settings', { id: 'shopSettings', value: { name: 'Shop', taxRate: 11 } });
    expect(fake.rows('SELECT value FROM settings')).toEqual([{ value: '{"name":"Shop","taxRate":11}' }]);
    expect(await m.generic.getById('settings', 'shopSettings')).toEqual({
      id: 'shopSettings',
      value: { name: 'Shop', taxRate: 11 },
    });
    expect(await m.generic.getAll('settings')).toEqual([{ id: 'shopSettings', value: { name: 'Shop', taxRate: 11 } }]);
  });
});

describe('after a failed preparation every routed operation uses IndexedDB', () => {
  const operations: [string, (s: StorageModules['generic']) => Promise<unknown>, string][] = [
    ['put', (s) => s.put('customers', customer('c2')), '[SQLite] put(customers) failed, falling back to legacy:'],
    ['getAll', (s) => s.getAll('customers'), '[SQLite] getAll(customers) failed, falling back to legacy:'],
    ['getById', (s) => s.getById('customers', 'c1'), '[SQLite] getById(customers) failed, falling back to legacy:'],
    ['remove', (s) => s.remove('customers', 'c1'), '[SQLite] remove(customers) failed, falling back to legacy:'],
    ['clear', (s) => s.clear('customers'), '[SQLite] clear(customers) failed, falling back to legacy:'],
  ];

  it.each(operations)('%s', async (_name, run, warning) => {
    await m.idb.idbPut('customers', customer('c1'));
    fake = await installFakeBridge();
    failBatch();
    await run(m.generic);
    expect(console.warn).toHaveBeenCalledWith(warning, expect.objectContaining({ message: 'Failed to open sqlite DB: unable to open' }));
    const batches = () => fake!.calls.filter((call) => call.method === 'sqliteBatchExec').length;
    expect(batches()).toBe(1);
    expect(fake!.calls.every((call) => call.method === 'sqliteBatchExec')).toBe(true);
    // The failure stays for the page's life: no second attempt.
    await run(m.generic);
    expect(batches()).toBe(1);
  });

  it('and a reload tries again', async () => {
    fake = await installFakeBridge();
    failBatch();
    await m.generic.put('customers', customer('c1'));
    expect(fake.tableNames()).toEqual([]);
    const db = fake.db;
    fake.uninstall();
    m = await freshStorage();
    fake = await installFakeBridge({ db });
    await m.generic.put('customers', customer('c2'));
    expect(fake.rows('SELECT id FROM customers')).toEqual([{ id: 'c2' }]);
  });
});

describe('fallback of single operations', () => {
  it('shows the IndexedDB copy while the SQLite table is empty', async () => {
    await m.idb.idbPut('transactions', { id: 't-old', total: 5 });
    fake = await installFakeBridge();
    localStorage.setItem('morvel.sqlite.core.migrated.v2', '1');
    expect(await m.generic.getAll('transactions')).toEqual([{ id: 't-old', total: 5 }]);
    expect(console.warn).toHaveBeenCalledWith('[Storage] getAll(transactions): SQLite empty, checking IndexedDB...');
    expect(await m.generic.getById('transactions', 't-old')).toEqual({ id: 't-old', total: 5 });
  });

  it('stores a record whose SQLite write fails in IndexedDB, whole', async () => {
    fake = await installFakeBridge();
    const order = { order_ref: 'R1', status: 'pending', courier_note: 'no column for this' };
    await m.generic.put('onlineOrders', order);
    expect(await m.idb.idbGetAll('onlineOrders')).toEqual([order]);
    expect(console.warn).toHaveBeenCalledWith(
      '[SQLite] put(onlineOrders) failed, falling back to legacy:',
      expect.stringContaining('courier_note'),
    );
  });

  it('lists and finds that record while the table holds other rows', async () => {
    fake = await installFakeBridge();
    await m.generic.put('onlineOrders', { order_ref: 'R1', status: 'pending' });
    await m.generic.put('onlineOrders', { order_ref: 'R2', status: 'pending', courier_note: 'no column' });
    const orders = await m.generic.getAll('onlineOrders');
    expect(orders.map((order) => order.order_ref)).toEqual(['R1', 'R2']);
    expect(orders[1]).toEqual({ order_ref: 'R2', status: 'pending', courier_note: 'no column' });

    await m.generic.put('users', { id: 'u1', name: 'Ana' });
    await m.generic.put('users', { id: 'u2', pinHash: 'h' });
    expect(ids(await m.generic.getAll('users'))).toEqual(['u1', 'u2']);
    expect(await m.generic.getById('users', 'u2')).toEqual({ id: 'u2', pinHash: 'h' });
  });

  it.each<[string, Record<string, unknown>[], string[]]>([
    ['an empty IndexedDB copy adds nothing', [], ['s1', 's2', '7']],
    ['copies of rows the table holds add nothing', [{ id: '7', name: 'old' }, { id: 's1', name: 'old' }], ['s1', 's2', '7']],
    [
      'records only IndexedDB holds follow the rows, in its order',
      [{ id: 'x9', name: 'local' }, { id: 's2', name: 'old' }, { id: 'x1', name: 'local' }],
      ['s1', 's2', '7', 'x1', 'x9'],
    ],
    ['a key kept as a number matches the same key as text', [{ id: 7, name: 'old' }, { id: 'x5', name: 'local' }], ['s1', 's2', '7', 'x5']],
  ])('lists the table rows and the records kept only in IndexedDB: %s', async (_label, local, expected) => {
    fake = await installFakeBridge();
    for (const id of ['s1', 's2', '7']) await m.generic.put('suppliers', { id, name: `row ${id}` });
    for (const record of local) await m.idb.idbPut('suppliers', record);
    const listed = await m.generic.getAll<{ id: unknown; name: unknown }>('suppliers');
    expect(listed.map((record) => record.id)).toEqual(expected);
    for (const record of listed) expect(record.name).toBe(String(record.id).startsWith('x') ? 'local' : `row ${String(record.id)}`);
  });

  it('lets the SQLite row win over an older IndexedDB copy with the same key', async () => {
    await m.idb.idbPut('customers', customer('c1', { name: 'Old name' }));
    fake = await installFakeBridge();
    await m.generic.put('customers', customer('c1', { name: 'New name' }));
    const list = await m.generic.getAll('customers');
    expect(list).toHaveLength(1);
    expect(list[0]).toMatchObject({ id: 'c1', name: 'New name' });
  });

  it('finds and removes an online order by its reference, not by the service number', async () => {
    fake = await installFakeBridge();
    await m.generic.put('onlineOrders', { order_ref: 'R1', id: 1, status: 'pending' });
    await m.generic.put('onlineOrders', { order_ref: '1', id: 2, status: 'opened' });
    expect(await m.generic.getById('onlineOrders', '1')).toMatchObject({ order_ref: '1', id: 2 });
    await m.generic.remove('onlineOrders', 'R1');
    expect(fake.rows('SELECT order_ref FROM online_orders')).toEqual([{ order_ref: '1' }]);
  });

  it('rejects when IndexedDB itself fails', async () => {
    await expect(m.generic.put('customers', { name: 'no key' })).rejects.toBeTruthy();
  });
});

describe('deleted data does not come back', () => {
  async function migratedWith(store: 'transactions' | 'users', records: Record<string, unknown>[]) {
    for (const record of records) await m.idb.idbPut(store, record);
    fake = await installFakeBridge();
    await m.generic.getAll(store);
    expect(localStorage.getItem('morvel.sqlite.core.migrated.v2')).toBe('1');
  }

  it('clear empties the table and the IndexedDB copy', async () => {
    await migratedWith('transactions', [{ id: 't1', total: 1 }, { id: 't2', total: 2 }]);
    await m.generic.clear('transactions');
    expect(await m.generic.getAll('transactions')).toEqual([]);
    expect(await m.idb.idbGetAll('transactions')).toEqual([]);
  });

  it('remove of the last user leaves no user, PIN included', async () => {
    await migratedWith('users', [{ id: 'u1', name: 'Owner', pinHash: 'abc' }]);
    await m.generic.remove('users', 'u1');
    expect(await m.generic.getAll('users')).toEqual([]);
    expect(await m.generic.getById('users', 'u1')).toBeUndefined();
  });

  it('remove of a record that lives only in IndexedDB deletes it', async () => {
    fake = await installFakeBridge();
    await m.generic.put('users', { id: 'u1', name: 'Ana' });
    await m.generic.put('users', { id: 'u2', pinHash: 'h' });
    await m.generic.remove('users', 'u2');
    expect(ids(await m.generic.getAll('users'))).toEqual(['u1']);
  });

  it('a remove whose SQLite delete fails still removes a copy the shell database does not hold', async () => {
    fake = await installFakeBridge();
    await m.generic.put('users', { id: 'u1', name: 'Owner' });
    await m.generic.put('users', { id: 'u2', pinHash: 'only in IndexedDB' });
    fake.intercept((call) => (call.text.startsWith('DELETE') ? '{"error":"database is locked","success":false}' : undefined));
    await m.generic.remove('users', 'u2');
    expect(await m.idb.idbGetAll('users')).toEqual([]);
    expect(ids(await m.generic.getAll('users'))).toEqual(['u1']);
    expect(console.warn).toHaveBeenCalledWith('[SQLite] remove(users) failed, falling back to legacy:', 'database is locked');
    expect(sqlCalls()).toBeGreaterThan(0);
  });
});

describe('a write the shell database refuses for a row it holds is a failure, and nothing changes', () => {
  const LOCKED = '{"error":"sqliteExec failed: database is locked","success":false}';
  const refuse = (sql: string) => () => fake!.db.run(sql);
  const refuseUpdate = refuse(
    "CREATE TRIGGER locked BEFORE INSERT ON customers WHEN EXISTS (SELECT 1 FROM customers WHERE id = NEW.id) BEGIN SELECT RAISE(ABORT, 'customer is locked'); END",
  );
  const refuseDelete = refuse("CREATE TRIGGER kept BEFORE DELETE ON customers BEGIN SELECT RAISE(ABORT, 'customer is kept'); END");
  /** Every statement that changes data fails, and so does the check that follows it. */
  const shellDown = () => fake!.intercept((call) => (call.method === 'sqliteBatchExec' ? undefined : LOCKED));
  const lockWrites = () => fake!.intercept((call) => (call.method === 'sqliteExec' ? LOCKED : undefined));

  async function storedCustomers() {
    fake = await installFakeBridge();
    await m.idb.idbPut('customers', customer('c1', { name: 'Copy from before the shell database' }));
    localStorage.setItem('morvel.sqlite.core.migrated.v2', '1');
    await m.generic.put('customers', customer('c1', { name: 'Ana', points: 10 }));
    await m.generic.put('customers', customer('c2', { name: 'Budi' }));
  }

  const cases: [string, () => void, (g: StorageModules['generic']) => Promise<unknown>, RegExp][] = [
    ['an update a trigger refuses', refuseUpdate, (g) => g.put('customers', customer('c1', { name: 'Ana Maria' })), /customer is locked/],
    [
      'an update a trigger silently drops',
      refuse("CREATE TRIGGER dropped BEFORE INSERT ON customers WHEN EXISTS (SELECT 1 FROM customers WHERE id = NEW.id) BEGIN SELECT RAISE(IGNORE); END"),
      (g) => g.put('customers', customer('c1', { name: 'Ana Maria' })),
      /^SQLite put\(customers\) stored no row$/,
    ],
    ['an update with a field that has no column', () => undefined, (g) => g.put('customers', customer('c1', { nickname: 'A' })), /no column named nickname/],
    ['an update without the required name', () => undefined, (g) => g.put('customers', { id: 'c1', name: null }), /NOT NULL constraint failed: customers\.name/],
    ['an update while the shell cannot even read', shellDown, (g) => g.put('customers', customer('c1', { name: 'Ana Maria' })), /database is locked/],
    ['a delete a trigger refuses', refuseDelete, (g) => g.remove('customers', 'c1'), /customer is kept/],
    ['a delete while the database is locked', lockWrites, (g) => g.remove('customers', 'c1'), /database is locked/],
    ['a clear a trigger refuses', refuseDelete, (g) => g.clear('customers'), /customer is kept/],
    ['a clear while the shell cannot even read', shellDown, (g) => g.clear('customers'), /database is locked/],
  ];

  it.each(cases)('%s', async (_name, fixture, run, cause) => {
    await storedCustomers();
    const idbBefore = await m.idb.idbGetAll('customers');
    fixture();
    const failure = run(m.generic);
    await expect(failure).rejects.toThrow(cause);
    await expect(failure).rejects.toBeInstanceOf(m.storeWriteError.StoreWriteError);
    fake!.intercept(null);
    // Every reader still returns what was stored before, from both databases.
    expect(await m.generic.getAll('customers')).toEqual([
      expect.objectContaining({ id: 'c1', name: 'Ana', points: 10 }),
      expect.objectContaining({ id: 'c2', name: 'Budi' }),
    ]);
    expect(await m.generic.getById('customers', 'c1')).toMatchObject({ name: 'Ana', points: 10 });
    expect(await m.idb.idbGetAll('customers')).toEqual(idbBefore);
  });

  it('a new record the shell database refuses still goes to IndexedDB, where the readers find it', async () => {
    await storedCustomers();
    refuseUpdate();
    await m.generic.put('customers', customer('c3', { nickname: 'no column' }));
    expect(ids(await m.generic.getAll('customers'))).toEqual(['c1', 'c2', 'c3']);
    expect(await m.generic.getById('customers', 'c3')).toEqual(customer('c3', { nickname: 'no column' }));
  });

  it('a clear that fails on a table already empty still empties the IndexedDB copy', async () => {
    fake = await installFakeBridge();
    await m.idb.idbPut('customers', customer('c9'));
    await m.generic.getAll('customers');
    fake.db.run('DELETE FROM customers');
    lockWrites();
    await m.generic.clear('customers');
    expect(await m.generic.getAll('customers')).toEqual([]);
  });
});
