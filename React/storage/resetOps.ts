// The full data reset and the start-up wipe of an abandoned demo session.
import { buildDefaultSettings } from './defaultSettings';
import { clear, put } from './genericOps';
import { idbPut } from './indexedDb';
import { enqueueSettingsWrite, SETTINGS_KEY, type SettingsRecord } from './settingsOps';
import type { StoreName } from './storeNames';

/** Every store but `settings` and `local_backup` (the last local backup survives a reset). */
export const RESET_STORES: readonly StoreName[] = [
  'categories',
  'baseProducts',
  'productSKUs',
  'products',
  'customers',
  'transactions',
  'expenses',
  'drafts',
  'activityLogs',
  'bankAccounts',
  'users',
  'suppliers',
  'deliveryDrivers',
  'media_store',
  'media_queue',
  'priceTiers',
  'inventoryMovements',
  'stockOpnameSessions',
  'shifts',
  'cashMovements',
  'onlineOrders',
  'attendances',
];

/** Clears all 22 stores at once; rejects with the first failure after every clear has run. */
export async function clearAllStores(): Promise<void> {
  const outcomes = await Promise.allSettled(RESET_STORES.map((store) => clear(store)));
  const failed = outcomes.find((outcome): outcome is PromiseRejectedResult => outcome.status === 'rejected');
  if (failed) throw failed.reason;
  console.log('[Storage] All data stores cleared');
}

const RUNTIME_KEYS = ['mvpos_cloud_config', 'pending_cloud_verification', 'pending_email'];

/** Removes the page's runtime keys ("morvel_" ones; dotted keys such as the migration flag stay). */
export async function clearResetRuntimeState(): Promise<void> {
  if (typeof window === 'undefined') return;
  try {
    const keys: string[] = [];
    for (let i = 0; i < window.localStorage.length; i += 1) {
      const key = window.localStorage.key(i);
      if (key !== null && (key.startsWith('morvel_') || RUNTIME_KEYS.includes(key))) keys.push(key);
    }
    for (const key of keys) window.localStorage.removeItem(key);
  } catch (error) {
    console.warn('[Storage] Failed to clear localStorage runtime state:', error);
  }
  try {
    window.sessionStorage.clear();
  } catch (error) {
    console.warn('[Storage] Failed to clear sessionStorage runtime state:', error);
  }
}

/**
 * Replaces the settings with the stored defaults as the whole record: nothing of the old
 * record survives (the session user included), neither in SQLite nor in the IndexedDB copy.
 */
export function resetSettingsToDefault(): Promise<void> {
  return enqueueSettingsWrite(async () => {
    const record: SettingsRecord = { id: SETTINGS_KEY, value: buildDefaultSettings() };
    await clear('settings');
    await put('settings', record);
    await idbPut('settings', record);
  });
}
