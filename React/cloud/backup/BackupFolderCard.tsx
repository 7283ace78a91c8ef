// The backup folder: where it is, choosing or changing it, forgetting it. A web view without
// the folder picker says so and offers nothing to choose.
import { FolderOpen } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import { buildBackupFileName } from '../../storage/backup/backupFileNames';
import type { ShopSettings } from '../../storage/types';
import { type BackupDestinationInfo, clearBackupDestination, getBackupDestinationInfo, pickBackupDestination } from './backupDestination';

const isCancel = (error: unknown) => error instanceof DOMException && error.name === 'AbortError';

export function BackupFolderCard({ settings, locale, disabled }: { settings: ShopSettings; locale: string; disabled: boolean }) {
  const t = (key: string) => translate('backup', key, locale);
  const [info, setInfo] = useState<BackupDestinationInfo | null>(null);
  const reload = useCallback(() => {
    getBackupDestinationInfo()
      .then(setInfo)
      .catch((error: unknown) => {
        console.warn('[Backup] Backup folder unreadable:', error);
        setInfo({ configured: false, label: null, writable: false, mode: 'web' });
      });
  }, []);
  useEffect(reload, [reload]);

  const unsupported = info?.mode === 'unsupported';
  const pick = async () => {
    try {
      const picked = await pickBackupDestination();
      setInfo(picked);
      if (picked.configured) raiseToast(t('backupDestinationSaved'), 'success');
    } catch (error) {
      if (isCancel(error)) return;
      raiseToast(error instanceof Error && error.message ? error.message : t('backupDestinationWriteFailed'), 'error');
    }
  };
  const forget = async () => {
    await clearBackupDestination();
    reload();
    raiseToast(t('backupDestinationCleared'), 'info');
  };

  const status = !info ? '' : info.configured ? `${t('backupDestinationReady')}: ${info.label ?? ''}` : unsupported ? t('backupDestinationUnavailable') : t('backupDestinationUnset');
  return (
    <section className="rounded-2xl border border-gray-200 p-4 dark:border-gray-700" data-testid="backup-folder">
      <h3 className="flex items-center gap-2 font-semibold text-gray-900 dark:text-gray-100">
        <FolderOpen size={18} aria-hidden="true" />
        {t('backupDestination')}
      </h3>
      <p className="text-xs text-gray-500">{t('backupDestinationDesc')}</p>
      <p className="mt-2 text-sm text-gray-800 dark:text-gray-100" data-testid="backup-folder-status">
        {status}
      </p>
      {info?.configured && (
        <p className="text-xs text-gray-500">
          {t('backupDestinationLatestFile')}: {buildBackupFileName(settings.name, settings.deviceId, settings.deviceName)}
        </p>
      )}
      <div className="mt-3 flex flex-wrap gap-2">
        <button
          type="button"
          disabled={disabled || unsupported || !info}
          onClick={() => void pick()}
          className="rounded-xl bg-purple-600 px-3 py-2 text-sm font-medium text-white disabled:opacity-50"
        >
          {info?.configured ? t('changeBackupLocation') : t('chooseBackupLocation')}
        </button>
        {info?.configured && (
          <button type="button" disabled={disabled} onClick={() => void forget()} className="rounded-xl border border-gray-200 px-3 py-2 text-sm disabled:opacity-50 dark:border-gray-600">
            {t('clearBackupLocation')}
          </button>
        )}
      </div>
    </section>
  );
}
