// The cloud backups' provider entries (upload by hand, restore, list refresh) and the daily
// upload check. The document itself (export, import) and the image queue come from their own
// modules and are handed in, so this module only decides what is sent when.
import { translate } from '../../i18n/translate';
import type { ShopSettings } from '../../storage/types';
import { toDateKey } from '../format';
import { type BackupCredentials, type BackupImporter, createBackup as uploadBackup, getBackups, restoreBackup as downloadAndImport } from '../remote/cloudBackupApi';
import type { ServiceFetch } from '../remote/serviceRequest';
import type { ActionContext } from '../session/actionContext';
import { pageLocalStorage } from '../session/actionContext';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { LogActivity } from '../session/activityLog';
import { selectLocale } from '../state/selectors';
import { raiseToast } from '../toast/toastEvent';
import { CLOUD_CONFIG_KEY, pageDeviceName, writeCloudConfig } from './cloudConfig';

export interface CloudBackupDeps {
  /** The full-snapshot document's text of this device. */
  exportDocument: () => Promise<string>;
  importDocument: BackupImporter;
  /** Runs the image queue to its end (joins a running pass). */
  triggerMediaSync: () => Promise<void>;
  /** Queues the images the restored products name and this device lacks; the number queued. */
  queueMissingMedia?: () => Promise<number>;
  reloadPage: () => void;
  fetch?: ServiceFetch;
}

export interface CloudBackupEntries {
  createBackup: () => Promise<boolean>;
  restoreBackup: (sourceDeviceId: string) => Promise<boolean>;
  refreshCloudBackups: () => Promise<void>;
}

export const MEDIA_WAIT_PER_IMAGE_MS = 5_000;
export const MEDIA_WAIT_LIMIT_MS = 90_000;

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** The page reloads 500 ms later and, when it is still there 800 ms after, loads its address again. */
export function reloadSoon(reload: () => void): void {
  setTimeout(() => {
    reload();
    setTimeout(() => window.location.assign(window.location.href), 800);
  }, 500);
}

