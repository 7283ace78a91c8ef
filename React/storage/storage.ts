// The one namespace of store operations: the only way other code reads or writes records.
import { initializeDefaultData } from './defaultData';
import { clear, getAll, getById, put, remove } from './genericOps';
import { initDB } from './indexedDb';
import { clearAllStores, clearResetRuntimeState, resetSettingsToDefault } from './resetOps';
import { getLegacySettings, getSettings, saveSettings } from './settingsOps';

const genericOps = { getAll, getById, put, remove, clear, initDB };

const settingsOps = { getSettings, getLegacySettings, saveSettings };

const lifecycleOps = { initializeDefaultData, clearAllStores, clearResetRuntimeState, resetSettingsToDefault };

export const storage = {
  ...genericOps,
  ...settingsOps,
  ...lifecycleOps,
};

export type StorageApi = typeof storage;
