// Many records of one store in few shell calls: batches of upserts through `sqlite_batch_exec`
// (each batch one call, so one commit, instead of one commit a record). A batch the shell
// refuses is stored record by record, with the usual fallback of each. Records of several
// stores that belong together go in one call.
import { put } from '../genericOps';
import { buildInsert } from '../sqlBuilders';
import { batchExecSql } from '../sqliteClient';
import { ensureSqliteReady } from '../sqlitePreparation';
import type { StoreName } from '../storeNames';
import { isSqliteRouted, sqliteTableFor } from '../storeRouting';
import { idbPutAll, idbPutAllStores } from './idbRecords';

export const BULK_BATCH_SIZE = 2_000;

async function sqliteReady(store: StoreName): Promise<boolean> {
  try {
    await ensureSqliteReady();
    return true;
  } catch (error) {
    console.warn(`[SQLite] putMany(${store}) failed, falling back to legacy:`, error);
    return false;
  }
}

export async function putMany(store: StoreName, records: readonly object[]): Promise<void> {
  if (records.length === 0) return;
  if (!isSqliteRouted(store) || !(await sqliteReady(store))) {
    await idbPutAll(store, records);
    return;
  }
  const table = sqliteTableFor(store);
  for (let start = 0; start < records.length; start += BULK_BATCH_SIZE) {
    const batch = records.slice(start, start + BULK_BATCH_SIZE);
    const answer = await batchExecSql(batch.map((record) => buildInsert('INSERT OR REPLACE', table, record)));
    if (answer.success) continue;
    console.warn(`[SQLite] putMany(${store}) batch failed, storing one by one:`, answer.error);
    for (const record of batch) await put(store, record);
  }
}

export interface StoreRecords {
  store: StoreName;
  records: readonly object[];
}

/**
 * The records of several stores written together, so a crash leaves all of them or none: one
 * `sqlite_batch_exec` (one transaction, however many records), or one IndexedDB transaction.
 * A batch the shell refuses is stored record by record in the order given, as `putMany` does.
 */
export async function putTogether(groups: readonly StoreRecords[]): Promise<void> {
  const filled = groups.filter((group) => group.records.length > 0);
  if (filled.length === 0) return;
  const routed = filled.filter((group) => isSqliteRouted(group.store)).length;
  if (routed > 0 && routed < filled.length) {
    // Not one database for all of them: each store on its own, as a single put would go.
    for (const group of filled) await putMany(group.store, group.records);
    return;
  }
  if (routed === 0 || !(await sqliteReady(filled[0].store))) {
    await idbPutAllStores(filled);
    return;
  }
  const statements = filled.flatMap((group) => group.records.map((record) => buildInsert('INSERT OR REPLACE', sqliteTableFor(group.store), record)));
  const answer = await batchExecSql(statements);
  if (answer.success) return;
  console.warn(`[SQLite] putTogether(${filled.map((group) => group.store).join(', ')}) batch failed, storing one by one:`, answer.error);
  for (const group of filled) for (const record of group.records) await put(group.store, record);
}
