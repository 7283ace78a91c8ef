// The backup tab's cloud part: this device's cloud backup, "Backup Now", the daily schedule and
// the online-catalogue links. A restore is asked for first, naming the backup's time.
import { ExternalLink, Loader2 } from 'lucide-react';
import { useEffect, useState } from 'react';
import { CATALOG_SITE_BASE } from '../../base/config';
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { PRIMARY_BUTTON_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import { pick } from '../cloudTexts';

/** Asks the settings screen to switch tabs. */
const OPEN_SETTINGS_TAB_EVENT = 'morvel-open-settings-tab';

const entryTime = (ms: number, locale: string) =>
  new Date(ms).toLocaleString(locale === 'en' ? 'en-GB' : 'id-ID', { day: '2-digit', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit' });

export function CloudBackupPanel() {
  const { state, locale, createBackup, syncCloud, refreshCloudBackups, restoreBackup, updateSettings } = usePOS();
  const [confirming, setConfirming] = useState(false);
  const [restoring, setRestoring] = useState(false);
  const t = (key: string) => translate('backup', key, locale);
  const s = (key: string) => translate('settings', key, locale);
  const settings = state.shopSettings;
  const connected = state.cloud.connected;

  useEffect(() => {
    if (connected && !settings.isDemoMode) void refreshCloudBackups();
  }, [connected, settings.isDemoMode, refreshCloudBackups]);

  if (settings.isDemoMode) {
    return (
      <section className="rounded-2xl border border-amber-200 bg-amber-50 p-4" data-testid="cloud-backup-demo">
        <h2 className="font-semibold">{t('cloudBackup')}</h2>
        <p className="text-sm font-medium">{t('cloudDemoUnavailable')}</p>
        <p className="text-xs text-amber-800">{t('cloudDemoUnavailableDesc')}</p>
      </section>
    );
  }

  if (!connected) {
    return (
      <section className="rounded-2xl border border-gray-200 bg-white p-4 dark:border-gray-700 dark:bg-gray-900" data-testid="cloud-backup-offline">
        <h2 className="font-semibold">{t('cloudBackup')}</h2>
        <p className="mb-3 text-sm text-gray-500">{t('cloudOptionalDesc')}</p>
        <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={() => window.dispatchEvent(new CustomEvent(OPEN_SETTINGS_TAB_EVENT, { detail: { tab: 'cloud' } }))}>
          {s('goToCloud')}
        </button>
      </section>
    );
  }

  const mine = state.cloudBackups.find((entry) => entry.id === settings.deviceId);
  const slug = settings.catalogSlug || 'your-store';
  const shopPage = `${CATALOG_SITE_BASE}/${slug}`;
  const busy = state.backupLoading;

  const backupNow = async () => {
    await createBackup();
    await syncCloud();
    await refreshCloudBackups();
  };

  return (
    <section className="flex flex-col gap-3 rounded-2xl border border-gray-200 bg-white p-4 dark:border-gray-700 dark:bg-gray-900" data-testid="cloud-backup-panel">
      <div>
        <h2 className="font-semibold">{t('cloudBackup')}</h2>
        <p className="text-xs text-gray-500">{t('cloudServerDesc')}</p>
      </div>
      {busy ? (
        <p className="flex items-center gap-2 text-sm text-purple-700">
          <Loader2 size={16} className="animate-spin" aria-hidden="true" />
          {t('cloudBackupInProgress')}
        </p>
      ) : (
        <>
          <p className="text-xs text-gray-500">{t('cloudPrivateHint')}</p>
          <div className="grid gap-2 sm:grid-cols-2">
            {[
              [shopPage, t('cloudCatalogStoreDesc')],
              [`${shopPage}/menu`, t('cloudCatalogMenuDesc')],
            ].map(([address, description]) => (
              <a key={address} href={address} target="_blank" rel="noreferrer" className="rounded-xl border border-purple-100 bg-purple-50 p-3 text-sm">
                <span className="flex items-center gap-1 font-semibold text-purple-800">
                  {t('cloudCatalogTitle')} <ExternalLink size={12} aria-hidden="true" />
                </span>
                <span className="block break-all text-xs text-purple-700">{address}</span>
                <span className="block text-xs text-gray-500">{description}</span>
              </a>
            ))}
          </div>
          <p className="text-xs text-gray-500">{s('backupAutoDesc')}</p>
          {mine ? (
            <div className="flex items-center justify-between rounded-xl border border-gray-200 p-3 text-sm" data-testid="cloud-backup-entry">
              <span>{entryTime(mine.created_at, locale)}</span>
              <button type="button" className={SECONDARY_BUTTON_CLASS} disabled={restoring} onClick={() => setConfirming(true)}>
                {restoring && <Loader2 size={14} className="animate-spin" aria-hidden="true" />}
                {s('restore')}
              </button>
            </div>
          ) : (
            <p className="text-sm text-gray-500">{s('backupEmpty')}</p>
          )}
          <button type="button" className={`${PRIMARY_BUTTON_CLASS} self-start`} onClick={() => void backupNow()}>
            {s('backupNow')}
          </button>
          <label className="flex items-center justify-between gap-3 text-sm">
            {s('autoBackupToggle')}
            <input
              type="checkbox"
              role="switch"
              checked={settings.autoBackupEnabled !== false}
              onChange={() => void updateSettings({ autoBackupEnabled: !(settings.autoBackupEnabled !== false) })}
            />
          </label>
          <label className="flex items-center justify-between gap-3 text-sm">
            {s('autoBackupTimeLabel')}
            <input type="time" className="rounded-lg border border-gray-200 px-2 py-1" value={settings.autoBackupTime ?? ''} onChange={(event) => void updateSettings({ autoBackupTime: event.target.value })} />
          </label>
        </>
      )}
      <ConfirmDialog
        show={confirming && mine !== undefined}
        title={s('restore')}
        message={pick(
          locale,
          `Data "${settings.name ?? ''}" di perangkat ini akan diganti dengan backup cloud tanggal ${mine ? entryTime(mine.created_at, locale) : ''}. Lanjutkan?`,
          `This device's data of "${settings.name ?? ''}" will be replaced by the cloud backup of ${mine ? entryTime(mine.created_at, locale) : ''}. Go on?`,
        )}
        confirmText={s('restore')}
        cancelText={translate('common', 'cancel', locale)}
        onCancel={() => setConfirming(false)}
        onConfirm={() => {
          setConfirming(false);
          if (!mine) return;
          setRestoring(true);
          // The page reloads only after a successful restore; a failure stays on screen.
          void restoreBackup(mine.id).finally(() => setRestoring(false));
        }}
      />
    </section>
  );
}
