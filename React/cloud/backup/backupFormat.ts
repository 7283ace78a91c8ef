// How the backup panel writes sizes and times.
import { translate } from '../../i18n/translate';

export function formatBackupSize(bytes: number | null | undefined, locale: string): string {
  if (!bytes) return translate('backup', 'backupSizeUnavailable', locale);
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / 1048576).toFixed(1)} MB`;
}

const dateLocale = (locale: string) => (locale === 'en' ? 'en-US' : 'id-ID');

/** Day two-digit, short month, year, hour and minute. */
export function formatBackupTime(timestamp: number, locale: string): string {
  return new Date(timestamp).toLocaleString(dateLocale(locale), { day: '2-digit', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit' });
}

/** Day two-digit, short month, hour and minute. */
export function formatNextRun(date: Date, locale: string): string {
  return date.toLocaleString(dateLocale(locale), { day: '2-digit', month: 'short', hour: '2-digit', minute: '2-digit' });
}
