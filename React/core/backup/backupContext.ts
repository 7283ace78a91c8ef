// What the provider hands the backup work: the backup store operations, the backup folder of
// the cloud area, the activity log and a quiet settings save.
import type { LocalBackupInfo, RestoreLocalOptions, RestoreResult, SaveLocalBackupResult } from '../../storage/backup/localBackup';
import type { ImportOptions, ImportResult } from '../../storage/backup/importBackup';
import type { LocalBackupRecord, ShopSettings } from '../../storage/types';

/** The storage operations of backups; the application's own unless a test gives others. */
export interface BackupStore {
  exportFullBackup(): Promise<string>;
  importFullBackup(input: unknown, options?: ImportOptions): Promise<ImportResult>;
  saveLocalBackup(): Promise<SaveLocalBackupResult>;
  getLocalBackupInfo(): Promise<LocalBackupInfo | null>;
  readLocalBackup(): Promise<LocalBackupRecord | null>;
  restoreLocalBackup(options?: RestoreLocalOptions): Promise<RestoreResult>;
}

/** The backup folder, provided by the area that owns it. */
export interface BackupFolderServices {
  /** Writes the current document into this device's folder file; false when no folder is set. */
  mirrorBackupToDestination(settings: ShopSettings): Promise<boolean>;
  /** This device's folder file, or null when no folder is set or the file is not there. */
  readBackupFromDestination(settings: ShopSettings): Promise<string | null>;
}

/** What the provider passes to the scheduled backup checks on every tick. */
export interface BackupCheckContext {
  store: BackupStore;
  folder?: BackupFolderServices;
  logActivity(action: string, details: unknown): Promise<void>;
  /** Saves a settings patch and shows it in the state, without a "Settings Changed" entry. */
  saveSettingsQuietly(patch: Partial<ShopSettings>): Promise<void>;
  /** Now; a test gives its own clock. */
  now?: () => Date;
}
