// Replacing the whole content of one store, for an import and for putting a safety copy back.
// The shell database takes the records in batches (one transaction each) rather than one
// command per record; a batch it refuses is written record by record, so each record still
// lands where a single put would put it.
import { clear, put } from '../genericOps';
import { idbPutMany } from '../indexedDb';
import { buildInsert } from '../sqlBuilders';
import { batchExecSql } from '../sqliteClient';
import { ensureSqliteReady } from '../sqlitePreparation';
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

async function writeSqliteChunk(store: StoreName, records: readonly object[]): Promise<void> {
  const table = sqliteTableFor(store);
  const answer = await batchExecSql(records.map((record) => buildInsert('INSERT OR REPLACE', table, record)));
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
