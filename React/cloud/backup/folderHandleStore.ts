// Where the chosen folder's handle is kept: its own small database, one store with
// out-of-line keys, the handle under one key. The handle survives restarts until forgotten.

export const DESTINATION_DB_NAME = 'morvel-backup-destination';
export const DESTINATION_DB_VERSION = 1;
export const DESTINATION_STORE = 'handles';
export const DESTINATION_KEY = 'morvel-backup-folder';

function openHandles(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DESTINATION_DB_NAME, DESTINATION_DB_VERSION);
    request.onupgradeneeded = () => {
      if (!request.result.objectStoreNames.contains(DESTINATION_STORE)) request.result.createObjectStore(DESTINATION_STORE);
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function withHandles<T>(mode: IDBTransactionMode, act: (store: IDBObjectStore) => IDBRequest): Promise<T> {
  const db = await openHandles();
  try {
    return await new Promise<T>((resolve, reject) => {
      const transaction = db.transaction(DESTINATION_STORE, mode);
      const request = act(transaction.objectStore(DESTINATION_STORE));
      transaction.oncomplete = () => resolve(request.result as T);
      transaction.onerror = () => reject(transaction.error ?? request.error);
      transaction.onabort = () => reject(transaction.error ?? new Error('IndexedDB transaction aborted'));
    });
  } finally {
    db.close();
  }
}

export const loadFolderHandle = <T>() => withHandles<T | undefined>('readonly', (store) => store.get(DESTINATION_KEY));

export async function saveFolderHandle(handle: unknown): Promise<void> {
  await withHandles('readwrite', (store) => store.put(handle, DESTINATION_KEY));
}

export async function forgetFolderHandle(): Promise<void> {
  await withHandles('readwrite', (store) => store.delete(DESTINATION_KEY));
}
