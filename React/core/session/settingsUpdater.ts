// updateSettings: saves a patch, shows it in the state and writes its "Settings Changed" entry.
import type { ShopSettings } from '../../storage/types';
import { selectLocale } from '../state/selectors';
import { reportStoreFailure } from '../toast/storeFailureToast';
import type { ActionContext } from './actionContext';
import type { LogActivity } from './activityLog';
import { ACTIVITY_ACTIONS } from './activityActions';
import { settingsLogEntry } from './settingsLog';

/** The delayed shop-name and shop-address entries wait this long after the last change. */
export const SETTINGS_LOG_DELAY_MS = 800;

export interface UpdateSettingsOptions {
  /**
   * A change the program makes by itself (aligning the device identity), not the owner's save:
   * stored settings that are not readable stay as stored, the change is held in memory.
   */
  automatic?: boolean;
}

export interface SettingsUpdater {
  updateSettings(patch: Partial<ShopSettings>, options?: UpdateSettingsOptions): Promise<void>;
  /** Drops a pending delayed entry (the provider unmounts). */
  dispose(): void;
}

export function createSettingsUpdater(context: ActionContext, logActivity: LogActivity): SettingsUpdater {
  let pending: ReturnType<typeof setTimeout> | null = null;

  const cancelPending = () => {
    if (pending !== null) clearTimeout(pending);
    pending = null;
  };

  return {
    async updateSettings(patch, options = {}) {
      const before = context.getState().shopSettings;
      // Only the patch is saved, merged over the stored record by the store: fields of the
      // state's copy that changed elsewhere (the session user above all) are never written back.
      // The settings tabs do not report a failed save themselves: it is reported here.
      try {
        await context.store.saveSettings(patch, { replaceUnreadable: options.automatic !== true });
      } catch (error) {
        reportStoreFailure(error, selectLocale(context.getState()));
        throw error;
      }
      context.dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: patch });
      const entry = settingsLogEntry(patch, before);
      if (!entry) return;
      if (!entry.delayed) {
        await logActivity(ACTIVITY_ACTIONS.settingsChanged, entry.details);
        return;
      }
      cancelPending();
      pending = setTimeout(() => {
        pending = null;
        void logActivity(ACTIVITY_ACTIONS.settingsChanged, entry.details);
      }, SETTINGS_LOG_DELAY_MS);
    },
    dispose: cancelPending,
  };
}
