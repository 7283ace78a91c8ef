// The clone check after a cloud sign-in: once per browser session and address, ask the
// merchant service which devices of the account hold backups, and offer them.
import { POS_IDENTITY_BASE } from '../../base/config';

export interface CloneBackupEntry {
  device_id: string;
  device_name: string;
  is_this_device: boolean;
  last_backup_at: string;
}

export const CLONES_CHECKED_PREFIX = 'morvel_clones_checked_';

export interface CloneCheckDeps {
  session: Storage | null;
  fetch: typeof fetch;
  /** Opens the clone chooser with the list. */
  offer(backups: CloneBackupEntry[]): void;
}

function isEntry(value: unknown): value is CloneBackupEntry {
  return !!value && typeof value === 'object' && typeof (value as CloneBackupEntry).device_id === 'string';
}

export async function checkForClones(email: string, _subscriberId: string, deviceId: string, deps: CloneCheckDeps): Promise<void> {
  const key = CLONES_CHECKED_PREFIX + email;
  try {
    if (deps.session?.getItem(key)) {
      console.log('[App] Clones already checked for this session/email');
      return;
    }
    deps.session?.setItem(key, 'true');
  } catch {
    // Without session storage the offer may repeat; the check still runs.
  }
  try {
    const query = new URLSearchParams({ email, device_id: deviceId });
    const response = await deps.fetch(`${POS_IDENTITY_BASE}/merchant/cloning_list.php?${query.toString()}`);
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    const body = (await response.json()) as { success?: unknown; backups?: unknown };
    if (body.success === true && Array.isArray(body.backups)) {
      const backups = body.backups.filter(isEntry);
      if (backups.length > 0) deps.offer(backups);
    }
  } catch (error) {
    console.warn('[App] Failed to check for clones', error);
  }
}
