// The page's own database: the IndexedDB-only stores, the copies from before the shell
// database, and the fallback for every routed store.
import { waitForSqliteBridge } from './bridgeWait';
import type { RecordKey, StoreName } from './storeNames';

export const DB_NAME = 'morvel-pos-db';
export const DB_VERSION = 12;

interface StoreIndex {
  name: string;
  unique?: boolean;
}

interface StoreDefinition {
  name: StoreName;
  keyPath: string;
  indexes: StoreIndex[];
}

const byName = (...names: string[]): StoreIndex[] => names.map((name) => ({ name }));

/** Every store, in the order an upgrade creates them; each index is named after its key path. */
export const STORE_DEFINITIONS: readonly StoreDefinition[] = [
  { name: 'settings', keyPath: 'id', indexes: [] },
  { name: 'categories', keyPath: 'id', indexes: byName('name') },
  { name: 'products', keyPath: 'id', indexes: byName('category', 'barcode', 'name') },
  { name: 'customers', keyPath: 'id', indexes: [{ name: 'phone', unique: true }, { name: 'name' }] },
  { name: 'transactions', keyPath: 'id', indexes: byName('timestamp', 'customerId') },
  { name: 'expenses', keyPath: 'id', indexes: byName('timestamp') },
  { name: 'drafts', keyPath: 'id', indexes: byName('timestamp') },
  { name: 'activityLogs', keyPath: 'id', indexes: byName('timestamp', 'userId') },
  { name: 'bankAccounts', keyPath: 'id', indexes: [] },
  { name: 'users', keyPath: 'id', indexes: [{ name: 'pinHash', unique: true }] },
  { name: 'media_store', keyPath: 'id', indexes: byName('status') },
  { name: 'media_queue', keyPath: 'id', indexes: byName('status') },
  { name: 'baseProducts', keyPath: 'id', indexes: byName('category', 'name', 'hasVariants') },
  { name: 'productSKUs', keyPath: 'id', indexes: byName('productId', 'variantKey', 'isActive', 'barcode') },
  { name: 'local_backup', keyPath: 'id', indexes: [] },
  { name: 'suppliers', keyPath: 'id', indexes: byName('name') },
  { name: 'deliveryDrivers', keyPath: 'id', indexes: byName('name', 'isActive') },
  { name: 'priceTiers', keyPath: 'id', indexes: byName('skuId') },
  { name: 'shifts', keyPath: 'id', indexes: byName('status', 'openedAt', 'cashierId') },
  { name: 'cashMovements', keyPath: 'id', indexes: byName('shiftId', 'timestamp') },
  { name: 'stockOpnameSessions', keyPath: 'id', indexes: byName('status', 'createdAt') },
  { name: 'inventoryMovements', keyPath: 'id', indexes: byName('skuId', 'type', 'createdAt') },
  { name: 'onlineOrders', keyPath: 'order_ref', indexes: byName('status', 'created_at_ms') },
  { name: 'attendances', keyPath: 'id', indexes: byName('userId', 'dateStr', 'clockInTime') },
];

let database: IDBDatabase | null = null;
let opening: Promise<IDBDatabase> | null = null;

function createMissingStores(db: IDBDatabase): void {
  for (const definition of STORE_DEFINITIONS) {
    if (db.objectStoreNames.contains(definition.name)) continue;
    const store = db.createObjectStore(definition.name, { keyPath: definition.keyPath });
    for (const index of definition.indexes) {
      store.createIndex(index.name, index.name, { unique: index.unique === true });
    }
  }
}

function openDatabase(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB_NAME, DB_VERSION);
    request.onupgradeneeded = () => createMissingStores(request.result);
    request.onsuccess = () => {
      const db = request.result;
      // Another page asking for a newer version must not be blocked by this one.
      db.onversionchange = () => {
        db.close();
        if (database === db) database = null;
      };
      resolve(db);
    };
    request.onerror = () => reject(request.error);
  });
}

/** Waits for the bridge, then returns the open database, opening it the first time. */
export async function initDB(): Promise<IDBDatabase> {
  await waitForSqliteBridge();
  if (database) return database;
  if (!opening) {
    opening = openDatabase().then(
      (db) => {
        database = db;
        opening = null;
        return db;
      },
      (error: unknown) => {
        opening = null;
        throw error;
      },
    );
  }
  return opening;
}

export async function openStore(store: StoreName, mode: IDBTransactionMode = 'readonly'): Promise<IDBObjectStore> {
  const db = await initDB();
  return db.transaction(store, mode).objectStore(store);
}

function readRequest<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/** A write counts as done once its transaction has committed, not when the request succeeds. */
function writeRequest(request: IDBRequest): Promise<void> {
  const transaction = request.transaction;
  return new Promise((resolve, reject) => {
    if (!transaction) {
      request.onsuccess = () => resolve();
      request.onerror = () => reject(request.error);
      return;
    }
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(request.error ?? transaction.error);
    transaction.onabort = () => reject(transaction.error ?? request.error ?? new Error('IndexedDB transaction aborted'));
  });
}

export async function idbGetAll<T = unknown>(store: StoreName): Promise<T[]> {
  return readRequest((await openStore(store)).getAll() as IDBRequest<T[]>);
}

export async function idbGet<T = unknown>(store: StoreName, key: RecordKey): Promise<T | undefined> {
  return readRequest((await openStore(store)).get(key) as IDBRequest<T | undefined>);
}

export async function idbPut(store: StoreName, record: object): Promise<void> {
  return writeRequest((await openStore(store, 'readwrite')).put(record));
}

export async function idbDelete(store: StoreName, key: RecordKey): Promise<void> {
  return writeRequest((await openStore(store, 'readwrite')).delete(key));
}

export async function idbClear(store: StoreName): Promise<void> {
  return writeRequest((await openStore(store, 'readwrite')).clear());
}

/** Puts every record in one transaction: all of them are stored, or (on any failure) none. */
export async function idbPutMany(store: StoreName, records: readonly object[]): Promise<void> {
  if (records.length === 0) return;
  const objectStore = await openStore(store, 'readwrite');
  const transaction = objectStore.transaction;
  await new Promise<void>((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error ?? new Error(`IndexedDB put(${store}) failed`));
    transaction.onabort = () => reject(transaction.error ?? new Error('IndexedDB transaction aborted'));
    try {
      for (const record of records) objectStore.put(record);
    } catch (error) {
      transaction.abort();
      reject(error instanceof Error ? error : new Error(String(error)));
    }
  });
}
