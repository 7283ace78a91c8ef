// The shop's one settings record {id: "shopSettings", value}. Every write of it goes through
// one queue, so each save reads the result of the previous one before merging its patch.
import { getById, put } from './genericOps';
import { idbGet } from './indexedDb';
import { hasSqliteBridge } from './sqliteClient';
import type { ShopSettings } from './types';

export const SETTINGS_KEY = 'shopSettings';

export interface SettingsRecord {
  id: typeof SETTINGS_KEY;
  value: ShopSettings;
}

export interface SaveSettingsOptions {
  /** Only with this option may a patch log the session user out of the stored settings. */
  allowClearCurrentUserId?: boolean;
}

let settingsQueue: Promise<void> = Promise.resolve();

/** Runs the task after every earlier settings write has settled; its outcome is the caller's alone. */
export function enqueueSettingsWrite<T>(task: () => Promise<T>): Promise<T> {
  const run = settingsQueue.then(task);
  settingsQueue = run.then(
    () => undefined,
    () => undefined,
  );
  return run;
}

function shapeSettings(record: Partial<SettingsRecord> | undefined): ShopSettings | undefined {
  const value: unknown = record?.value;
  if (value === null || value === undefined) return undefined;
  if (typeof value !== 'object' || Array.isArray(value)) {
    console.warn('[getSettings] Stored settings are not readable:', value);
    return undefined;
  }
  const settings = value as ShopSettings;
  return { ...settings, isCloudActive: settings.isCloudActive ?? false };
}

export async function getSettings(): Promise<ShopSettings | undefined> {
  let record = await getById<SettingsRecord>('settings', SETTINGS_KEY);
  if (!record && hasSqliteBridge()) {
    try {
      record = await idbGet<SettingsRecord>('settings', SETTINGS_KEY);
      if (record) console.warn('[getSettings] Recovered settings from IndexedDB fallback!');
    } catch (error) {
      console.warn('[getSettings] IndexedDB fallback failed:', error);
    }
  }
  return shapeSettings(record);
}

/** The settings copy in IndexedDB only (never the shell database). */
export async function getLegacySettings(): Promise<ShopSettings | undefined> {
  try {
    return shapeSettings(await idbGet<SettingsRecord>('settings', SETTINGS_KEY));
  } catch (error) {
    console.warn('[getLegacySettings] Failed to read from IndexedDB:', error);
    return undefined;
  }
}

export function saveSettings(patch: Partial<ShopSettings>, options: SaveSettingsOptions = {}): Promise<void> {
  return enqueueSettingsWrite(async () => {
    const current = await getSettings();
    const merged: ShopSettings = { ...(current ?? {}), ...patch };
    if (!options.allowClearCurrentUserId && merged.currentUserId == null && current?.currentUserId != null) {
      merged.currentUserId = current.currentUserId;
    }
    const record: SettingsRecord = { id: SETTINGS_KEY, value: merged };
    await put('settings', record);
  });
}
