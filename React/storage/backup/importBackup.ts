// Importing a backup document. The whole document is checked first; then every store it names
// is emptied and refilled, with this device's identity in the settings, as one change in both
// databases (see restoreWriter), so a failed or interrupted import leaves the shop's data as
// they were or fully restored. Stores the document does not name are not touched.
import { newDeviceUuid } from '../defaultSettings';
import { normalizeProductImages } from '../records/catalogueRecords';
import { enqueueSettingsWrite, getSettings, saveSettings, SETTINGS_KEY } from '../settingsOps';
import type { StoreName } from '../storeNames';
import type { ShopSettings } from '../types';
import { type BackupWarningKey, readSnapshot } from './snapshotReader';
import { writeRestore } from './restoreWriter';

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

function recordsFor(store: StoreName, value: unknown): object[] {
  if (!Array.isArray(value)) return [];
  const records = value as object[];
  return IMAGE_STORES.has(store) ? records.map((record) => normalizeProductImages(record)) : records;
}

const isObject = (value: unknown): value is Record<string, unknown> => value !== null && typeof value === 'object' && !Array.isArray(value);

/** The device identity a restored settings value gets, as the settings save would store it. */
function withDeviceIdentity(value: ShopSettings, options: ImportOptions): ShopSettings {
  return {
    ...value,
    isCloudActive: value.isCloudActive ?? false,
    deviceId: options.keepDeviceId || value.deviceId || newDeviceUuid(),
    deviceName: options.keepDeviceName || value.deviceName || 'Device',
    hasCompletedFirstRun: true,
  };
}

/**
 * The document's settings rows with this device's identity already in the shop's row, so the
 * identity is written in the same change as the rest; null when there is no readable row.
 */
function settingsWithIdentity(records: object[], options: ImportOptions): object[] | null {
  const index = records.findIndex((row) => isObject(row) && row.id === SETTINGS_KEY && isObject(row.value));
  if (index < 0) return null;
  const row = records[index] as { value: ShopSettings };
  const updated = [...records];
  updated[index] = { ...row, value: withDeviceIdentity(row.value, options) };
  return updated;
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
  let identityWritten = false;
  const content = (Object.keys(payload) as StoreName[]).map((store): [StoreName, object[]] => {
    const records = recordsFor(store, payload[store]);
    if (store !== 'settings') return [store, records];
    const withIdentity = settingsWithIdentity(records, options);
    identityWritten = withIdentity !== null;
    return [store, withIdentity ?? records];
  });

  try {
    // Settings writes keep their one queue, so no settings save interleaves with the restore.
    await enqueueSettingsWrite(() => writeRestore(content));
  } catch (error) {
    console.error('[Backup] Import failed; the earlier data stay as they were:', error);
    throw error;
  }

  if (!identityWritten) await keepDeviceIdentity(options);
  if (options.queueMissingMedia) {
    try {
      await options.queueMissingMedia();
    } catch (error) {
      console.error('Failed to queue media after restore:', error);
    }
  }
  return warningKey ? { success: true, warningKey } : { success: true };
}
