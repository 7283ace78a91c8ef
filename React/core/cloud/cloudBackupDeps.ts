// What the cloud backups are handed: the document export and import of the backup store and
// the image queue, so a restore queues the pictures it names and waits for them before the
// page reloads.
import type { BackupStore } from '../backup/backupContext';
import type { MediaServices } from '../provider/providerServices';
import type { CloudBackupDeps } from './cloudBackupActions';

/** The number of images queued; anything else than a count counts as none. */
const countOf = (queued: unknown): number => (typeof queued === 'number' && Number.isFinite(queued) && queued > 0 ? queued : 0);

export function createCloudBackupDeps(backupStore: BackupStore, media: MediaServices, reloadPage: () => void = () => window.location.reload()): CloudBackupDeps {
  const { downloadAllProductMedia, triggerMediaSync } = media;
  return {
    exportDocument: () => backupStore.exportFullBackup(),
    importDocument: async (text, keep) => {
      try {
        const result = await backupStore.importFullBackup(text, {
          keepDeviceId: keep.deviceId,
          keepDeviceName: keep.deviceName,
          queueMissingMedia: downloadAllProductMedia,
        });
        return { success: true, warning: result.warningKey };
      } catch (error) {
        return { success: false, message: error instanceof Error ? error.message : String(error) };
      }
    },
    triggerMediaSync,
    ...(downloadAllProductMedia ? { queueMissingMedia: async () => countOf(await downloadAllProductMedia()) } : {}),
    reloadPage,
  };
}
