// Reading a backup document and checking all of it before anything is written: the marker, the
// payload, every store it names and every record's key. A refused document changes nothing.
import type { StoredRecord } from '../storeNames';
import { storeKeyField } from '../storeRouting';
import type { FullSnapshot, ShopSettings } from '../types';
import { BACKUP_APP, IMPORTABLE_STORES, SNAPSHOT_DB_VERSION } from './snapshotStores';

/** The refusals; the message is the key itself, also a text of the dictionary's backup section. */
export type BackupRefusal = 'invalidFormat' | 'emptyPayload';
export type BackupWarningKey = 'versionNewer';

export class BackupFormatError extends Error {
  readonly key: BackupRefusal;

  constructor(key: BackupRefusal) {
    super(key);
    this.name = 'BackupFormatError';
    this.key = key;
  }
}

export interface CheckedSnapshot {
  snapshot: FullSnapshot;
  warningKey?: BackupWarningKey;
}

const isRecord = (value: unknown): value is StoredRecord => value !== null && typeof value === 'object' && !Array.isArray(value);

const isKey = (value: unknown): boolean =>
  typeof value === 'string' || (typeof value === 'number' && Number.isFinite(value));

/** Every record an object with its store's key; a value that is not a list empties its store. */
function payloadIsSound(payload: StoredRecord): boolean {
  for (const [store, records] of Object.entries(payload)) {
    if (!IMPORTABLE_STORES.has(store)) return false;
    if (!Array.isArray(records)) continue;
    const keyField = storeKeyField(store);
    if (!records.every((record) => isRecord(record) && isKey(record[keyField]))) return false;
  }
  return true;
}

/**
 * The document, checked whole. Text is parsed first (a parse error is thrown as it is); a
 * refused document throws `BackupFormatError`.
 */
export function readSnapshot(input: unknown): CheckedSnapshot {
  const parsed: unknown = typeof input === 'string' ? JSON.parse(input) : input;
  if (!isRecord(parsed) || parsed.app !== BACKUP_APP || !parsed.payload) throw new BackupFormatError('invalidFormat');
  const payload: unknown = parsed.payload;
  if (!isRecord(payload)) throw new BackupFormatError('emptyPayload');
  if (!payloadIsSound(payload)) throw new BackupFormatError('invalidFormat');
  const newer = typeof parsed.dbVersion === 'number' && parsed.dbVersion > SNAPSHOT_DB_VERSION;
  return { snapshot: parsed as unknown as FullSnapshot, ...(newer ? { warningKey: 'versionNewer' as const } : {}) };
}

export interface SnapshotSummary {
  /** The shop's name in the document's settings, or null when it has none. */
  shopName: string | null;
  /** When the document was made, or null when it does not say. */
  exportedAt: number | null;
}

/** What a confirmation names before a restore: whose shop and from when. */
export function describeSnapshot(snapshot: FullSnapshot): SnapshotSummary {
  const rows = snapshot.payload.settings;
  const row = Array.isArray(rows) ? rows.find((entry) => isRecord(entry) && entry.id === 'shopSettings') : undefined;
  const stored: unknown = isRecord(row) ? row.value : undefined;
  let value: ShopSettings | undefined;
  try {
    const read: unknown = typeof stored === 'string' ? JSON.parse(stored) : stored;
    value = isRecord(read) ? (read as ShopSettings) : undefined;
  } catch {
    value = undefined;
  }
  const name = typeof value?.name === 'string' && value.name.trim() !== '' ? value.name.trim() : null;
  const exportedAt = typeof snapshot.exportedAt === 'number' && Number.isFinite(snapshot.exportedAt) ? snapshot.exportedAt : null;
  return { shopName: name, exportedAt };
}
