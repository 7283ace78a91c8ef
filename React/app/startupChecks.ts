// The page's start-up checks, run once when the state is initialized: a restore hand-over, an
// abandoned demo session, and whether the first-run wizard must open.
import type { ShopSettings } from '../storage/types';

export const APP_VERSION = '1.0.0';
export const APP_VERSION_KEY = 'morvel_app_version';
export const RESTORE_COMPLETE_KEY = 'morvel_restore_complete';
export const RESTORE_DEVICE_KEY = 'morvel_restore_deviceId';
export const DEMO_SESSION_KEY = 'morvel_demo_session_active';

export interface StartupDeps {
  local: Storage | null;
  session: Storage | null;
  getSettings(): Promise<ShopSettings | undefined>;
  /**
   * Ends the demo left from an earlier start: the shop's own data come back when the demo was
   * started over them, else every store, the runtime keys and the settings go back to a first start.
   */
  wipeDemoData(): Promise<void>;
  reload(): void;
  /** Whether this build has the first-run wizard (it arrives with the cloud subsystem). */
  wizardAvailable: boolean;
}

export type StartupOutcome = 'restored' | 'demo-wiped' | 'first-run' | 'ready';

function read(storage: Storage | null, key: string): string | null {
  try {
    return storage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export async function runStartupChecks(deps: StartupDeps): Promise<StartupOutcome> {
  const { local, session } = deps;
  if (read(local, RESTORE_COMPLETE_KEY) !== null) {
    local?.removeItem(RESTORE_COMPLETE_KEY);
    local?.removeItem(RESTORE_DEVICE_KEY);
    return 'restored';
  }

  let settings: ShopSettings | undefined;
  try {
    settings = await deps.getSettings();
  } catch (error) {
    console.warn('[App] Failed to read the settings for the start-up checks:', error);
    settings = undefined;
  }

  if (settings?.isDemoMode) {
    if (read(session, DEMO_SESSION_KEY) !== null) {
      console.log('[Demo] Resuming active demo session');
    } else {
      console.group('[Demo] Session Cleanup');
      console.log('Detecting Demo Mode from previous run...');
      console.log('Session flag missing - clearing demo data');
      try {
        await deps.wipeDemoData();
        console.log('Cleanup complete - returning to first run');
      } finally {
        console.groupEnd();
      }
      deps.reload();
      return 'demo-wiped';
    }
  }

  const firstRun = !settings || settings.hasCompletedFirstRun !== true || read(local, APP_VERSION_KEY) !== APP_VERSION;
  if (firstRun && deps.wizardAvailable) {
    local?.setItem(APP_VERSION_KEY, APP_VERSION);
    return 'first-run';
  }
  // Without the wizard a first start goes straight on, so the shop can sell with the defaults.
  return 'ready';
}
