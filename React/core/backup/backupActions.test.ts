// The provider's backup entries over the real storage (IndexedDB alone): the demo refusals, a
// local restore that restores what it named, reports a failure and reloads only after success.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshRecords, quietStorageLogs, type RecordModules } from '../../test/recordModules';
import { fillEveryStore } from '../../test/shopFixture';
import { TOAST_EVENT } from '../toast/toastEvent';
import type { ShopSettings } from '../../storage/types';
import type { BackupFolderServices } from './backupContext';

interface Setup {
  r: RecordModules;
  actions: import('./backupActions').BackupEntries;
  settings: ShopSettings;
  logActivity: ReturnType<typeof vi.fn>;
  scheduleReload: ReturnType<typeof vi.fn>;
  toasts: { message: string; type?: string }[];
  folderText: { value: string | null };
  folder: BackupFolderServices;
}

async function setUp(settings: ShopSettings, withFolder = false): Promise<Setup> {
  quietStorageLogs();
  const r = await freshRecords('indexeddb');
  const [{ createBackupActions }, { defaultBackupStore }] = await Promise.all([import('./backupActions'), import('./defaultBackupStore')]);
  const folderText = { value: null as string | null };
  const folder: BackupFolderServices = {
    mirrorBackupToDestination: vi.fn(async () => true),
    readBackupFromDestination: vi.fn(async () => folderText.value),
  };
  const toasts: Setup['toasts'] = [];
  window.addEventListener(TOAST_EVENT, (event) => toasts.push((event as CustomEvent).detail));
  const logActivity = vi.fn(async () => undefined);
  const scheduleReload = vi.fn();
  const actions = createBackupActions({ store: defaultBackupStore, folder: withFolder ? folder : undefined, getSettings: () => settings, logActivity, scheduleReload });
  return { r, actions, settings, logActivity, scheduleReload, toasts, folderText, folder };
}

