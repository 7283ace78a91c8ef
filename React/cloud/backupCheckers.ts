// The daily cloud backup run, called by the state provider's checker timer on every tick with
// the stored settings laid over the state's settings.
import type { BackupCheckContext } from '../core/backup/backupContext';
import type { ShopSettings } from '../storage/types';

/** The daily cloud backup check. Does nothing yet: cloud backups arrive with the cloud account subsystem. */
export async function runCloudBackupCheck(_settings: ShopSettings, _context?: BackupCheckContext): Promise<void> {}
