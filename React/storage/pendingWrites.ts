// Changes made in IndexedDB while the shell database could not be prepared. Readers of such a
// page read IndexedDB; the next page that prepares the shell database reads its rows again, so
// these changes are applied there first: a record changed or deleted on that page is not
// hidden behind its older row afterwards.
import { idbGet } from './indexedDb';
import { sqlDeleteAll, sqlDeleteByKey, sqlHoldsKey, sqlUpsert } from './sqlBuilders';
import type { SqlExecAnswer } from './sqliteClient';
import type { RecordKey, StoreName } from './storeNames';
import { sqliteTableFor, storeKeyField } from './storeRouting';

/** Local storage key of the list (a dotted key: the full data reset keeps it). */
export const PENDING_WRITES_KEY = 'morvel.sqlite.pending.v1';

export type PendingWrite = { store: StoreName; op: 'put' | 'remove'; key: RecordKey } | { store: StoreName; op: 'clear' };

function isPendingWrite(value: unknown): value is PendingWrite {
  const entry = value as (Partial<PendingWrite> & { key?: unknown }) | null;
  if (!entry || typeof entry.store !== 'string') return false;
  if (entry.op === 'clear') return true;
  return (entry.op === 'put' || entry.op === 'remove') && (typeof entry.key === 'string' || typeof entry.key === 'number');
}

function readList(): PendingWrite[] {
  try {
    const parsed: unknown = JSON.parse(localStorage.getItem(PENDING_WRITES_KEY) ?? '[]');
    return Array.isArray(parsed) ? parsed.filter(isPendingWrite) : [];
  } catch {
    return [];
  }
}

function writeList(list: readonly PendingWrite[]): void {
  try {
    if (list.length === 0) localStorage.removeItem(PENDING_WRITES_KEY);
    else localStorage.setItem(PENDING_WRITES_KEY, JSON.stringify(list));
  } catch (error) {
    console.warn('[Storage] Could not keep the changes made while SQLite was unavailable:', error);
  }
}

const sameKey = (a: RecordKey, b: RecordKey) => String(a) === String(b);

/** Notes a change made in IndexedDB only; a clear supersedes the store's earlier entries, a key's last change its earlier ones. */
export function notePendingWrite(entry: PendingWrite): void {
  const kept = readList().filter((earlier) => {
    if (earlier.store !== entry.store) return true;
    if (entry.op === 'clear') return false;
    return earlier.op === 'clear' || !sameKey(earlier.key, entry.key);
  });
  writeList([...kept, entry]);
}

function check(answer: SqlExecAnswer): void {
  if (!answer.success) throw new Error(answer.error);
}

async function applyOne(entry: PendingWrite): Promise<void> {
  const table = sqliteTableFor(entry.store);
  if (entry.op === 'clear') return check(await sqlDeleteAll(table));
  const keyField = storeKeyField(entry.store);
  if (entry.op === 'remove') return check(await sqlDeleteByKey(table, entry.key, keyField));
  const record = await idbGet<object>(entry.store, entry.key);
  if (!record) return;
  const answer = await sqlUpsert(table, record);
  // A record the shell database refuses but does not hold is read from IndexedDB anyway.
  if (answer.success || (await sqlHoldsKey(table, entry.key, keyField)) === false) return;
  check(answer);
}

/** Applies the noted changes in their order; those the shell database refuses stay for the next page. */
export async function applyPendingWrites(): Promise<void> {
  const list = readList();
  if (list.length === 0) return;
  const left: PendingWrite[] = [];
  for (const entry of list) {
    try {
      await applyOne(entry);
    } catch (error) {
      console.warn(`[SQLiteMigration] Failed to apply a change kept in IndexedDB to SQLite "${sqliteTableFor(entry.store)}":`, error);
      left.push(entry);
    }
  }
  writeList(left);
  if (left.length < list.length) console.log(`[SQLiteMigration] Applied ${list.length - left.length} change(s) kept in IndexedDB`);
}
