// The names of backup files: the file the owner saves, and each device's file in the backup folder.

/** Trimmed, lower-cased, every run outside a–z and 0–9 one "-", no "-" at either end. */
export function slugify(text: string | null | undefined): string {
  return String(text ?? '')
    .trim()
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '');
}

const two = (n: number) => String(n).padStart(2, '0');

/** shop slug ("store" when empty), the local date and time: kopi-kita-20240305-0907.morvel */
export function buildBackupExportFileName(shopName: string | null | undefined, now: Date = new Date()): string {
  const shop = slugify(shopName) || 'store';
  const date = `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}`;
  const time = `${two(now.getHours())}${two(now.getMinutes())}`;
  return `${shop}-${date}-${time}.morvel`;
}

export const DEVICE_SLUG_LENGTH = 24;

/** The folder file of one device: shop slug, device slug (its name, else its id) and "-backup-latest.morvel". */
export function buildBackupFileName(shopName: string | null | undefined, deviceId: string | null | undefined, deviceName?: string | null): string {
  const shop = slugify(shopName) || 'morvel-pos';
  const device = (slugify(deviceName || deviceId) || 'device').slice(0, DEVICE_SLUG_LENGTH);
  return `${shop}-${device}-backup-latest.morvel`;
}

export const BACKUP_EXPORT_FILE_TYPE = 'application/json;charset=utf-8;';
export const BACKUP_FOLDER_FILE_TYPE = 'application/json';
/** What the file chooser offers; the content decides, not the name. */
export const BACKUP_FILE_ACCEPT = '.morvel,.json,application/json';
