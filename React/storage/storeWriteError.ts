// A write the shell database refused where falling back to IndexedDB would hide it: the
// readers take the shell database's row, so the caller must learn that nothing changed.
import type { StoreName } from './storeNames';

export type StoreWriteOperation = 'put' | 'remove' | 'clear';

export class StoreWriteError extends Error {
  readonly store: StoreName;
  readonly operation: StoreWriteOperation;

  /** `cause` is the shell's own failure text. */
  constructor(store: StoreName, operation: StoreWriteOperation, cause: string) {
    super(cause);
    this.name = 'StoreWriteError';
    this.store = store;
    this.operation = operation;
  }
}
