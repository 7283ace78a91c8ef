// Importing a backup document. The whole document is checked first; then a safety copy of
// every store it names is taken, each store is emptied and refilled in the document's key
// order, and when any step fails the safety copy is put back, so a failed import leaves the
// shop's data as it was. Stores the document does not name are not touched.
import { newDeviceUuid } from '../defaultSettings';
import { getAll } from '../genericOps';
import { normalizeProductImages } from '../records/catalogueRecords';
import { enqueueSettingsWrite, getSettings, saveSettings } from '../settingsOps';
import type { StoreName, StoredRecord } from '../storeNames';
import { type BackupWarningKey, readSnapshot } from './snapshotReader';
import { replaceStoreRecords } from './storeWriter';

export interface ImportOptions {
  /** This device's id, kept over the document's. */
  keepDeviceId?: string | null;
  /** This device's name, kept over the document's. */
  keepDeviceName?: string | null;
  /** Queues the download of every product image missing on this device. */
  queueMissingMedia?: () => Promise<unknown>;
}

export interface ImportResult {
  success: true;
  warningKey?: BackupWarningKey;
}

const IMAGE_STORES = new Set<string>(['baseProducts', 'products']);

type SafetyCopy = Map<StoreName, StoredRecord[]>;

function recordsFor(store: StoreName, value: unknown): object[] {
  if (!Array.isArray(value)) return [];
  const records = value as object[];
  return IMAGE_STORES.has(store) ? records.map((record) => normalizeProductImages(record)) : records;
}

function writeStore(store: StoreName, records: readonly object[]): Promise<void> {
  // Settings writes keep their one queue, so no settings save interleaves with the import.
  if (store === 'settings') return enqueueSettingsWrite(() => replaceStoreRecords(store, records));
  return replaceStoreRecords(store, records);
}

async function takeSafetyCopy(stores: readonly StoreName[]): Promise<SafetyCopy> {
  const copy: SafetyCopy = new Map();
  for (const store of stores) copy.set(store, await getAll<StoredRecord>(store));
  return copy;
}

/** Puts back every store that the import had reached; a store that cannot be put back is logged. */
async function putBack(copy: SafetyCopy, reached: readonly StoreName[]): Promise<void> {
  for (const store of reached) {
    try {
      await writeStore(store, copy.get(store) ?? []);
    } catch (error) {
      console.error(`[Backup] Failed to put back ${store} after a failed import:`, error);
    }
  }
}

async function keepDeviceIdentity(options: ImportOptions): Promise<void> {
  try {
    const settings = await getSettings();
    if (!settings) return;
    await saveSettings({
      ...settings,
      deviceId: options.keepDeviceId || settings.deviceId || newDeviceUuid(),
      deviceName: options.keepDeviceName || settings.deviceName || 'Device',
      hasCompletedFirstRun: true,
    });
  } catch (error) {
    console.error('Failed to post-process settings after restore:', error);
  }
}

export async function importFullBackup(input: unknown, options: ImportOptions = {}): Promise<ImportResult> {
  const { snapshot, warningKey } = readSnapshot(input);
  const payload = snapshot.payload as Record<string, unknown>;
  const stores = Object.keys(payload) as StoreName[];

  const copy = await takeSafetyCopy(stores);
  const reached: StoreName[] = [];
  try {
    for (const store of stores) {
      reached.push(store);
      await writeStore(store, recordsFor(store, payload[store]));
    }
  } catch (error) {
    console.error('[Backup] Import failed, putting the earlier data back:', error);
    await putBack(copy, reached);
    throw error;
  }

  await keepDeviceIdentity(options);
  if (options.queueMissingMedia) {
    try {
      await options.queueMissingMedia();
    } catch (error) {
      console.error('Failed to queue media after restore:', error);
    }
  }
  return warningKey ? { success: true, warningKey } : { success: true };
}
