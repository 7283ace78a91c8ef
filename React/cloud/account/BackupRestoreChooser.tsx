// The clone offer after a sign-in: start fresh, or copy another device's cloud backup into this
// one. Copying replaces this device's data, so it is asked for first and a local backup of this
// device is saved before anything is replaced.
import { Loader2, Smartphone } from 'lucide-react';
import { useMemo, useState } from 'react';
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { MODAL_CARD_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import type { DialogPayloads, DialogSlotProps } from '../../core/appShell/dialogTypes';
import { usePOS } from '../../core/provider/usePOS';
import { raiseToast } from '../../core/toast/toastEvent';
import { pick } from '../cloudTexts';
import { cloneEntryViews, type CloneEntryView } from './cloneEntryView';

const backupDate = (value: string | null, locale: string) => {
  if (value === null) return '-';
  const time = new Date(value);
  return Number.isNaN(time.getTime()) ? value : time.toLocaleDateString(locale === 'en' ? 'en-GB' : 'id-ID', { day: 'numeric', month: 'short', year: 'numeric' });
};

export function BackupRestoreChooser({ payload, onClose }: DialogSlotProps<DialogPayloads['cloneChooser']>) {
  const { locale, restoreBackup, saveLocalBackup } = usePOS();
  const entries = useMemo(() => cloneEntryViews(Array.isArray(payload.backups) ? payload.backups : []), [payload.backups]);
  const [asking, setAsking] = useState<CloneEntryView | null>(null);
  const [running, setRunning] = useState<string | null>(null);
  if (entries.length === 0) return null;

  const clone = async (entry: CloneEntryView) => {
    setAsking(null);
    setRunning(entry.deviceId);
    try {
      const saved = await saveLocalBackup();
      if (!saved.success) {
        raiseToast(pick(locale, 'Backup lokal gagal; data tidak diganti.', 'The local backup failed; nothing was replaced.'), 'error');
        return;
      }
      await restoreBackup(entry.deviceId);
      onClose();
    } finally {
      setRunning(null);
    }
  };

  return (
    <div className="fixed inset-0 z-[160] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={pick(locale, 'Backup Tersedia', 'Backup Available')} className={`${MODAL_CARD_CLASS} max-w-md p-6`}>
        <h2 className={MODAL_TITLE_CLASS}>{pick(locale, 'Backup Tersedia', 'Backup Available')}</h2>
        <p className="mb-4 text-sm text-gray-600">{pick(locale, 'Kami menemukan data lama dari perangkat lain.', 'We found existing data from other devices.')}</p>
        <button type="button" disabled={running !== null} className={`${MODAL_SECONDARY_BUTTON_CLASS} mb-3 w-full flex-col items-start`} onClick={onClose}>
          <span className="font-semibold">{pick(locale, 'Mulai sebagai Perangkat Baru', 'Setup as New Device')}</span>
          <span className="text-xs text-gray-500">{pick(locale, 'Mulai dari nol tanpa data lama.', 'Start fresh without importing data.')}</span>
        </button>
        <div className="mb-3 text-center text-xs font-semibold text-gray-400">{pick(locale, 'ATAU KLON DARI', 'OR CLONE FROM')}</div>
        <ul className="mb-4 flex flex-col gap-2">
          {entries.map((entry) => (
            <li key={entry.deviceId}>
              <button
                type="button"
                disabled={running !== null}
                className="flex w-full items-center gap-3 rounded-xl border border-gray-200 p-3 text-left hover:bg-gray-50 disabled:opacity-60"
                onClick={() => setAsking(entry)}
              >
                {running === entry.deviceId ? <Loader2 className="animate-spin" aria-hidden="true" /> : <Smartphone aria-hidden="true" />}
                <span className="flex-1">
                  <span className="font-medium">{entry.name}</span>
                  {entry.isThisDevice && <span className="ml-2 rounded bg-purple-100 px-1.5 text-xs text-purple-700">{pick(locale, 'Ini', 'This')}</span>}
                  <span className="block text-xs text-gray-500">
                    {pick(locale, 'Backup terakhir: ', 'Last backup: ')}
                    {backupDate(entry.lastBackupAt, locale)}
                  </span>
                </span>
              </button>
            </li>
          ))}
        </ul>
        <p className="text-xs text-gray-500">{pick(locale, 'Clone hanya menyalin data. Perangkat tetap akan memiliki identitas sendiri.', 'Clone only copies data. Device will still maintain its own identity.')}</p>
      </div>
      <ConfirmDialog
        show={asking !== null}
        title={pick(locale, 'Ganti data perangkat ini?', 'Replace this device’s data?')}
        message={pick(
          locale,
          `Data perangkat ini akan diganti dengan backup "${asking?.name ?? ''}". Backup lokal perangkat ini disimpan dulu.`,
          `This device’s data will be replaced by the backup of "${asking?.name ?? ''}". A local backup of this device is saved first.`,
        )}
        confirmText={pick(locale, 'Klon', 'Clone')}
        cancelText={pick(locale, 'Batal', 'Cancel')}
        onCancel={() => setAsking(null)}
        onConfirm={() => asking && void clone(asking)}
      />
    </div>
  );
}
