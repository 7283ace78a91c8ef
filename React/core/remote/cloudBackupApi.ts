// The backup service: one backup per device, uploaded as the full-snapshot document's text,
// listed for the account and downloaded for a restore. Every request carries the account's
// bearer token, built at run time from the e-mail, subscriber id and device id.
import type { CloudBackupEntry } from '../state/stateTypes';
import { bearerAuthorization, type ServiceFetch, serviceUrl } from './serviceRequest';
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
    const reply = (await response.json()) as Record<string, unknown>;
    if (reply && reply.success === true) {
      return { status: 'success', backup_id: String(reply.device_id ?? reply.file ?? ''), device_id: reply.device_id, updated_at: reply.updated_at };
    }
    return reply && typeof reply === 'object' ? reply : { status: 'error', message: 'Backup failed: unreadable answer' };
  } catch (error) {
    return { status: 'error', message: `Backup failed: ${error instanceof Error ? error.message : String(error)}` };
  }
}

function toEntry(raw: Record<string, unknown>): CloudBackupEntry {
  const updatedAt = typeof raw.updated_at === 'string' ? raw.updated_at : raw.updated_at == null ? null : String(raw.updated_at);
  return {
    id: String(raw.device_id ?? ''),
    created_at: parseServiceDate(raw.updated_at) ?? 0,
    device_id: String(raw.device_id ?? ''),
    name: typeof raw.name === 'string' ? raw.name : null,
    has_backup: Boolean(raw.has_backup),
    updated_at: updatedAt,
    size: typeof raw.size === 'number' ? raw.size : raw.size == null ? null : Number(raw.size),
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
    const reply = (await response.json()) as Record<string, unknown>;
    if (!reply || reply.success !== true || !Array.isArray(reply.backups)) {
      console.warn('Invalid backup list response:', reply && typeof reply === 'object' ? Object.keys(reply) : typeof reply);
      return [];
    }
    return (reply.backups as unknown[])
      .filter((entry): entry is Record<string, unknown> => typeof entry === 'object' && entry !== null && Boolean((entry as Record<string, unknown>).has_backup))
      .map(toEntry);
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
