// Fresh record modules over one of the two databases: the shell's SQLite (the fake bridge
// over sql.js) or the page's IndexedDB alone (no bridge).
import { vi } from 'vitest';
import { installFakeBridge, type FakeBridge } from './fakeBridge';
import { freshStorage, type StorageModules } from './freshStorage';

export type Backend = 'sqlite' | 'indexeddb';

export const BACKENDS: readonly Backend[] = ['sqlite', 'indexeddb'];

export interface RecordModules extends StorageModules {
  backend: Backend;
  /** The fake bridge on the SQLite backend. */
  fake?: FakeBridge;
  users: typeof import('../storage/records/usersRecords');
  transactions: typeof import('../storage/records/transactionRecords');
  drafts: typeof import('../storage/records/draftRecords');
  money: typeof import('../storage/records/moneyRecords');
  catalogue: typeof import('../storage/records/catalogueRecords');
  skus: typeof import('../storage/records/skuRecords');
  stockTake: typeof import('../storage/records/stockTakeRecords');
  customers: typeof import('../storage/records/customerRecords');
  operations: typeof import('../storage/records/operationsRecords');
}

/** Silences the storage layer's expected fallback warnings; returns the spies for assertions. */
export function quietStorageLogs() {
  return {
    warn: vi.spyOn(console, 'warn').mockImplementation(() => undefined),
    log: vi.spyOn(console, 'log').mockImplementation(() => undefined),
    error: vi.spyOn(console, 'error').mockImplementation(() => undefined),
  };
}

export async function freshRecords(backend: Backend): Promise<RecordModules> {
  const modules = await freshStorage();
  const fake = backend === 'sqlite' ? await installFakeBridge() : undefined;
  const [users, transactions, drafts, money, catalogue, skus, stockTake, customers, operations] = await Promise.all([
    import('../storage/records/usersRecords'),
    import('../storage/records/transactionRecords'),
    import('../storage/records/draftRecords'),
    import('../storage/records/moneyRecords'),
    import('../storage/records/catalogueRecords'),
    import('../storage/records/skuRecords'),
    import('../storage/records/stockTakeRecords'),
    import('../storage/records/customerRecords'),
    import('../storage/records/operationsRecords'),
  ]);
  if (fake) await modules.preparation.ensureSqliteReady();
  return { ...modules, backend, fake, users, transactions, drafts, money, catalogue, skus, stockTake, customers, operations };
}

/** The rows of a table straight from the engine (SQLite backend only). */
export function sqliteRows(records: RecordModules, table: string): Record<string, unknown>[] {
  if (!records.fake) throw new Error('sqliteRows needs the SQLite backend');
  return records.fake.rows(`SELECT * FROM ${table}`);
}
