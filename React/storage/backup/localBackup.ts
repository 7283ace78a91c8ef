// The one local backup record ("latest_backup" in the page database): the document with the
// image blobs, kept as an object so the blobs never become text.
import { idbGet, idbPut } from '../indexedDb';
import { getSettings } from '../settingsOps';
import type { FullSnapshot, LocalBackupRecord } from '../types';
import { buildFullSnapshot } from './fullSnapshot';
import { type ImportOptions, type ImportResult, importFullBackup } from './importBackup';
import { MEDIA_STORE, SNAPSHOT_DB_VERSION } from './snapshotStores';

export const LOCAL_BACKUP_ID = 'latest_backup';

export type SaveLocalBackupResult = { success: true; timestamp: number } | { success: false; timestamp: 0; message: string };

export type LocalBackupInfo = { exists: true; timestamp: number; size: number } | { exists: false };

export type RestoreFailure = { success: false; warningKey: 'invalidFormat' | 'importFailed' };
export type RestoreResult = ImportResult | RestoreFailure;

const messageOf = (error: unknown): string => (error instanceof Error && error.message ? error.message : 'Unknown error');

/** UTF-8 length of a text without encoding it. */
function utf8Length(text: string): number {
  let bytes = 0;
  for (let i = 0; i < text.length; i += 1) {
    const code = text.charCodeAt(i);
    if (code < 0x80) bytes += 1;
    else if (code < 0x800) bytes += 2;
    else if (code >= 0xd800 && code <= 0xdbff && i + 1 < text.length) {
      bytes += 4;
      i += 1;
    } else bytes += 3;
  }
  return bytes;
}

/** Bytes of the document's JSON text (an image blob counts as {}) plus the images' own bytes; 0 when it cannot be computed. */
export function estimateSnapshotSize(snapshot: FullSnapshot): number {
  try {
    let bytes = utf8Length(JSON.stringify(snapshot));
    const media = snapshot.payload[MEDIA_STORE];
    if (Array.isArray(media)) {
      for (const record of media) {
        const blob = (record as { blob?: { size?: unknown } } | null)?.blob;
        if (blob && typeof blob === 'object' && typeof blob.size === 'number') bytes += blob.size;
      }
    }
    return bytes;
  } catch {
    return 0;
  }
}

export async function saveLocalBackup(): Promise<SaveLocalBackupResult> {
  try {
    const data = await buildFullSnapshot({ includeMediaStore: true });
    const timestamp = Date.now();
    const record: LocalBackupRecord = { id: LOCAL_BACKUP_ID, data, timestamp, size: estimateSnapshotSize(data), version: SNAPSHOT_DB_VERSION };
    await idbPut('local_backup', record);
    return { success: true, timestamp };
  } catch (error) {
    console.error('Failed to save local backup:', error);
    return { success: false, timestamp: 0, message: messageOf(error) };
  }
}

/** The record itself, or null when there is none (a read failure is thrown). */
export async function readLocalBackup(): Promise<LocalBackupRecord | null> {
  return (await idbGet<LocalBackupRecord>('local_backup', LOCAL_BACKUP_ID)) ?? null;
}

export async function getLocalBackupInfo(): Promise<LocalBackupInfo | null> {
  try {
    const record = await readLocalBackup();
    if (!record) return { exists: false };
    // An older record may hold its document as text: its length stands in for a missing size.
    const stored = record as { size?: unknown; data?: unknown };
    const dataLength = (stored.data as { length?: unknown } | undefined)?.length;
    const size = typeof stored.size === 'number' ? stored.size : typeof dataLength === 'number' ? dataLength : 0;
    return { exists: true, timestamp: record.timestamp, size };
  } catch (error) {
    console.error('Failed to get local backup info:', error);
    return null;
  }
}

export interface RestoreLocalOptions extends Pick<ImportOptions, 'queueMissingMedia'> {
  /** The record a confirmation named: exactly this one is restored, not whatever is stored by then. */
  record?: LocalBackupRecord | null;
}

/** Restores the local record with this device's id and name kept. */
export async function restoreLocalBackup(options: RestoreLocalOptions = {}): Promise<RestoreResult> {
  try {
    const record = options.record ?? (await readLocalBackup());
    if (!record?.data) return { success: false, warningKey: 'invalidFormat' };
    const settings = await getSettings();
    return await importFullBackup(record.data, {
      keepDeviceId: settings?.deviceId,
      keepDeviceName: settings?.deviceName,
      queueMissingMedia: options.queueMissingMedia,
    });
  } catch (error) {
    console.error('Failed to restore local backup:', error);
    return { success: false, warningKey: 'importFailed' };
  }
}
