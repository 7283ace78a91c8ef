// The start-up step that settles a restore the previous run did not see to its end: it runs
// after the page database opens and before the boot reads any store, so the screens never see
// half of a restore.
import { finishInterruptedRestore, type InterruptedRestoreOutcome } from '../../storage/backup/restoreWriter';

export async function finishRestoreAtStart(): Promise<InterruptedRestoreOutcome> {
  try {
    const outcome = await finishInterruptedRestore();
    if (outcome === 'finished') console.log('[Backup] A restore interrupted by the end of the program was completed');
    if (outcome === 'undone') console.log('[Backup] A restore interrupted by the end of the program was undone');
    if (outcome === 'unknown') console.warn('[Backup] Could not check for an interrupted restore; trying again at the next start');
    return outcome;
  } catch (error) {
    console.warn('[Backup] Could not settle an interrupted restore; trying again at the next start:', error);
    return 'unknown';
  }
}
