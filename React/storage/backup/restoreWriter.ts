// Writing a whole restore so that a crash at any moment leaves either the shop as it was or the
// restored shop, in both databases.
//
// Without the shell database everything is one IndexedDB transaction. With it, the page's part
// is written first in one IndexedDB transaction that also keeps what it replaces (a record
// beside the local backup); then the shell database is cleared and refilled in one batch that
// also writes a journal row naming that record: that batch is the moment the restore happens.
// Then the kept copy and the journal row are removed. A refused batch puts the page's part
// back; the next start does the same for a batch that never committed, and drops the kept
// copy of one that did (`finishInterruptedRestore`).
import { initDB } from '../indexedDb';
import { buildInsert } from '../sqlBuilders';
import { batchExecSql, execSql, hasSqliteBridge, querySql, type BatchStatement } from '../sqliteClient';
import { ensureSqliteReady } from '../sqlitePreparation';
import type { StoreName } from '../storeNames';
import { isSqliteRouted, sqliteTableFor } from '../storeRouting';
import { withoutPlainNulls } from './storeWriter';

/** The stores to replace, each with its new records, in the document's order. */
export type RestoreContent = ReadonlyArray<readonly [StoreName, readonly object[]]>;

type StoreRecords = Array<[StoreName, object[]]>;

/** What the page's part of a restore replaced, kept until the shell database has committed. */
interface KeptPageStores {
  id: typeof KEPT_ID;
  restoreId: string;
  stores: StoreRecords;
}

/** The page's part: stores emptied and refilled, and the older page copies of shell stores emptied. */
interface PagePart {
  stores: StoreRecords;
  clearCopies: StoreName[];
}

const KEPT_STORE: StoreName = 'local_backup';
const KEPT_ID = 'pending_restore';
const JOURNAL_TABLE = 'restore_journal';
const JOURNAL_KEY = 'pending';
const CREATE_JOURNAL = `CREATE TABLE IF NOT EXISTS ${JOURNAL_TABLE} (id TEXT PRIMARY KEY, restoreId TEXT)`;

const newRestoreId = (): string => `restore-${Date.now()}-${Math.random().toString(36).slice(2, 10)}`;

function transactionDone(transaction: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error ?? new Error('IndexedDB transaction failed'));
    transaction.onabort = () => reject(transaction.error ?? new Error('IndexedDB transaction aborted'));
  });
}

/**
 * One IndexedDB transaction: the copies emptied, the stores emptied and refilled; with `keep`,
 * what they held before is kept under that restore id in the same transaction; with `forget`,
 * the kept record is removed.
 */
async function writePageStores(part: PagePart, options: { keep?: string; forget?: boolean } = {}): Promise<void> {
  const db = await initDB();
  const touched = [...part.clearCopies, ...part.stores.map(([store]) => store)];
  const names = new Set<StoreName>(touched);
  if (options.keep || options.forget) names.add(KEPT_STORE);
  if (names.size === 0) return;
  const transaction = db.transaction([...names], 'readwrite');
  const done = transactionDone(transaction);
  try {
    if (options.keep) {
      const kept: KeptPageStores = { id: KEPT_ID, restoreId: options.keep, stores: [] };
      let pending = touched.length;
      if (pending === 0) transaction.objectStore(KEPT_STORE).put(kept);
      // Requests on one store run in order, so each read sees the store before its clear.
      for (const store of touched) {
        const read = transaction.objectStore(store).getAll();
        read.onsuccess = () => {
          kept.stores.push([store, read.result as object[]]);
          pending -= 1;
          if (pending === 0) transaction.objectStore(KEPT_STORE).put(kept);
        };
      }
    }
    for (const store of part.clearCopies) transaction.objectStore(store).clear();
    for (const [store, records] of part.stores) {
      const objectStore = transaction.objectStore(store);
      objectStore.clear();
      for (const record of records) objectStore.put(record);
    }
    if (options.forget) transaction.objectStore(KEPT_STORE).delete(KEPT_ID);
  } catch (error) {
    transaction.abort();
    await done.catch(() => undefined);
    throw error;
  }
  await done;
}

async function readKept(): Promise<KeptPageStores | undefined> {
  const db = await initDB();
  const request = db.transaction(KEPT_STORE, 'readonly').objectStore(KEPT_STORE).get(KEPT_ID);
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result as KeptPageStores | undefined);
    request.onerror = () => reject(request.error);
  });
}

/** The page's stores as they were before the restore, and the kept record gone. */
async function putBackKept(kept: KeptPageStores): Promise<void> {
  await writePageStores({ stores: kept.stores, clearCopies: [] }, { forget: true });
}

