// The provider's backup entries: the backup file's text and its import, the manual local
// backup, and the local restore (from this device's folder file when there is one, else from
// the local record). A restore names what it will restore before it is asked for, restores
// exactly that, reports a failure and reloads the page only after a success.
import { translate } from '../../i18n/translate';
import type { ImportResult } from '../../storage/backup/importBackup';
import type { LocalBackupInfo, RestoreResult, SaveLocalBackupResult } from '../../storage/backup/localBackup';
import { type CheckedSnapshot, describeSnapshot, readSnapshot } from '../../storage/backup/snapshotReader';
import type { FullSnapshot, LocalBackupRecord, ShopSettings } from '../../storage/types';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { LogActivity } from '../session/activityLog';
import { raiseToast } from '../toast/toastEvent';
import type { BackupFolderServices, BackupStore } from './backupContext';

export const RESTORE_RELOAD_DELAY_MS = 1500;
export const DEMO_DISABLED_MESSAGE = 'Feature disabled in Demo Mode';

/** What a local restore will bring back, named to the owner before it runs. */
export type LocalRestoreCandidate =
  | { source: 'folder'; shopName: string | null; timestamp: number | null; document: CheckedSnapshot }
  | { source: 'local'; shopName: string | null; timestamp: number; record: LocalBackupRecord };

export interface BackupEntries {
  exportBackup(): Promise<string>;
  /** Imports a backup file's text with this device's id and name kept; throws when it is refused or fails. */
  importBackup(snapshot: string | FullSnapshot): Promise<ImportResult>;
  saveLocalBackup(): Promise<SaveLocalBackupResult>;
  getLocalBackupInfo(): Promise<LocalBackupInfo | null>;
  /** The folder file of this device when it can be read, else the local record; null when neither exists. */
  prepareLocalRestore(): Promise<LocalRestoreCandidate | null>;
  /** Restores the candidate (prepared now when none is given); reloads the page after a success. */
  restoreLocalBackup(candidate?: LocalRestoreCandidate | null): Promise<RestoreResult>;
  /** Writes the current document into the folder file; false when no folder is set. */
  mirrorBackupToDestination(settings?: ShopSettings): Promise<boolean>;
}

export interface BackupActionDeps {
  store: BackupStore;
  folder?: BackupFolderServices;
  getSettings(): ShopSettings;
  logActivity: LogActivity;
  queueMissingMedia?: () => Promise<unknown>;
  /** Reloads the page (after the restore delay). */
  scheduleReload(delayMs: number): void;
}

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

export function createBackupActions(deps: BackupActionDeps): BackupEntries {
  const { store, folder, logActivity } = deps;
  const text = (key: string) => translate('backup', key, deps.getSettings().locale || 'id');
  const inDemo = () => deps.getSettings().isDemoMode === true;
  const identity = () => {
    const settings = deps.getSettings();
    return { keepDeviceId: settings.deviceId, keepDeviceName: settings.deviceName, queueMissingMedia: deps.queueMissingMedia };
  };

  const mirrorBackupToDestination = async (settings?: ShopSettings): Promise<boolean> =>
    folder ? folder.mirrorBackupToDestination(settings ?? deps.getSettings()) : false;

  const prepareLocalRestore = async (): Promise<LocalRestoreCandidate | null> => {
    if (folder) {
      try {
        const fileText = await folder.readBackupFromDestination(deps.getSettings());
        if (fileText) {
          const document = readSnapshot(fileText);
          const { shopName, exportedAt } = describeSnapshot(document.snapshot);
          return { source: 'folder', shopName, timestamp: exportedAt, document };
        }
      } catch (error) {
        console.warn('[MorvelPOS] Managed backup restore failed, falling back to internal snapshot:', error);
      }
    }
    let record: LocalBackupRecord | null = null;
    try {
      record = await store.readLocalBackup();
    } catch (error) {
      console.error('Failed to get local backup info:', error);
    }
    if (!record?.data) return null;
    return { source: 'local', shopName: describeSnapshot(record.data).shopName, timestamp: record.timestamp, record };
  };

  return {
    async exportBackup() {
      const backup = await store.exportFullBackup();
      await logActivity(ACTIVITY_ACTIONS.backupCreated, 'Local backup created successfully');
      return backup;
    },

    async importBackup(snapshot) {
      if (inDemo()) {
        raiseToast(text('demoDisabledWarning'), 'warning');
        throw new Error(DEMO_DISABLED_MESSAGE);
      }
      try {
        const result = await store.importFullBackup(snapshot, identity());
        const warning = result.warningKey ? ` (warning: ${result.warningKey})` : '';
        await logActivity(ACTIVITY_ACTIONS.backupRestored, `Backup restored successfully${warning}`);
        return result;
      } catch (error) {
        await logActivity(ACTIVITY_ACTIONS.backupFailed, `Failed to restore backup: ${errorText(error)}`);
        throw error;
      }
    },

    async saveLocalBackup() {
      if (inDemo()) {
        raiseToast(text('demoDisabledWarning'), 'warning');
        return { success: false, timestamp: 0, message: DEMO_DISABLED_MESSAGE };
      }
      try {
        const result = await store.saveLocalBackup();
        // The storage answers a refused record (one too large for the page database) with a failure, not a throw.
        if (!result.success) {
          raiseToast(text('backupFailed'), 'error');
          await logActivity(ACTIVITY_ACTIONS.localBackupFailed, `Failed to create local backup: ${result.message}`);
          return result;
        }
        try {
          await mirrorBackupToDestination();
        } catch (error) {
          console.warn('Local backup destination mirror failed:', error);
        }
        raiseToast(text('localBackupSuccess'), 'success');
        await logActivity(ACTIVITY_ACTIONS.localBackupCreated, 'Manual local backup created successfully');
        return result;
      } catch (error) {
        raiseToast(text('backupFailed'), 'error');
        await logActivity(ACTIVITY_ACTIONS.localBackupFailed, `Failed to create local backup: ${errorText(error)}`);
        return { success: false, timestamp: 0, message: errorText(error) };
      }
    },

    getLocalBackupInfo: () => store.getLocalBackupInfo(),

    prepareLocalRestore,

    async restoreLocalBackup(given) {
      if (inDemo()) {
        raiseToast(text('demoDisabledWarning'), 'warning');
        return { success: false, warningKey: 'importFailed' };
      }
      try {
        const candidate = given === undefined ? await prepareLocalRestore() : given;
        // What the owner was shown is what is restored: a folder file that fails now is reported,
        // not silently replaced by the local record.
        const result: RestoreResult =
          candidate?.source === 'folder'
            ? await store.importFullBackup(candidate.document.snapshot, identity())
            : await store.restoreLocalBackup({ record: candidate?.record ?? null, queueMissingMedia: deps.queueMissingMedia });
        if (!result.success) {
          raiseToast(text('importFailed'), 'error');
          return result;
        }
        raiseToast(text('restoreCompleted'), 'success');
        const detail = candidate?.source === 'folder' ? 'Data restored from managed backup file' : 'Data restored from local backup';
        await logActivity(ACTIVITY_ACTIONS.localBackupRestored, detail);
        deps.scheduleReload(RESTORE_RELOAD_DELAY_MS);
        return result;
      } catch (error) {
        raiseToast(text('importFailed'), 'error');
        await logActivity(ACTIVITY_ACTIONS.localBackupRestoreFailed, `Failed to restore: ${errorText(error)}`);
        return { success: false, warningKey: 'importFailed' };
      }
    },

    mirrorBackupToDestination,
  };
}
