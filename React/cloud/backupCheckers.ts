// Scheduled backup runs, called by the state provider's checker timers on every tick with the
// stored settings laid over the state's settings.
import type { ShopSettings } from '../storage/types';

/** The daily cloud backup check. Does nothing yet: cloud backups arrive with the cloud account subsystem. */
export async function runCloudBackupCheck(_settings: ShopSettings): Promise<void> {}

/** The local backup check for the due slots. Does nothing yet: local backups arrive with the backup subsystem. */
export async function runLocalBackupCheck(_settings: ShopSettings): Promise<void> {}
