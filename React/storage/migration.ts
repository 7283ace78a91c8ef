// One-time copy of the page's IndexedDB records into the shell database. It never changes
// IndexedDB and never replaces a row SQLite already holds, so a repeated run only adds
// what is still missing.
import { sqlInsertIfMissing, sqlSelectAll } from './sqlBuilders';
import { hasSqliteBridge } from './sqliteClient';
import { idbGetAll } from './indexedDb';
import { SQLITE_ROUTED_STORES, sqliteTableFor } from './storeRouting';

export const MIGRATION_FLAG_KEY = 'morvel.sqlite.core.migrated.v2';

/**
 * `skipped`: nothing to do (no bridge, or already done). `complete`: validated, flag set. A row
 * SQLite refuses stays in IndexedDB, where the reads still find it; retrying it on every start
 * would copy every store again each time for a row that cannot be written.
 * `invalid`: settings or users are missing in SQLite; the same page tries again.
 */
export type MigrationOutcome = 'skipped' | 'complete' | 'invalid';

function readFlag(): string | null {
  try {
    return localStorage.getItem(MIGRATION_FLAG_KEY);
  } catch {
    return null;
  }
}

export async function migrateIndexedDbToSqlite(): Promise<MigrationOutcome> {
  if (!hasSqliteBridge() || readFlag() === '1') return 'skipped';
  console.log('[SQLiteMigration] Starting IndexedDB → SQLite core migration...');

  let failedRows = 0;
  let settingsCount = 0;
  let usersCount = 0;

  for (const store of SQLITE_ROUTED_STORES) {
    let records: unknown[] = [];
    try {
      records = await idbGetAll(store);
    } catch (error) {
      console.warn(`[SQLiteMigration] Failed to read IndexedDB store "${store}":`, error);
      records = [];
    }
    if (records.length === 0) continue;
    if (store === 'settings') settingsCount = records.length;
    if (store === 'users') usersCount = records.length;

    const table = sqliteTableFor(store);
    for (const record of records) {
      if (record === null || typeof record !== 'object') continue;
      try {
        const answer = await sqlInsertIfMissing(table, record);
        if (!answer.success) throw new Error(answer.error);
      } catch (error) {
        failedRows += 1;
        console.warn(`[SQLiteMigration] Failed to write row to SQLite "${table}":`, error);
      }
    }
  }

  let valid = true;
  if (settingsCount > 0 && (await sqlSelectAll(sqliteTableFor('settings'))).length === 0) {
    console.error('[SQLiteMigration] CRITICAL: Settings existed in IndexedDB but missing in SQLite! Will retry.');
    valid = false;
  }
  if (usersCount > 0 && (await sqlSelectAll(sqliteTableFor('users'))).length === 0) {
    console.error('[SQLiteMigration] CRITICAL: Users existed in IndexedDB but missing in SQLite! Will retry.');
    valid = false;
  }
  if (failedRows > 0) console.warn(`[SQLiteMigration] Encountered ${failedRows} write errors during migration.`);

  if (valid) {
    try {
      localStorage.setItem(MIGRATION_FLAG_KEY, '1');
    } catch (error) {
      console.warn('[SQLiteMigration] Could not store the migration flag:', error);
    }
    console.log('[SQLiteMigration] Migration complete and validated ✓');
    return 'complete';
  }
  console.warn('[SQLiteMigration] Migration NOT marked complete — will retry on next launch.');
  return 'invalid';
}
