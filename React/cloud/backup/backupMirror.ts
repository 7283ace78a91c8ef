// This device's file in the backup folder: written after each local backup, read by the local restore.
import { exportFullBackup } from '../../storage/backup/fullSnapshot';
import { BACKUP_FOLDER_FILE_TYPE, buildBackupFileName } from '../../storage/backup/backupFileNames';
import type { BackupFolderServices } from '../../core/backup/backupContext';
import type { ShopSettings } from '../../storage/types';
import { folderPickerSupported, getBackupDestinationInfo, readBackupFromDestination, saveBackupToDestination } from './backupDestination';

const fileNameFor = (settings: ShopSettings) => buildBackupFileName(settings.name, settings.deviceId, settings.deviceName);

/** Writes the current document (without images) into this device's folder file; false when no folder is set. */
export async function mirrorBackupToDestination(settings: ShopSettings): Promise<boolean> {
  const info = await getBackupDestinationInfo();
  if (!info.configured) return false;
  await saveBackupToDestination(fileNameFor(settings), BACKUP_FOLDER_FILE_TYPE, await exportFullBackup());
  return true;
}

/** This device's folder file, or null (no folder, no file, or no folder picker in this page). */
export async function readDeviceBackupFile(settings: ShopSettings): Promise<string | null> {
  if (!folderPickerSupported()) return null;
  return readBackupFromDestination(fileNameFor(settings));
}

export const BACKUP_FOLDER_SERVICES: BackupFolderServices = {
  mirrorBackupToDestination,
  readBackupFromDestination: readDeviceBackupFile,
};
