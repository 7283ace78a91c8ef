// IndexedDB work that the generic operations do not offer: index reads, several puts in one
// transaction, and a read followed by a write of the same record in one transaction.
import { initDB } from '../indexedDb';
import type { RecordKey, StoreName } from '../storeNames';

export function transactionDone(transaction: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error ?? new Error('IndexedDB transaction failed'));
    transaction.onabort = () => reject(transaction.error ?? new Error('IndexedDB transaction aborted'));
  });
}

/** Every record whose index `index` equals `key`. */
export async function idbGetAllByIndex<T>(store: StoreName, index: string, key: IDBValidKey): Promise<T[]> {
  const db = await initDB();
  const request = db.transaction(store, 'readonly').objectStore(store).index(index).getAll(key);
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result as T[]);
    request.onerror = () => reject(request.error);
  });
}

/** The first record whose index `index` equals `key`, or undefined. */
export async function idbGetFirstByIndex<T>(store: StoreName, index: string, key: IDBValidKey): Promise<T | undefined> {
  const db = await initDB();
  const request = db.transaction(store, 'readonly').objectStore(store).index(index).get(key);
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result as T | undefined);
    request.onerror = () => reject(request.error);
  });
}

/** Puts every record in one read-write transaction: all are stored, or none and a rejection. */
export async function idbPutAll(store: StoreName, records: readonly object[]): Promise<void> {
  if (records.length === 0) return;
  const db = await initDB();
  const transaction = db.transaction(store, 'readwrite');
  const done = transactionDone(transaction);
  const objectStore = transaction.objectStore(store);
  try {
    for (const record of records) objectStore.put(record);
  } catch (error) {
    // A record the store cannot take (no key, not cloneable) throws at once: undo the others.
    transaction.abort();
    await done.catch(() => undefined);
    throw error;
  }
  await done;
}

/** Puts the records of several stores in one read-write transaction: all are stored, or none. */
export async function idbPutAllStores(groups: readonly { store: StoreName; records: readonly object[] }[]): Promise<void> {
  const filled = groups.filter((group) => group.records.length > 0);
  if (filled.length === 0) return;
  const db = await initDB();
  const transaction = db.transaction([...new Set(filled.map((group) => group.store))], 'readwrite');
  const done = transactionDone(transaction);
  try {
    for (const { store, records } of filled) {
      const objectStore = transaction.objectStore(store);
      for (const record of records) objectStore.put(record);
    }
  } catch (error) {
    transaction.abort();
    await done.catch(() => undefined);
    throw error;
  }
  await done;
}

/**
 * Reads one record and writes `change(record)` back within one read-write transaction, with
 * nothing awaited in between. A missing record, or a change giving undefined, writes nothing.
 */
export async function idbUpdate<T>(store: StoreName, key: RecordKey, change: (stored: T) => T | undefined): Promise<void> {
  const db = await initDB();
  const transaction = db.transaction(store, 'readwrite');
  const done = transactionDone(transaction);
  const objectStore = transaction.objectStore(store);
  const request = objectStore.get(key);
  request.onsuccess = () => {
    const stored = request.result as T | undefined;
    if (stored === undefined) return;
    try {
      const next = change(stored);
      if (next !== undefined) objectStore.put(next);
    } catch (error) {
      console.warn(`[Storage] update(${store}) failed:`, error);
      transaction.abort();
    }
  };
  await done;
}
