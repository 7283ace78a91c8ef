// The shop's one settings record {id: "shopSettings", value}. Every write of it goes through
// one queue, so each save reads the result of the previous one before merging its patch.
// A stored value that is not a settings object (text that does not parse, say) is never
// overwritten behind the owner's back: the page runs on defaults held in memory, and only the
// owner's own save replaces the stored value.
import { buildDefaultSettings } from './defaultSettings';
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
  /**
   * The owner's own save of the settings: it replaces a stored value that is not readable with
   * the settings the page runs on. Any other save then changes those settings in memory only.
   */
  replaceUnreadable?: boolean;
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

type StoredSettings =
  | { state: 'missing' }
  | { state: 'unreadable'; stored: unknown }
  | { state: 'readable'; value: ShopSettings };

function classify(record: Partial<SettingsRecord> | undefined): StoredSettings {
  const value: unknown = record?.value;
  if (value === null || value === undefined) return { state: 'missing' };
  if (typeof value !== 'object' || Array.isArray(value)) return { state: 'unreadable', stored: value };
  return { state: 'readable', value: value as ShopSettings };
}

const shape = (settings: ShopSettings): ShopSettings => ({ ...settings, isCloudActive: settings.isCloudActive ?? false });

function shapeSettings(record: Partial<SettingsRecord> | undefined): ShopSettings | undefined {
  const stored = classify(record);
  if (stored.state === 'unreadable') console.warn('[getSettings] Stored settings are not readable:', stored.stored);
  return stored.state === 'readable' ? shape(stored.value) : undefined;
}

/** While the stored value is unreadable: the settings the page runs on, and the value they stand in for. */
let inMemory: { stored: string; settings: ShopSettings } | null = null;

/** A stored value as comparable text (each read of the shell database gives a new copy). */
const storedText = (stored: unknown): string => (typeof stored === 'string' ? stored : JSON.stringify(stored) ?? String(stored));

/** The defaults the page runs on in place of an unreadable stored value (logged once per value). */
function settingsInMemory(stored: unknown): ShopSettings {
  if (inMemory?.stored !== storedText(stored)) {
    console.warn(
      '[getSettings] Stored settings are not readable; they are kept as stored and the defaults run in memory until the owner saves the settings:',
      storedText(stored),
    );
    // A stored record exists, so this is no first start: the first-run wizard must not set up
    // a new owner over the shop's data.
    inMemory = { stored: storedText(stored), settings: { ...buildDefaultSettings(), hasCompletedFirstRun: true } };
  }
  return inMemory.settings;
}

async function readSettingsRecord(): Promise<Partial<SettingsRecord> | undefined> {
  let record = await getById<SettingsRecord>('settings', SETTINGS_KEY);
  if (!record && hasSqliteBridge()) {
    try {
      record = await idbGet<SettingsRecord>('settings', SETTINGS_KEY);
      if (record) console.warn('[getSettings] Recovered settings from IndexedDB fallback!');
    } catch (error) {
      console.warn('[getSettings] IndexedDB fallback failed:', error);
    }
  }
  return record;
}

function currentOf(stored: StoredSettings): ShopSettings | undefined {
  if (stored.state === 'readable') return shape(stored.value);
  if (stored.state === 'unreadable') return shape(settingsInMemory(stored.stored));
  return undefined;
}

export async function getSettings(): Promise<ShopSettings | undefined> {
  return currentOf(classify(await readSettingsRecord()));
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
    const stored = classify(await readSettingsRecord());
    const current = currentOf(stored);
    const merged: ShopSettings = { ...(current ?? {}), ...patch };
    if (!options.allowClearCurrentUserId && merged.currentUserId == null && current?.currentUserId != null) {
      merged.currentUserId = current.currentUserId;
    }
    if (stored.state === 'unreadable' && !options.replaceUnreadable) {
      inMemory = { stored: storedText(stored.stored), settings: merged };
      console.warn('[Storage] Settings change kept in memory: the stored settings are not readable and stay as stored until the owner saves the settings');
      return;
    }
    const record: SettingsRecord = { id: SETTINGS_KEY, value: merged };
    await put('settings', record);
    inMemory = null;
  });
}
