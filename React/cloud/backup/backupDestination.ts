// The backup folder: a folder chosen once through the page's folder picker (File System
// Access), remembered in its own small database, in which each device keeps its latest backup
// file. A web view without the picker (WebKitGTK among them) has no backup folder.

import { forgetFolderHandle, loadFolderHandle, saveFolderHandle } from './folderHandleStore';

export const PICKER_ID = 'brenlowe-morvel-backup-folder';

export const UNSUPPORTED_ERROR = 'Folder picker is not supported on this platform';
export const NOT_CONFIGURED_ERROR = 'Backup destination is not configured';
export const NOT_GRANTED_ERROR = 'Folder access was not granted';

export interface BackupDestinationInfo {
  configured: boolean;
  label: string | null;
  writable: boolean;
  mode: 'web' | 'unsupported';
}

type PermissionAnswer = 'granted' | 'denied' | 'prompt';

/** The parts of the File System Access interface the folder needs. */
export interface FolderHandle {
  name: string;
  queryPermission?(descriptor: { mode: 'readwrite' }): Promise<PermissionAnswer>;
  requestPermission?(descriptor: { mode: 'readwrite' }): Promise<PermissionAnswer>;
  getFileHandle(name: string, options?: { create?: boolean }): Promise<{
    getFile(): Promise<{ text(): Promise<string> }>;
    createWritable(): Promise<{ write(data: Blob | string): Promise<void>; close(): Promise<void> }>;
  }>;
}

type PickerWindow = { showDirectoryPicker?: (options: { id: string; mode: 'readwrite' }) => Promise<FolderHandle> };

const UNSUPPORTED: BackupDestinationInfo = { configured: false, label: null, writable: false, mode: 'unsupported' };

export function folderPickerSupported(): boolean {
  return typeof window !== 'undefined' && typeof (window as unknown as PickerWindow).showDirectoryPicker === 'function';
}

/** Usable when read-write is granted; otherwise asked for once. */
async function permitted(handle: FolderHandle): Promise<boolean> {
  if ((await handle.queryPermission?.({ mode: 'readwrite' })) === 'granted') return true;
  return (await handle.requestPermission?.({ mode: 'readwrite' })) === 'granted';
}

export async function getBackupDestinationInfo(): Promise<BackupDestinationInfo> {
  if (!folderPickerSupported()) return UNSUPPORTED;
  const handle = await loadFolderHandle<FolderHandle>();
  if (!handle) return { configured: false, label: null, writable: false, mode: 'web' };
  const permission = await handle.queryPermission?.({ mode: 'readwrite' });
  return { configured: true, label: handle.name, writable: permission !== 'denied', mode: 'web' };
}

/** Opens the folder picker and keeps the chosen folder; a cancelled picker rejects. */
export async function pickBackupDestination(): Promise<BackupDestinationInfo> {
  const picker = (window as unknown as PickerWindow).showDirectoryPicker;
  if (!folderPickerSupported() || !picker) return UNSUPPORTED;
  const handle = await picker.call(window, { id: PICKER_ID, mode: 'readwrite' });
  if (!(await permitted(handle))) throw new Error(NOT_GRANTED_ERROR);
  await saveFolderHandle(handle);
  return { configured: true, label: handle.name, writable: true, mode: 'web' };
}

export async function clearBackupDestination(): Promise<void> {
  await forgetFolderHandle();
}

export async function saveBackupToDestination(fileName: string, type: string, content: string): Promise<void> {
  if (!folderPickerSupported()) throw new Error(UNSUPPORTED_ERROR);
  const handle = await loadFolderHandle<FolderHandle>();
  if (!handle) throw new Error(NOT_CONFIGURED_ERROR);
  if (!(await permitted(handle))) throw new Error(NOT_GRANTED_ERROR);
  const file = await handle.getFileHandle(fileName, { create: true });
  const writable = await file.createWritable();
  await writable.write(new Blob([content], { type }));
  await writable.close();
}

/** The file's text, or null when no folder is kept or the file is not there. */
export async function readBackupFromDestination(fileName: string): Promise<string | null> {
  if (!folderPickerSupported()) throw new Error(UNSUPPORTED_ERROR);
  const handle = await loadFolderHandle<FolderHandle>();
  if (!handle) return null;
  if (!(await permitted(handle))) throw new Error(NOT_GRANTED_ERROR);
  let file;
  try {
    file = await handle.getFileHandle(fileName);
  } catch {
    return null;
  }
  return (await file.getFile()).text();
}
