// Building the backup document from the stores, one store after another.
import { getAll } from '../genericOps';
import type { StoreName, StoredRecord } from '../storeNames';
import type { FullSnapshot } from '../types';
import {
  ACTIVITY_LOG_LIMIT,
  BACKUP_APP,
  MEDIA_STORE,
  SNAPSHOT_DB_VERSION,
  SNAPSHOT_STORES,
  SNAPSHOT_TYPE,
} from './snapshotStores';

export interface BuildSnapshotOptions {
  /** The image blobs too: only for the local record, never for a document turned into text. */
  includeMediaStore?: boolean;
}

const timestampOf = (record: StoredRecord): number => (typeof record.timestamp === 'number' ? record.timestamp : 0);

/** The newest entries, oldest first. */
export function newestActivity<T extends StoredRecord>(entries: readonly T[], limit = ACTIVITY_LOG_LIMIT): T[] {
  const sorted = [...entries].sort((a, b) => timestampOf(a) - timestampOf(b));
  return sorted.slice(Math.max(0, sorted.length - limit));
}

export function snapshotStoreList(includeMediaStore: boolean): readonly StoreName[] {
  return includeMediaStore ? [...SNAPSHOT_STORES, MEDIA_STORE] : SNAPSHOT_STORES;
}

export async function buildFullSnapshot(options: BuildSnapshotOptions = {}): Promise<FullSnapshot> {
  const snapshot: FullSnapshot = {
    app: BACKUP_APP,
    type: SNAPSHOT_TYPE,
    dbVersion: SNAPSHOT_DB_VERSION,
    exportedAt: Date.now(),
    payload: {},
  };
  for (const store of snapshotStoreList(options.includeMediaStore === true)) {
    const records = await getAll<StoredRecord>(store);
    snapshot.payload[store] = store === 'activityLogs' ? newestActivity(records) : records;
  }
  return snapshot;
}

/** The document as compact JSON text, without images. */
export async function exportFullBackup(): Promise<string> {
  return JSON.stringify(await buildFullSnapshot());
}
