// Many records of one store in few shell calls: batches of upserts through `sqlite_batch_exec`
// (each batch one call, so one commit, instead of one commit a record). A batch the shell
// refuses is stored record by record, with the usual fallback of each.
import { put } from '../genericOps';
import { buildInsert } from '../sqlBuilders';
import { batchExecSql } from '../sqliteClient';
import { ensureSqliteReady } from '../sqlitePreparation';
import type { StoreName } from '../storeNames';
import { isSqliteRouted, sqliteTableFor } from '../storeRouting';
import { idbPutAll } from './idbRecords';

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