const forgetKept = () => writePageStores({ stores: [], clearCopies: [] }, { forget: true });

/** The table's columns, lower-cased as SQLite compares them; a record naming any other field cannot be written to it. */
async function tableColumns(table: string): Promise<Set<string>> {
  const answer = await querySql(`PRAGMA table_info(${table})`);
  if (!answer.success) throw new Error(answer.error || `Cannot read the columns of ${table}`);
  return new Set(answer.rows.map((row) => String(row.name).toLowerCase()));
}

interface SplitContent {
  statements: BatchStatement[];
  page: PagePart;
}

/**
 * The shell database's statements and the page's part. A record with a field its table has no
 * column for goes to the page's copy of the store, where a single write of it lands too.
 */
async function splitContent(content: RestoreContent, restoreId: string): Promise<SplitContent> {
  const statements: BatchStatement[] = [{ sql: CREATE_JOURNAL }];
  const page: PagePart = { stores: [], clearCopies: [] };
  for (const [store, records] of content) {
    if (!isSqliteRouted(store)) {
      page.stores.push([store, [...records]]);
      continue;
    }
    const table = sqliteTableFor(store);
    const columns = await tableColumns(table);
    const leftOver: object[] = [];
    statements.push({ sql: `DELETE FROM ${table}` });
    for (const record of records) {
      const lean = withoutPlainNulls(table, record);
      if (Object.keys(lean).every((key) => columns.has(key.toLowerCase()))) statements.push(buildInsert('INSERT OR REPLACE', table, lean));
      else leftOver.push(record);
    }
    if (leftOver.length > 0) page.stores.push([store, leftOver]);
    else page.clearCopies.push(store);
  }
  statements.push({ sql: `INSERT OR REPLACE INTO ${JOURNAL_TABLE} (id, restoreId) VALUES (?, ?)`, params: [JOURNAL_KEY, restoreId] });
  return { statements, page };
}

async function clearJournal(): Promise<void> {
  const answer = await execSql(`DELETE FROM ${JOURNAL_TABLE} WHERE id = ?`, [JOURNAL_KEY]);
  if (!answer.success) console.warn('[Backup] The restore journal row stays until the next start:', answer.error);
}

/**
 * Replaces the named stores with the given records as one change: on any failure nothing has
 * changed and the error is thrown.
 */
export async function writeRestore(content: RestoreContent): Promise<void> {
  if (!hasSqliteBridge()) {
    await writePageStores({ stores: content.map(([store, records]) => [store, [...records]]), clearCopies: [] });
    return;
  }
  // Without a ready shell database the restore is refused: half of it could not be written.
  await ensureSqliteReady();
  const restoreId = newRestoreId();
  const { statements, page } = await splitContent(content, restoreId);
  await writePageStores(page, { keep: restoreId });
  const answer = await batchExecSql(statements);
  if (!answer.success) {
    const kept = await readKept();
    if (kept?.restoreId === restoreId) await putBackKept(kept);
    throw new Error(answer.error || 'The restore could not be written');
  }
  // The restore has happened; what is left is tidying, which the next start also does.
  try {
    await forgetKept();
    await clearJournal();
  } catch (error) {
    console.warn('[Backup] The restore is tidied up at the next start:', error);
  }
}

/** The journal row's restore id; null when there is none, undefined when the shell cannot tell. */
async function journalRestoreId(): Promise<string | null | undefined> {
  const created = await execSql(CREATE_JOURNAL);
  if (!created.success) return undefined;
  const answer = await querySql(`SELECT restoreId FROM ${JOURNAL_TABLE} WHERE id = ?`, [JOURNAL_KEY]);
  if (!answer.success) return undefined;
  const row = answer.rows[0];
  return row && typeof row.restoreId === 'string' ? row.restoreId : null;
}

export type InterruptedRestoreOutcome = 'none' | 'finished' | 'undone' | 'unknown';

/**
 * At start, before anything reads the stores: puts the page's part of a restore back when the
 * shell database never committed it, and tidies up after one that it did.
 */
export async function finishInterruptedRestore(): Promise<InterruptedRestoreOutcome> {
  if (!hasSqliteBridge()) return 'none';
  await ensureSqliteReady();
  const restoreId = await journalRestoreId();
  // The shell database cannot say whether the restore committed: leave everything for the next start.
  if (restoreId === undefined) return 'unknown';
  const kept = await readKept();
  if (kept && kept.restoreId !== restoreId) {
    await putBackKept(kept);
    if (restoreId !== null) await clearJournal();
    return 'undone';
  }
  if (restoreId === null) return 'none';
  if (kept) await forgetKept();
  await clearJournal();
  return 'finished';
}
