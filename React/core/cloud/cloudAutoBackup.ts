// The daily cloud upload: checked every 30 seconds with the stored settings laid over the
// state's; it uploads once a day, at the set time or at the first check after it.
import type { ShopSettings } from '../../storage/types';
import { createBackup as uploadBackup, getBackups } from '../remote/cloudBackupApi';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import { dailyBackupDue } from './cloudBackupActions';
import { type CloudHost, cloudHost } from './cloudHost';

let uploading = false;

const clock = (time: Date) => `${String(time.getHours()).padStart(2, '0')}:${String(time.getMinutes()).padStart(2, '0')}`;

const isOnline = () => typeof navigator === 'undefined' || navigator.onLine !== false;

/** One check; true when it uploaded. A check while an upload runs does nothing. */
export async function runCloudAutoBackup(settings: ShopSettings, host: CloudHost | null = cloudHost(), now: () => Date = () => new Date()): Promise<boolean> {
  if (!host || uploading || !isOnline()) return false;
  const state = host.getState();
  const email = settings.cloudEmail || state.cloud.email;
  const subscriberId = settings.subscriberId || state.cloud.subscriberId || state.shopSettings.subscriberId;
  const deviceId = settings.deviceId || state.shopSettings.deviceId;
  if (!email || !subscriberId || !deviceId || settings.isCloudActive !== true) return false;
  const started = now();
  if (!dailyBackupDue(settings, started)) return false;

  uploading = true;
  try {
    console.log('[AutoBackup] Triggering daily backup (Scheduled/Catch-up) at', started.toLocaleTimeString());
    const account = { email, subscriberId, deviceId };
    let message: string;
    try {
      const result = await uploadBackup(account, await host.backup.exportDocument(), host.backup.fetch);
      if (result.status === 'success') {
        const stamp = new Date(started.getTime()).toISOString();
        await host.store.saveSettings({ lastBackupAt: stamp });
        host.dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: { lastBackupAt: stamp } });
        host.dispatch({ type: 'SET_LAST_BACKUP_AT', payload: started.getTime() });
        try {
          host.dispatch({ type: 'SET_BACKUPS', payload: await getBackups(account, host.backup.fetch) });
        } catch (error) {
          console.warn('[AutoBackup] Refresh backup list failed:', error);
        }
        await host.logActivity(ACTIVITY_ACTIONS.autoBackup, `Daily backup completed at ${clock(started)}`);
        return true;
      }
      const said = (result as { message?: unknown }).message;
      message = typeof said === 'string' ? said : 'Unknown error';
      console.warn('[AutoBackup] Server returned failure:', message);
    } catch (error) {
      message = error instanceof Error ? error.message : String(error);
      console.warn('[AutoBackup] Server returned failure:', message);
    }
    await host.logActivity(ACTIVITY_ACTIONS.autoBackupFailed, `Scheduled backup failed at ${clock(started)}: ${message}`).catch(() => undefined);
    return false;
  } finally {
    uploading = false;
  }
}
