// The local part of the backup tab: the local snapshot, backup files, the backup folder and the
// scheduled local backup. In demo mode every button is disabled.
import { HardDrive } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import type { LocalRestoreCandidate } from '../../core/backup/backupActions';
import { effectiveBackupTimes, nextBackupRun } from '../../core/backup/backupTimes';
import { usePOS } from '../../core/provider/usePOS';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import type { LocalBackupInfo } from '../../storage/backup/localBackup';
import { BackupFileCard } from './BackupFileCard';
import { BackupFolderCard } from './BackupFolderCard';
import { formatBackupSize, formatBackupTime, formatNextRun } from './backupFormat';
import { BackupScheduleCard } from './BackupScheduleCard';
import { RestoreConfirmDialog } from './RestoreConfirmDialog';

export function LocalBackupPanel({ locale }: { locale: string }) {
  const pos = usePOS();
  const settings = pos.state.shopSettings;
  const demo = settings.isDemoMode === true;
  const t = (key: string) => translate('backup', key, locale);
  const [info, setInfo] = useState<LocalBackupInfo | null>(null);
  const [busy, setBusy] = useState(false);
  const [candidate, setCandidate] = useState<LocalRestoreCandidate | null>(null);

  const { getLocalBackupInfo, saveLocalBackup, prepareLocalRestore, restoreLocalBackup, updateSettings } = pos;
  const reloadInfo = useCallback(() => {
    getLocalBackupInfo()
      .then(setInfo)
      .catch(() => setInfo(null));
  }, [getLocalBackupInfo]);
  const stamps = JSON.stringify(settings.localAutoBackupLastRunByTime ?? {});
  useEffect(reloadInfo, [reloadInfo, stamps]);

  const backUpNow = async () => {
    setBusy(true);
    try {
      await saveLocalBackup();
    } finally {
      setBusy(false);
      reloadInfo();
    }
  };
  const askRestore = async () => {
    setBusy(true);
    try {
      const named = await prepareLocalRestore();
      if (!named) raiseToast(t('noLocalBackup'), 'info');
      setCandidate(named);
    } finally {
      setBusy(false);
    }
  };
  const restore = async () => {
    const named = candidate;
    setCandidate(null);
    if (!named) return;
    setBusy(true);
    const result = await restoreLocalBackup(named);
    // After a success the provider reloads the page; otherwise the panel is usable again.
    if (!result.success) setBusy(false);
  };

  const exists = info?.exists === true;
  const next = settings.localAutoBackupEnabled === true ? nextBackupRun(effectiveBackupTimes(settings.localAutoBackupTimes), new Date()) : null;

  return (
    <div className="flex flex-col gap-4" data-testid="local-backup-panel">
      <header className="flex items-center gap-3">
        <HardDrive size={20} aria-hidden="true" className="text-purple-600" />
        <div>
          <h2 className="font-semibold text-gray-900 dark:text-gray-100">{t('localBackup')}</h2>
          <p className="text-xs text-gray-500">{t('localBackupSubtitle')}</p>
        </div>
      </header>
      {demo && (
        <p role="alert" className="rounded-xl border border-amber-300 bg-amber-50 p-3 text-sm text-amber-800">
          {t('demoDisabledWarning')}
        </p>
      )}
      <section className="rounded-2xl border border-gray-200 p-4 dark:border-gray-700" data-testid="local-snapshot">
        <p className="text-xs text-gray-500">{t('localBackupDeviceDesc')}</p>
        <p className="mt-2 text-sm text-gray-800 dark:text-gray-100" data-testid="local-snapshot-status">
          {info?.exists ? `${t('lastLocalBackup')}: ${formatBackupTime(info.timestamp, locale)} • ${formatBackupSize(info.size, locale)}` : t('noLocalBackup')}
        </p>
        <p className="text-xs text-gray-500">
          {t('localBackupStoredLocally')}: {t('localBackupKeptSnapshots')} • {t('localBackupNext')}:{' '}
          {settings.localAutoBackupEnabled === true ? (next ? formatNextRun(next, locale) : t('localBackupNotScheduled')) : t('localBackupDisabled')}
        </p>
        <div className="mt-3 flex flex-wrap gap-2">
          <button type="button" disabled={demo || busy} onClick={() => void backUpNow()} className="rounded-xl bg-purple-600 px-3 py-2 text-sm font-medium text-white disabled:opacity-50">
            {t('createLocalBackup')}
          </button>
          <button type="button" disabled={demo || busy || !exists} onClick={() => void askRestore()} className="rounded-xl border border-gray-200 px-3 py-2 text-sm disabled:opacity-50 dark:border-gray-600">
            {t('restoreLocalBackup')}
          </button>
        </div>
      </section>
      <BackupFileCard pos={pos} locale={locale} disabled={demo} />
      <BackupFolderCard settings={settings} locale={locale} disabled={demo} />
      <BackupScheduleCard settings={settings} locale={locale} disabled={demo} save={updateSettings} />
      <RestoreConfirmDialog
        backup={candidate}
        title={t('restoreLocalBackup')}
        question={t('localBackupRestoreConfirm')}
        locale={locale}
        onConfirm={() => void restore()}
        onCancel={() => setCandidate(null)}
      />
    </div>
  );
}
