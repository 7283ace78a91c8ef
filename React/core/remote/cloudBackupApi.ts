// The backup service: one backup per device, uploaded as the full-snapshot document's text,
// listed for the account and downloaded for a restore. Every request carries the account's
// bearer token, built at run time from the e-mail, subscriber id and device id.
import type { CloudBackupEntry } from '../state/stateTypes';
import { bearerAuthorization, type ServiceFetch, serviceUrl } from './serviceRequest';
import { isRemoteRecord, presentText, remoteNumber } from './remoteFields';
import { parseServiceDate } from './serviceDates';

export interface BackupCredentials {
  email: string;
  subscriberId: string;
  deviceId: string;
}

export type CreateBackupResult =
  | { status: 'success'; backup_id: string; device_id?: unknown; updated_at?: unknown }
  | { status: 'error'; message: string }
  | ({ status?: unknown } & Record<string, unknown>);

export type RestoreBackupResult = { success: true; warning?: string } | { success: false; message: string };

/** Imports a document's text keeping this device's id and name; false or a throw is a failure. */
export type BackupImporter = (
  documentText: string,
  keep: { deviceId: string; deviceName: string },
) => Promise<{ success: boolean; warning?: string; message?: string }>;

const authorization = (credentials: BackupCredentials) =>
  bearerAuthorization(credentials.email, credentials.subscriberId, credentials.deviceId);

const httpMessage = (response: Response) => `HTTP ${response.status}: ${response.statusText}`;

const doFetch = (fetcher: ServiceFetch | undefined): ServiceFetch => fetcher ?? ((url, init) => fetch(url, init));

export async function createBackup(credentials: BackupCredentials, documentText: string, fetcher?: ServiceFetch): Promise<CreateBackupResult> {
  try {
    const response = await doFetch(fetcher)(serviceUrl('backup', '/create'), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: authorization(credentials) },
      body: documentText,
      cache: 'no-store',
    });
    if (!response.ok) return { status: 'error', message: httpMessage(response) };
    const reply: unknown = await response.json();
    if (!isRemoteRecord(reply)) return { status: 'error', message: 'Backup failed: unreadable answer' };
    if (reply.success === true) {
      const backupId = presentText(reply.device_id) ?? presentText(reply.file) ?? '';
      return { status: 'success', backup_id: backupId, device_id: presentText(reply.device_id) ?? undefined, updated_at: presentText(reply.updated_at) ?? undefined };
    }
    // Any other answer as it came, with its message only when it is a text.
    const message = presentText(reply.message);
    return { ...reply, status: typeof reply.status === 'string' ? reply.status : undefined, message: message ?? undefined };
  } catch (error) {
    return { status: 'error', message: `Backup failed: ${error instanceof Error ? error.message : String(error)}` };
  }
}

// The service's answers are read field by field with the type each needs; a field of another
// type counts as absent, so no screen is handed an object where it shows a text.

/** The entry's backup switch: any truthy boolean, number or text; an object or a list counts as absent. */
const remoteFlag = (value: unknown): boolean => (typeof value === 'boolean' || typeof value === 'number' || typeof value === 'string') && Boolean(value);

/** One list entry, or null when it names no device or holds no backup. */
export function readBackupEntry(raw: unknown): CloudBackupEntry | null {
  if (!isRemoteRecord(raw) || !remoteFlag(raw.has_backup)) return null;
  const deviceId = presentText(raw.device_id);
  if (!deviceId) return null;
  const updatedAt = presentText(raw.updated_at);
  return {
    id: deviceId,
    created_at: parseServiceDate(updatedAt) ?? 0,
    device_id: deviceId,
    name: typeof raw.name === 'string' ? raw.name : null,
    has_backup: true,
    updated_at: updatedAt,
    size: remoteNumber(raw.size),
  };
}

/** The account's devices that hold a backup; an empty list on every failure (logged). */
export async function getBackups(credentials: BackupCredentials, fetcher?: ServiceFetch): Promise<CloudBackupEntry[]> {
  try {
    const response = await doFetch(fetcher)(serviceUrl('backup', '/list'), {
      method: 'GET',
      headers: { Accept: 'application/json', Authorization: authorization(credentials) },
      cache: 'no-store',
    });
    if (!response.ok) {
      console.warn('Backup list failed:', response.status);
      return [];
    }
    const reply: unknown = await response.json();
    if (!isRemoteRecord(reply) || reply.success !== true || !Array.isArray(reply.backups)) {
      console.warn('Invalid backup list response:', isRemoteRecord(reply) ? Object.keys(reply) : typeof reply);
      return [];
    }
    return (reply.backups as unknown[]).map(readBackupEntry).filter((entry): entry is CloudBackupEntry => entry !== null);
  } catch (error) {
    console.warn('Failed to get backups:', error);
    return [];
  }
}

/** Downloads the source device's document and imports it into this device. */
export async function restoreBackup(
  credentials: BackupCredentials,
  sourceDeviceId: string,
  thisDeviceName: string,
  importDocument: BackupImporter,
  fetcher?: ServiceFetch,
): Promise<RestoreBackupResult> {
  try {
    const response = await doFetch(fetcher)(serviceUrl('backup', '/restore', { device_id: sourceDeviceId }), {
      method: 'GET',
      headers: { Authorization: authorization(credentials) },
      cache: 'no-store',
    });
    if (!response.ok) return { success: false, message: httpMessage(response) };
    const text = await response.text();
    try {
      JSON.parse(text);
    } catch (error) {
      return { success: false, message: `Invalid backup format: ${error instanceof Error ? error.message : String(error)}` };
    }
    const result = await importDocument(text, { deviceId: credentials.deviceId, deviceName: thisDeviceName });
    if (!result.success) {
      if (result.message) console.warn('[CloudRestore] Import refused:', result.message);
      return { success: false, message: 'Failed to import backup' };
    }
    return result.warning ? { success: true, warning: result.warning } : { success: true };
  } catch (error) {
    return { success: false, message: `Restore failed: ${error instanceof Error ? error.message : String(error)}` };
  }
}
