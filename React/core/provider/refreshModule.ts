// The refresh a host or the first-run wizard asks for: revalidates the stored state and resumes
// the image queue while the cloud account is active and the page is online. Loaded on demand.
import type { MediaQueueJob, ShopSettings } from '../../storage/types';

export interface RefreshDeps {
  getSettings(): Promise<ShopSettings | undefined>;
  getPendingMediaQueue(): Promise<MediaQueueJob[]>;
  triggerMediaSync(): Promise<void>;
  isOnline(): boolean;
}

export interface RefreshResult {
  success: boolean;
  synced: boolean;
  cloudUpdated: boolean;
}

export async function refreshAppState(deps: RefreshDeps): Promise<RefreshResult> {
  try {
    let noted = false;
    let pending = 0;
    try {
      if (await deps.getSettings()) noted = true;
      pending = (await deps.getPendingMediaQueue()).length;
      if (pending > 0) noted = true;
    } catch (error) {
      console.error('[Refresh] Revalidate state failed:', error);
    }

    let cloudUpdated = false;
    try {
      const settings = await deps.getSettings();
      if (settings?.isCloudActive && deps.isOnline()) {
        cloudUpdated = true;
        const jobs = await deps.getPendingMediaQueue();
        pending = jobs.length;
        if (jobs.length > 0) {
          try {
            await deps.triggerMediaSync();
            pending = (await deps.getPendingMediaQueue()).length;
          } catch (error) {
            console.error('[Refresh] Media sync failed:', error);
          }
        }
      }
    } catch (error) {
      console.error('[Refresh] Cloud status check failed:', error);
    }

    return { success: true, synced: pending > 0 || noted, cloudUpdated };
  } catch (error) {
    console.error('[Refresh] refreshAppState failed:', error);
    return { success: false, synced: false, cloudUpdated: false };
  }
}
