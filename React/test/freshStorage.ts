// Fresh storage modules for one test: new module state (database handle, preparation,
// bridge wait, settings queue), an empty IndexedDB, empty local and session storage,
// and no bridge object.
import { IDBFactory } from 'fake-indexeddb';
import { vi } from 'vitest';

export interface StorageModules {
  storage: typeof import('../storage/storage');
  generic: typeof import('../storage/genericOps');
  idb: typeof import('../storage/indexedDb');
  settings: typeof import('../storage/settingsOps');
  defaults: typeof import('../storage/defaultData');
  reset: typeof import('../storage/resetOps');
  migration: typeof import('../storage/migration');
  preparation: typeof import('../storage/sqlitePreparation');
  routing: typeof import('../storage/storeRouting');
  client: typeof import('../storage/sqliteClient');
  builders: typeof import('../storage/sqlBuilders');
  schema: typeof import('../storage/sqliteSchema');
  columns: typeof import('../storage/columnUpgrades');
  bridgeWait: typeof import('../storage/bridgeWait');
  storeWriteError: typeof import('../storage/storeWriteError');
  defaultSettings: typeof import('../storage/defaultSettings');
}

export async function freshStorage(): Promise<StorageModules> {
  vi.resetModules();
  globalThis.indexedDB = new IDBFactory();
  window.localStorage.clear();
  window.sessionStorage.clear();
  const host = window as unknown as Record<string, unknown>;
  for (const key of ['AndroidBridge', '__MORVEL__', '__MORVEL_INTERNALS__', 'webkit']) delete host[key];
  const [storage, generic, idb, settings, defaults, reset, migration, preparation, routing, client, builders, schema, columns, bridgeWait, storeWriteError, defaultSettings] =
    await Promise.all([
      import('../storage/storage'),
      import('../storage/genericOps'),
      import('../storage/indexedDb'),
      import('../storage/settingsOps'),
      import('../storage/defaultData'),
      import('../storage/resetOps'),
      import('../storage/migration'),
      import('../storage/sqlitePreparation'),
      import('../storage/storeRouting'),
      import('../storage/sqliteClient'),
      import('../storage/sqlBuilders'),
      import('../storage/sqliteSchema'),
      import('../storage/columnUpgrades'),
      import('../storage/bridgeWait'),
      import('../storage/storeWriteError'),
      import('../storage/defaultSettings'),
    ]);
  return { storage, generic, idb, settings, defaults, reset, migration, preparation, routing, client, builders, schema, columns, bridgeWait, storeWriteError, defaultSettings };
}
