// The backup folder over a fake File System Access folder: the permission rules, writing and
// reading this device's file, and the mirror after a backup. (The page database that keeps
// the handle is replaced by memory: a test database cannot keep a live handle.)
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const kept: { handle?: unknown } = {};
vi.mock('./folderHandleStore', () => ({
  loadFolderHandle: async () => kept.handle,
  saveFolderHandle: async (handle: unknown) => void (kept.handle = handle),
  forgetFolderHandle: async () => void delete kept.handle,
}));
vi.mock('../../storage/backup/fullSnapshot', () => ({ exportFullBackup: async () => '{"app":"MORVEL POS","payload":{}}' }));

type Answer = 'granted' | 'denied' | 'prompt';

function fakeFolder(name: string, query: Answer, request: Answer) {
  const files = new Map<string, string>();
  const folder = {
    name,
    files,
    queryPermission: vi.fn(async () => query),
    requestPermission: vi.fn(async () => request),
    async getFileHandle(file: string, options?: { create?: boolean }) {
      if (!files.has(file) && !options?.create) throw new DOMException('missing', 'NotFoundError');
      return {
        getFile: async () => ({ text: async () => files.get(file) ?? '' }),
        createWritable: async () => {
          let written = '';
          return {
            write: async (data: Blob | string) => void (written += typeof data === 'string' ? data : await data.text()),
            close: async () => void files.set(file, written),
          };
        },
      };
    },
  };
  return folder;
}

type PickerWindow = { showDirectoryPicker?: unknown };

describe('the backup folder', () => {
  let destination: typeof import('./backupDestination');
  let mirror: typeof import('./backupMirror');

  beforeEach(async () => {
    delete kept.handle;
    [destination, mirror] = await Promise.all([import('./backupDestination'), import('./backupMirror')]);
  });

  afterEach(() => {
    delete (window as PickerWindow).showDirectoryPicker;
  });

  it('without the folder picker (WebKitGTK) is unsupported, and the mirror and the restore pass it by', async () => {
    expect(await destination.getBackupDestinationInfo()).toEqual({ configured: false, label: null, writable: false, mode: 'unsupported' });
    expect(await destination.pickBackupDestination()).toMatchObject({ mode: 'unsupported' });
    await expect(destination.saveBackupToDestination('a', 'application/json', '{}')).rejects.toThrow('Folder picker is not supported on this platform');
    expect(await mirror.mirrorBackupToDestination({ name: 'Kopi' })).toBe(false);
    expect(await mirror.readDeviceBackupFile({ name: 'Kopi' })).toBeNull();
  });

  it('keeps the chosen folder, writes this device\'s file into it and reads it back', async () => {
    const folder = fakeFolder('Backups', 'granted', 'granted');
    const picker = vi.fn(async () => folder);
    (window as PickerWindow).showDirectoryPicker = picker;
    expect(await destination.getBackupDestinationInfo()).toEqual({ configured: false, label: null, writable: false, mode: 'web' });
    expect(await destination.pickBackupDestination()).toEqual({ configured: true, label: 'Backups', writable: true, mode: 'web' });
    expect(picker).toHaveBeenCalledWith({ id: 'brenlowe-morvel-backup-folder', mode: 'readwrite' });

    const settings = { name: 'Kopi Kita', deviceId: 'WIN-1', deviceName: 'Kasir Depan' };
    expect(await mirror.mirrorBackupToDestination(settings)).toBe(true);
    expect([...folder.files.keys()]).toEqual(['kopi-kita-kasir-depan-backup-latest.morvel']);
    expect(await mirror.readDeviceBackupFile(settings)).toBe('{"app":"MORVEL POS","payload":{}}');
    expect(await mirror.readDeviceBackupFile({ ...settings, deviceName: 'Kasir Belakang' })).toBeNull();

    await destination.clearBackupDestination();
    expect(await mirror.mirrorBackupToDestination(settings)).toBe(false);
  });

  it.each([
    ['granted at once', 'granted', 'denied', true],
    ['granted when asked', 'prompt', 'granted', true],
    ['refused when asked', 'prompt', 'denied', false],
    ['denied outright', 'denied', 'denied', false],
  ] as const)('a kept folder whose permission is %s', async (_name, query, request, usable) => {
    const folder = fakeFolder('Backups', query, request);
    (window as PickerWindow).showDirectoryPicker = async () => folder;
    kept.handle = folder;
    const writing = destination.saveBackupToDestination('f.morvel', 'application/json', 'x');
    if (usable) {
      await writing;
      expect(folder.files.get('f.morvel')).toBe('x');
    } else {
      await expect(writing).rejects.toThrow('Folder access was not granted');
    }
    // Only a permission answered "denied" marks the folder unwritable; "prompt" may still be granted.
    expect((await destination.getBackupDestinationInfo()).writable).toBe((query as Answer) !== 'denied');
  });

  it('a picker whose folder is not granted keeps nothing; a cancelled picker rejects', async () => {
    (window as PickerWindow).showDirectoryPicker = async () => fakeFolder('Nope', 'prompt', 'denied');
    await expect(destination.pickBackupDestination()).rejects.toThrow('Folder access was not granted');
    expect(kept.handle).toBeUndefined();
    (window as PickerWindow).showDirectoryPicker = async () => Promise.reject(new DOMException('cancelled', 'AbortError'));
    await expect(destination.pickBackupDestination()).rejects.toMatchObject({ name: 'AbortError' });
  });
});