export function createCloudBackupActions(context: ActionContext, logActivity: LogActivity, deps: CloudBackupDeps): CloudBackupEntries {
  const { store, dispatch, getState } = context;
  const text = (key: string) => translate('backup', key, selectLocale(getState()));

  const credentials = async (): Promise<BackupCredentials | null> => {
    const state = getState();
    const stored = (await store.getSettings().catch(() => undefined)) ?? state.shopSettings;
    const email = stored.cloudEmail || state.cloud.email;
    const subscriberId = state.cloud.subscriberId || stored.subscriberId;
    const deviceId = stored.deviceId || state.shopSettings.deviceId;
    return email && subscriberId && deviceId ? { email, subscriberId, deviceId } : null;
  };

  const refreshCloudBackups: CloudBackupEntries['refreshCloudBackups'] = async () => {
    const account = await credentials();
    if (!account) {
      console.log('Skipping backup refresh - missing credentials');
      return;
    }
    try {
      dispatch({ type: 'SET_BACKUPS', payload: await getBackups(account, deps.fetch) });
    } catch (error) {
      console.warn('Failed to refresh backups:', error);
    }
  };

  const createBackup: CloudBackupEntries['createBackup'] = async () => {
    dispatch({ type: 'BACKUP_LOADING', payload: true });
    try {
      const account = await credentials();
      if (!account) {
        raiseToast(text('cloudRequired'), 'error');
        return false;
      }
      try {
        await deps.triggerMediaSync();
      } catch (error) {
        console.warn('Media sync before backup failed or timed out:', error);
      }
      const result = await uploadBackup(account, await deps.exportDocument(), deps.fetch);
      if (result.status === 'success') {
        const now = Date.now();
        dispatch({ type: 'SET_LAST_BACKUP_AT', payload: now });
        const patch: Partial<ShopSettings> = { lastBackupAt: new Date(now).toISOString() };
        await store.saveSettings(patch).catch((error: unknown) => console.warn('[Backup] Failed to store the backup time:', error));
        dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: patch });
        await refreshCloudBackups();
        raiseToast(text('backupCreated'), 'success');
        await logActivity(ACTIVITY_ACTIONS.backupCreated, `Backup uploaded to server: ${String((result as { backup_id?: unknown }).backup_id ?? '')}`);
        return true;
      }
      const { message: said } = result as { message?: unknown };
      const message = typeof said === 'string' ? said : '';
      raiseToast(message ? `${text('backupFailed')}: ${message}` : text('backupFailed'), 'error');
      await logActivity(ACTIVITY_ACTIONS.backupFailed, message || 'Unknown error');
      return false;
    } catch (error) {
      raiseToast(`${text('backupFailed')}: ${errorText(error)}`, 'error');
      await logActivity(ACTIVITY_ACTIONS.backupFailed, `Exception: ${errorText(error)}`).catch(() => undefined);
      return false;
    } finally {
      dispatch({ type: 'BACKUP_LOADING', payload: false });
    }
  };

  const waitForMedia = async () => {
    try {
      const queued = (await deps.queueMissingMedia?.()) ?? 0;
      if (queued <= 0) return;
      console.log(`[Restore] Waiting for ${queued} media item(s) to download...`);
      const limit = Math.min(queued * MEDIA_WAIT_PER_IMAGE_MS, MEDIA_WAIT_LIMIT_MS);
      await Promise.race([deps.triggerMediaSync(), new Promise((done) => setTimeout(done, limit))]);
      console.log('[Restore] Media sync completed or timed out, proceeding to reload.');
    } catch (error) {
      console.warn('[Restore] Failed to download media, will reload anyway:', error);
    }
  };

  const restoreBackup: CloudBackupEntries['restoreBackup'] = async (sourceDeviceId) => {
    try {
      const account = await credentials();
      if (!account) {
        raiseToast(text('cloudRequired'), 'error');
        return false;
      }
      const deviceName = getState().shopSettings.deviceName || pageDeviceName();
      const result = await downloadAndImport(account, sourceDeviceId, deviceName, deps.importDocument, deps.fetch);
      if (!result.success) {
        raiseToast(`${text('importFailed')}: ${result.message}`, 'error');
        await logActivity(ACTIVITY_ACTIONS.backupRestoreFailed, result.message || 'Unknown error');
        return false;
      }
      if (result.warning) console.warn('Import warning:', result.warning);
      try {
        await store.saveSettings({ cloudEmail: account.email, isCloudActive: true });
      } catch (error) {
        console.warn('Failed to re-attach cloud settings after restore:', error);
      }
      if (!pageLocalStorage()?.getItem(CLOUD_CONFIG_KEY)) {
        writeCloudConfig({ subscriberId: account.subscriberId, email: account.email, approved: true });
      }
      raiseToast(text('restoreCompleted'), 'success');
      await logActivity(ACTIVITY_ACTIONS.backupRestored, `Restored from backup: ${sourceDeviceId}`).catch(() => undefined);
      await waitForMedia();
      reloadSoon(deps.reloadPage);
      return true;
    } catch (error) {
      raiseToast(`Restore failed: ${errorText(error)}`, 'error');
      await logActivity(ACTIVITY_ACTIONS.backupRestoreFailed, `Exception: ${errorText(error)}`).catch(() => undefined);
      return false;
    }
  };

  return { createBackup, restoreBackup, refreshCloudBackups };
}

/** Whether the daily upload is due: not yet done today and the set time of day has come. */
export function dailyBackupDue(settings: ShopSettings, now: Date): boolean {
  const time = settings.autoBackupTime;
  if (settings.autoBackupEnabled === false || !time) return false;
  const match = /^(\d{2}):(\d{2})$/.exec(time);
  if (!match) return false;
  const target = new Date(now.getFullYear(), now.getMonth(), now.getDate(), Number(match[1]), Number(match[2]));
  const lastDay = settings.lastBackupAt ? toDateKey(new Date(settings.lastBackupAt)) : null;
  return lastDay !== toDateKey(now) && now.getTime() >= target.getTime();
}
