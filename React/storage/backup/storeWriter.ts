// Replacing the whole content of one store, for an import and for putting a safety copy back.
// The shell database takes the records in batches (one transaction each) rather than one
// command per record; a batch it refuses is written record by record, so each record still
// lands where a single put would put it.
import { COLUMN_UPGRADES } from '../columnUpgrades';
import { clear, put } from '../genericOps';
import { idbPutMany } from '../indexedDb';
import { buildInsert } from '../sqlBuilders';
import { batchExecSql } from '../sqliteClient';
import { ensureSqliteReady } from '../sqlitePreparation';
import { SQLITE_TABLES } from '../sqliteSchema';
import type { StoreName } from '../storeNames';
import { isSqliteRouted, sqliteTableFor } from '../storeRouting';

/** Records per shell batch or IndexedDB transaction: small enough for one command's text. */
export const WRITE_CHUNK = 400;

async function sqliteServes(store: StoreName): Promise<boolean> {
  if (!isSqliteRouted(store)) return false;
  try {
    await ensureSqliteReady();
    return true;
  } catch {
    return false;
  }
}

/** Per table, the columns whose schema gives a default: a null written there must stay null. */
const DEFAULTED_COLUMNS: ReadonlyMap<string, ReadonlySet<string>> = (() => {
  const map = new Map<string, Set<string>>();
  for (const { name, columns } of [...SQLITE_TABLES, ...COLUMN_UPGRADES.map((upgrade) => ({ name: upgrade.table, columns: upgrade.columns }))]) {
    const set = map.get(name) ?? new Set<string>();
    for (const definition of columns) if (/\bDEFAULT\b/i.test(definition)) set.add(definition.split(/\s+/)[0]);
    map.set(name, set);
  }
  return map;
})();

/**
 * The record without its empty fields where the column's own value is null anyway: a row read
 * from the shell database names every column, and half the work of writing it back is binding
 * those nulls. The stored row is the same.
 */
export function withoutPlainNulls(table: string, record: object): object {
  const defaulted = DEFAULTED_COLUMNS.get(table);
  const lean: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(record)) {
    if ((value === null || value === undefined) && !defaulted?.has(key)) continue;
    lean[key] = value;
  }
  return lean;
}

async function writeSqliteChunk(store: StoreName, records: readonly object[]): Promise<void> {
  const table = sqliteTableFor(store);
  const answer = await batchExecSql(records.map((record) => buildInsert('INSERT OR REPLACE', table, withoutPlainNulls(table, record))));
  if (answer.success) return;
  console.warn(`[Backup] Batch write of ${store} refused, writing its records one by one:`, answer.error);
  for (const record of records) await put(store, record);
}

/** Empties the store, then writes the records in their order. */
export async function replaceStoreRecords(store: StoreName, records: readonly object[]): Promise<void> {
  await clear(store);
  const viaSqlite = await sqliteServes(store);
  for (let start = 0; start < records.length; start += WRITE_CHUNK) {
    const chunk = records.slice(start, start + WRITE_CHUNK);
    if (viaSqlite) await writeSqliteChunk(store, chunk);
    else await idbPutMany(store, chunk);
  }
}
