// What the clone chooser shows of one entry of the service's clone list, each field read with
// the type it needs: a field of another type counts as absent.
import type { CloneBackupEntry } from '../../core/appShell/cloneCheck';
import { presentText } from '../../core/remote/remoteFields';

export interface CloneEntryView {
  deviceId: string;
  /** The device's name, else its id. */
  name: string;
  isThisDevice: boolean;
  /** The last backup's date text, or null when the service gave none. */
  lastBackupAt: string | null;
}

/** The entries that name a device, each once, in the service's order. */
export function cloneEntryViews(entries: readonly CloneBackupEntry[]): CloneEntryView[] {
  const seen = new Set<string>();
  const views: CloneEntryView[] = [];
  for (const entry of entries as readonly unknown[]) {
    if (entry === null || typeof entry !== 'object') continue;
    const raw = entry as Record<string, unknown>;
    const deviceId = presentText(raw.device_id);
    if (!deviceId || seen.has(deviceId)) continue;
    seen.add(deviceId);
    views.push({ deviceId, name: presentText(raw.device_name) ?? deviceId, isThisDevice: raw.is_this_device === true, lastBackupAt: presentText(raw.last_backup_at) });
  }
  return views;
}