describe('the provider backup entries', () => {
  afterEach(() => vi.restoreAllMocks());

  describe('in demo mode', () => {
    let s: Setup;
    beforeEach(async () => {
      s = await setUp({ isDemoMode: true, locale: 'en' });
    });

    it('refuse the local backup, the local restore and a backup file, with the warning', async () => {
      expect(await s.actions.saveLocalBackup()).toEqual({ success: false, timestamp: 0, message: 'Feature disabled in Demo Mode' });
      expect(await s.actions.restoreLocalBackup()).toEqual({ success: false, warningKey: 'importFailed' });
      await expect(s.actions.importBackup('{}')).rejects.toThrow('Feature disabled in Demo Mode');
      expect(s.toasts.map((toast) => toast.message)).toEqual(Array(3).fill('This feature is disabled to maintain data integrity during Demo Mode.'));
      expect(await s.r.idb.idbGetAll('local_backup')).toEqual([]);
    });
  });

  describe('outside demo mode', () => {
    let s: Setup;
    beforeEach(async () => {
      s = await setUp({ locale: 'en', deviceId: 'WIN-a', deviceName: 'Till a' }, true);
      await fillEveryStore(s.r, 'a');
    });

    it('a manual backup mirrors to the folder, says so and logs it', async () => {
      const result = await s.actions.saveLocalBackup();
      expect(result.success).toBe(true);
      expect(s.toasts).toEqual([{ message: 'Local backup created successfully', type: 'success' }]);
      expect(s.logActivity).toHaveBeenCalledWith('Local Backup Created', 'Manual local backup created successfully');
    });

    it('a local record the page database refuses says so, logs why and mirrors nothing', async () => {
      const refused = 'The serialized keys and/or value are too large';
      const put = IDBObjectStore.prototype.put;
      vi.spyOn(IDBObjectStore.prototype, 'put').mockImplementation(function (this: IDBObjectStore, ...args: Parameters<IDBObjectStore['put']>) {
        if (this.name === 'local_backup') throw new Error(refused);
        return put.apply(this, args);
      });
      const result = await s.actions.saveLocalBackup();
      expect(result).toEqual({ success: false, timestamp: 0, message: refused });
      expect(s.toasts).toEqual([{ message: 'Failed to create backup', type: 'error' }]);
      expect(s.logActivity).toHaveBeenCalledWith('Local Backup Failed', `Failed to create local backup: ${refused}`);
      expect(s.folder.mirrorBackupToDestination).not.toHaveBeenCalled();
      expect(await s.actions.getLocalBackupInfo()).toEqual({ exists: false });
    });

    it('names the local record when the folder has no file for this device, and restores it', async () => {
      await s.actions.saveLocalBackup();
      const info = await s.actions.getLocalBackupInfo();
      await fillEveryStore(s.r, 'b');
      const candidate = await s.actions.prepareLocalRestore();
      expect(candidate).toMatchObject({ source: 'local', shopName: 'Kopi a', timestamp: info && info.exists ? info.timestamp : -1 });

      expect(await s.actions.restoreLocalBackup(candidate)).toEqual({ success: true });
      expect((await s.r.catalogue.getCategories()).map((category) => category.id)).toEqual(['C-a']);
      expect(s.logActivity).toHaveBeenCalledWith('Local Backup Restored', 'Data restored from local backup');
      expect(s.scheduleReload).toHaveBeenCalledWith(1500);
    });

    it('names and restores the folder file when it holds a document', async () => {
      const other = JSON.stringify({ app: 'MORVEL POS', type: 'full-snapshot', dbVersion: 12, exportedAt: 1_700_000_000_000, payload: { settings: [{ id: 'shopSettings', value: { name: 'Dari Folder' } }], categories: [{ id: 'C-f', name: 'F' }] } });
      s.folderText.value = other;
      const candidate = await s.actions.prepareLocalRestore();
      expect(candidate).toMatchObject({ source: 'folder', shopName: 'Dari Folder', timestamp: 1_700_000_000_000 });
      // The file changes after the owner was asked: what was named is still what is restored.
      s.folderText.value = 'garbage';
      expect(await s.actions.restoreLocalBackup(candidate)).toEqual({ success: true });
      expect(await s.r.settings.getSettings()).toMatchObject({ name: 'Dari Folder', deviceId: 'WIN-a', deviceName: 'Till a' });
      expect(s.logActivity).toHaveBeenCalledWith('Local Backup Restored', 'Data restored from managed backup file');
    });

    it('an unreadable folder file falls back to the local record; nothing at all names nothing', async () => {
      s.folderText.value = '{"app":"OTHER"}';
      expect(await s.actions.prepareLocalRestore()).toBeNull();
      await s.actions.saveLocalBackup();
      expect(await s.actions.prepareLocalRestore()).toMatchObject({ source: 'local', shopName: 'Kopi a' });
    });

    it('a restore that fails says so, leaves the data and does not reload', async () => {
      const before = await s.r.generic.getAll('transactions');
      expect(await s.actions.restoreLocalBackup(null)).toEqual({ success: false, warningKey: 'invalidFormat' });
      expect(s.toasts.at(-1)).toEqual({ message: 'Failed to import backup data', type: 'error' });
      expect(s.scheduleReload).not.toHaveBeenCalled();
      expect(await s.r.generic.getAll('transactions')).toEqual(before);
    });

    it('a backup file is imported with this device kept, and a refused one is logged and thrown', async () => {
      const text = await s.actions.exportBackup();
      expect(s.logActivity).toHaveBeenCalledWith('Backup Created', 'Local backup created successfully');
      s.settings.deviceId = 'WIN-HERE';
      expect(await s.actions.importBackup(text)).toEqual({ success: true });
      expect((await s.r.settings.getSettings())?.deviceId).toBe('WIN-HERE');
      expect(s.logActivity).toHaveBeenCalledWith('Backup Restored', 'Backup restored successfully');
      await expect(s.actions.importBackup('{"app":"MORVEL POS","payload":"abc"}')).rejects.toThrow('emptyPayload');
      expect(s.logActivity).toHaveBeenCalledWith('Backup Failed', 'Failed to restore backup: emptyPayload');
    });
  });
});
