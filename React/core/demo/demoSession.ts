// When a demo may start and how it ends. A device with sales or products of its own gets the
// demo only after a confirmation, and only once a local backup of its data is stored; the
// demo's settings remember that backup, and ending the demo brings it back. A demo started on
// an empty device ends in a wipe back to a first start.
import { getAll } from '../../storage/genericOps';
import { importFullBackup } from '../../storage/backup/importBackup';
import { readLocalBackup, saveLocalBackup } from '../../storage/backup/localBackup';
import { clearAllStores, clearResetRuntimeState, resetSettingsToDefault } from '../../storage/resetOps';
import { getSettings } from '../../storage/settingsOps';
import { DEMO_SESSION_KEY, setupDemoData } from './setupDemoData';

/** Whether this device holds a shop of its own (sales or products) that a demo would replace. */
export async function deviceHasOwnData(): Promise<boolean> {
  const settings = await getSettings();
  if (settings?.isDemoMode === true) return false;
  for (const store of ['transactions', 'baseProducts', 'products'] as const) {
    if ((await getAll(store)).length > 0) return true;
  }
  return false;
}

export type DemoStart = { started: true } | { started: false; reason: 'needsConfirmation' | 'backupFailed'; message?: string };

export interface StartDemoOptions {
  deviceId: string;
  locale?: string;
  /** The owner confirmed that the demo may replace the shop's data once it is backed up. */
  confirmed?: boolean;
}

export async function startDemoSession({ deviceId, locale = 'id', confirmed = false }: StartDemoOptions): Promise<DemoStart> {
  if (!(await deviceHasOwnData())) {
    await setupDemoData(deviceId, locale);
    return { started: true };
  }
  if (!confirmed) return { started: false, reason: 'needsConfirmation' };
  const backup = await saveLocalBackup();
  if (!backup.success) return { started: false, reason: 'backupFailed', message: backup.message };
  await setupDemoData(deviceId, locale, { returnBackupAt: backup.timestamp });
  return { started: true };
}

export type DemoEnd = 'none' | 'restored' | 'wiped';

const DEMO_RUNTIME_KEYS = ['morvel_cart_snapshot', 'morvel_last_session_user_id'];

function forgetDemoSession(restored: boolean): void {
  try {
    window.sessionStorage.removeItem(DEMO_SESSION_KEY);
    // The demo's cart and session user must not reach the shop's own data.
    if (restored) for (const key of DEMO_RUNTIME_KEYS) window.localStorage.removeItem(key);
  } catch (error) {
    console.warn('[Demo] Failed to clear the demo session keys:', error);
  }
}

async function wipeToFirstStart(): Promise<void> {
  await clearAllStores();
  await clearResetRuntimeState();
  await resetSettingsToDefault();
}

/** Ends a demo found in the settings: the shop's own backup comes back when it has one, else a first start. */
export async function endDemoSession(): Promise<DemoEnd> {
  const settings = await getSettings();
  if (settings?.isDemoMode !== true) return 'none';
  const returnAt = settings.demoReturnBackupAt;
  if (typeof returnAt === 'number') {
    const record = await readLocalBackup().catch(() => null);
    if (record?.timestamp === returnAt) {
      try {
        // The device keeps its id; its name comes back from the shop's own settings.
        await importFullBackup(record.data, { keepDeviceId: settings.deviceId });
        forgetDemoSession(true);
        console.log('[Demo] Shop data restored from the backup made before the demo');
        return 'restored';
      } catch (error) {
        console.warn('[Demo] The backup made before the demo could not be restored; it stays in the Backup tab:', error);
      }
    }
  }
  await wipeToFirstStart();
  forgetDemoSession(false);
  return 'wiped';
}

/** "Exit Demo": ends the demo now and reloads into the shop (or a first start). */
export async function leaveDemo(reload: () => void = () => window.location.reload()): Promise<DemoEnd> {
  const outcome = await endDemoSession();
  reload();
  return outcome;
}
