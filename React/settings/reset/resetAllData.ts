// The full data reset: the cloud account lets go of this device, every data store is emptied,
// the page's runtime keys go, the stored default settings come back and the page reloads into
// a first start. The last local backup survives, so the Backup tab can still bring the data back.
import type { ShopSettings } from '../../storage/types';

export const RESET_WORD = 'RESET';
export const RESET_RELOAD_DELAY_MS = 1500;

export interface ResetDeps {
  settings: ShopSettings;
  cloudConnected: boolean;
  revokeDevice?: (deviceId: string) => Promise<unknown>;
  clearAllStores(): Promise<void>;
  clearResetRuntimeState(): Promise<void>;
  resetSettingsToDefault(): Promise<void>;
  notify(kind: 'success' | 'error'): void;
  scheduleReload(delayMs: number): void;
}

/** True when the data were reset (the page then reloads); false when refused or failed. */
export async function resetAllData(confirmation: string, deps: ResetDeps): Promise<boolean> {
  if (confirmation !== RESET_WORD) {
    deps.notify('error');
    return false;
  }
  const { deviceId } = deps.settings;
  if (deps.cloudConnected && deviceId && deps.revokeDevice) {
    try {
      await deps.revokeDevice(deviceId);
    } catch (error) {
      // The device simply stays listed with the account; the reset goes on.
      console.warn('[Reset] Revoking this device failed:', error);
    }
  }
  try {
    await deps.clearAllStores();
    await deps.clearResetRuntimeState();
    await deps.resetSettingsToDefault();
  } catch (error) {
    console.error('Reset failed:', error);
    deps.notify('error');
    return false;
  }
  deps.notify('success');
  deps.scheduleReload(RESET_RELOAD_DELAY_MS);
  return true;
}
