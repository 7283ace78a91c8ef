// The five generic store operations. A routed store is served by the shell database; a
// SQLite failure is logged and the operation runs on IndexedDB instead, as long as the
// readers will see the outcome there. Readers take a row the shell database holds over its
// IndexedDB copy, so a refused write or delete of such a row rejects (nothing changed)
// instead of landing where no reader looks. Deletions act on both databases, so nothing
// deleted comes back from the IndexedDB copy. Changes made while the shell database could not
// be prepared are noted and applied to it by the next page that prepares it.
// By-key operations match the store's own key column (an online order's reference), as
// IndexedDB does, so both databases find and delete the same record.
import { idbClear, idbDelete, idbGet, idbGetAll, idbPut } from './indexedDb';
import {
  sqlDeleteAll,
  sqlDeleteByKey,
  sqlHoldsKey,
  sqlHoldsRows,
  sqlSelectAll,
  sqlSelectByKey,
  sqlUpsert,
} from './sqlBuilders';
import type { SqlRow } from './sqliteClient';
import { ensureSqliteReady } from './sqlitePreparation';
import type { RecordKey, StoreName, StoredRecord } from './storeNames';
import { StoreWriteError, type StoreWriteOperation } from './storeWriteError';
import { notePendingWrite } from './pendingWrites';
import { readInSlices } from './readInSlices';
import { isSqliteRouted, parseJsonField, sqliteTableFor, storeKeyField } from './storeRouting';

/** False (and a warning) when the shell database could not be prepared. */
async function sqliteUsable(operation: string, store: StoreName): Promise<boolean> {
  try {
    await ensureSqliteReady();
    return true;
  } catch (error) {
    console.warn(`[SQLite] ${operation}(${store}) failed, falling back to legacy:`, error);
    return false;
  }
}

/** Settings rows hold their value as JSON text. */
function readRow(store: StoreName, row: SqlRow): StoredRecord {
  if (store !== 'settings') return row;
  return { ...row, value: parseJsonField(row.value, row.value ?? {}) };
}

type LocalRead = { records: StoredRecord[] } | { error: unknown };

/**
 * Stores whose rows are too wide for the channel's ranges: a stock take holds a line for every
 * SKU (20,000 lines, some 4.6 million characters), so a dozen of them in one answer would be
 * parsed in one long task. They are read a few rows a call, as wide as one call carries well.
 */
const WIDE_ROW_STORES: Partial<Record<StoreName, number>> = { stockOpnameSessions: 1 };

/**
 * Every record of `store`. With `read`, each one is turned into the caller's form as it
 * arrives: a long table's rows range by range while the next range is on its way.
 */
export async function getAll<T extends object = StoredRecord>(store: StoreName, read?: (row: StoredRecord) => T): Promise<T[]> {
  const readAll = async (records: StoredRecord[]): Promise<T[]> => (read ? readInSlices(records, read) : (records as T[]));
  if (!isSqliteRouted(store) || !(await sqliteUsable('getAll', store))) return readAll(await idbGetAll<StoredRecord>(store));

  // The IndexedDB copy is read beside the query, so that neither waits for the other.
  const localRead: Promise<LocalRead> = idbGetAll<StoredRecord>(store).then(
    (records) => ({ records }),
    (error: unknown) => ({ error }),
  );
  const keyField = storeKeyField(store);
  // Without `read`, rows other than settings are the records as they come.
  const table = sqliteTableFor(store);
  const rows =
    read || store === 'settings'
      ? await sqlSelectAll(
          table,
          (row: SqlRow): T => {
            const record = readRow(store, row);
            return read ? read(record) : (record as T);
          },
          WIDE_ROW_STORES[store],
        )
      : ((await sqlSelectAll(table, undefined, WIDE_ROW_STORES[store])) as T[]);
  const local = await localRead;
  if (rows.length === 0) {
    console.warn(`[Storage] getAll(${store}): SQLite empty, checking IndexedDB...`);
    if ('error' in local) throw local.error;
    return readAll(local.records);
  }

  // Records whose SQLite write failed live only in IndexedDB; list them too.
  if ('error' in local) {
    console.warn(`[Storage] getAll(${store}): IndexedDB copy unreadable:`, local.error);
    return rows;
  }
  const localOnly = localOnlyRecords(rows, local.records, keyField);
  if (localOnly.length === 0) return rows;
  for (const record of await readAll(localOnly)) rows.push(record);
  return rows;
}

