// The question before any restore: it names the shop and the time of the backup that will
// replace the current data.
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { translate } from '../../i18n/translate';
import { formatBackupTime } from './backupFormat';

export interface NamedBackup {
  shopName: string | null;
  timestamp: number | null;
}

export interface RestoreConfirmDialogProps {
  backup: NamedBackup | null;
  title: string;
  question: string;
  locale: string;
  onConfirm: () => void;
  onCancel: () => void;
}

export function RestoreConfirmDialog({ backup, title, question, locale, onConfirm, onCancel }: RestoreConfirmDialogProps) {
  const t = (key: string) => translate('backup', key, locale);
  return (
    <ConfirmDialog
      show={backup !== null}
      title={title}
      message={
        <>
          <p>{question}</p>
          <p className="mt-3 rounded-xl bg-gray-50 p-3 text-left text-gray-800 dark:bg-gray-800 dark:text-gray-100" data-testid="restore-named-backup">
            <strong className="block">{backup?.shopName ?? translate('settings', 'store', locale)}</strong>
            <span className="text-xs">{backup?.timestamp ? formatBackupTime(backup.timestamp, locale) : '–'}</span>
          </p>
        </>
      }
      confirmText={t('restore')}
      cancelText={translate('common', 'cancel', locale)}
      onConfirm={onConfirm}
      onCancel={onCancel}
    />
  );
}
