// The clone offer after a sign-in: the other devices' backups that this device may copy. The
// check fills it; the chooser dialog shows it while it holds entries.
export interface CloneBackupEntry {
  device_id: string;
  device_name: string;
  is_this_device: boolean;
  last_backup_at: string;
}

type Listener = (entries: readonly CloneBackupEntry[]) => void;

let offered: readonly CloneBackupEntry[] = [];
const listeners = new Set<Listener>();

export function offerClones(entries: readonly CloneBackupEntry[]): void {
  offered = entries;
  listeners.forEach((listener) => listener(offered));
}

export const clearCloneOffer = () => offerClones([]);

export const currentCloneOffer = (): readonly CloneBackupEntry[] => offered;

export function subscribeCloneOffer(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
