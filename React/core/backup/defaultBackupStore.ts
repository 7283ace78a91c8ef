// The application's backup store: the storage operations themselves.
import { exportFullBackup } from '../../storage/backup/fullSnapshot';
import { importFullBackup } from '../../storage/backup/importBackup';
import { getLocalBackupInfo, readLocalBackup, restoreLocalBackup, saveLocalBackup } from '../../storage/backup/localBackup';
import type { BackupStore } from './backupContext';

export const defaultBackupStore: BackupStore = {
  exportFullBackup,
  importFullBackup,
  saveLocalBackup,
  getLocalBackupInfo,
  readLocalBackup,
  restoreLocalBackup,
};
