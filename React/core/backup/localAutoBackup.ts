// Scheduled local backups: at each check, one snapshot for every slot that is due today, the
// folder file brought up to date, and the slots stamped only once the snapshot is stored.
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { ShopSettings } from '../../storage/types';
import type { BackupCheckContext } from './backupContext';
import { dueBackupSlots, effectiveBackupTimes, localDayKey } from './backupTimes';

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

export async function runLocalAutoBackup(settings: ShopSettings, context: BackupCheckContext): Promise<void> {
  if (settings.isDemoMode === true || settings.localAutoBackupEnabled !== true) return;
  const now = context.now?.() ?? new Date();
  const slots = effectiveBackupTimes(settings.localAutoBackupTimes);
  const due = dueBackupSlots(slots, settings.localAutoBackupLastRunByTime, now);
  if (due.length === 0) return;
  try {
    console.log('[LocalAutoBackup] Triggering local backup for slots:', due.join(', '));
    const result = await context.store.saveLocalBackup();
    if (!result.success) {
      // Nothing is stamped: the same slots are tried again at the next check.
      await context.logActivity(ACTIVITY_ACTIONS.localAutoBackupFailed, result.message || 'Unknown error');
      return;
    }
    try {
      await context.folder?.mirrorBackupToDestination(settings);
    } catch (error) {
      console.warn('[LocalAutoBackup] Destination mirror failed:', error);
    }
    const today = localDayKey(now);
    const stamped = { ...(settings.localAutoBackupLastRunByTime ?? {}) };
    for (const slot of due) stamped[slot] = today;
    await context.saveSettingsQuietly({ localAutoBackupLastRunByTime: stamped });
    await context.logActivity(ACTIVITY_ACTIONS.localAutoBackup, `Local backup completed for ${due.join(', ')}`);
  } catch (error) {
    await context.logActivity(ACTIVITY_ACTIONS.localAutoBackupFailed, errorText(error));
  }
}