/**
 * The IndexedDB records whose key no row holds, in their own order. The lookup is keyed by the
 * IndexedDB copy, which is usually empty or small, and the walk over the rows ends once every
 * one of its keys has been found.
 */
function localOnlyRecords(rows: readonly object[], local: readonly StoredRecord[], keyField: string): StoredRecord[] {
  if (local.length === 0) return [];
  const unmatched = new Set(local.map((record) => String(record[keyField])));
  for (let index = 0; index < rows.length && unmatched.size > 0; index += 1) unmatched.delete(String((rows[index] as StoredRecord)[keyField]));
  if (unmatched.size === 0) return [];
  return local.filter((record) => unmatched.has(String(record[keyField])));
}

export async function getById<T extends object = StoredRecord>(
  store: StoreName,
  key: RecordKey,
): Promise<T | undefined> {
  if (isSqliteRouted(store) && (await sqliteUsable('getById', store))) {
    const row = await sqlSelectByKey(sqliteTableFor(store), key, storeKeyField(store));
    if (row) return readRow(store, row) as T;
    console.warn(`[Storage] getById(${store}, ${String(key)}): SQLite empty, checking IndexedDB...`);
  }
  return idbGet<T>(store, key);
}

/**
 * After a refused SQLite write: whether the IndexedDB fallback is what readers will see. It is
 * only when the shell database surely holds nothing there (`held` false); otherwise the
 * refusal is the caller's failure and IndexedDB is left as it was.
 */
function fallBackOrFail(store: StoreName, operation: StoreWriteOperation, held: boolean | undefined, error: string): void {
  if (held === false) {
    console.warn(`[SQLite] ${operation}(${store}) failed, falling back to legacy:`, error);
    return;
  }
  console.error(`[SQLite] ${operation}(${store}) failed; the stored data stays as it was:`, error);
  throw new StoreWriteError(store, operation, error);
}

export async function put(store: StoreName, record: object): Promise<void> {
  if (isSqliteRouted(store)) {
    if (!(await sqliteUsable('put', store))) {
      await idbPut(store, record);
      notePendingWrite({ store, op: 'put', key: (record as Record<string, RecordKey>)[storeKeyField(store)] });
      return;
    }
    const table = sqliteTableFor(store);
    const answer = await sqlUpsert(table, record);
    // An insert that wrote no row (a trigger that ignores it) stored nothing either.
    if (answer.success && answer.rowsAffected !== 0) return;
    const error = answer.success ? `SQLite put(${store}) stored no row` : answer.error || `SQLite put(${store}) failed`;
    const keyField = storeKeyField(store);
    const held = await sqlHoldsKey(table, (record as Record<string, unknown>)[keyField], keyField);
    fallBackOrFail(store, 'put', held, error);
  }
  return idbPut(store, record);
}

export async function remove(store: StoreName, key: RecordKey): Promise<void> {
  if (isSqliteRouted(store)) {
    if (!(await sqliteUsable('remove', store))) {
      await idbDelete(store, key);
      notePendingWrite({ store, op: 'remove', key });
      return;
    }
    const table = sqliteTableFor(store);
    const keyField = storeKeyField(store);
    const answer = await sqlDeleteByKey(table, key, keyField);
    if (!answer.success) {
      const held = await sqlHoldsKey(table, key, keyField);
      fallBackOrFail(store, 'remove', held, answer.error || `SQLite remove(${store}) failed`);
    }
  }
  return idbDelete(store, key);
}

export async function clear(store: StoreName): Promise<void> {
  if (isSqliteRouted(store)) {
    if (!(await sqliteUsable('clear', store))) {
      await idbClear(store);
      notePendingWrite({ store, op: 'clear' });
      return;
    }
    const table = sqliteTableFor(store);
    const answer = await sqlDeleteAll(table);
    if (!answer.success) fallBackOrFail(store, 'clear', await sqlHoldsRows(table), answer.error || `SQLite clear(${store}) failed`);
  }
  return idbClear(store);
}
