// Backup files: saving the document as a .morvel file, and restoring one after the owner has
// seen whose shop it is and from when. A refused or failed file is reported; only a
// successful restore reloads the page.
import { useRef, useState } from 'react';
import { RESTORE_RELOAD_DELAY_MS } from '../../core/backup/backupActions';
import { saveFile } from '../../core/files/saveFile';
import type { POSContextValue } from '../../core/provider/posContextValue';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import { BACKUP_EXPORT_FILE_TYPE, BACKUP_FILE_ACCEPT, buildBackupExportFileName } from '../../storage/backup/backupFileNames';
import { BackupFormatError, type CheckedSnapshot, describeSnapshot, readSnapshot } from '../../storage/backup/snapshotReader';
import { RestoreConfirmDialog, type NamedBackup } from './RestoreConfirmDialog';

const DEMO_SESSION_KEY = 'morvel_demo_session_active';

type Pos = Pick<POSContextValue, 'exportBackup' | 'importBackup' | 'state'>;

function readFileText(file: Blob): Promise<string> {
  if (typeof file.text === 'function') return file.text();
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error);
    reader.readAsText(file);
  });
}

/** A refused document or text that is not JSON is "invalid"; anything else failed to import. */
const failureKey = (error: unknown) => (error instanceof BackupFormatError || error instanceof SyntaxError ? 'invalidFormat' : 'importFailed');

export function BackupFileCard({ pos, locale, disabled }: { pos: Pos; locale: string; disabled: boolean }) {
  const t = (key: string) => translate('backup', key, locale);
  const chooser = useRef<HTMLInputElement>(null);
  const [chosen, setChosen] = useState<(NamedBackup & { document: CheckedSnapshot }) | null>(null);
  const [busy, setBusy] = useState(false);

  const saveBackupFile = async () => {
    try {
      const content = await pos.exportBackup();
      saveFile({ filename: buildBackupExportFileName(pos.state.shopSettings.name), mimeType: BACKUP_EXPORT_FILE_TYPE, content });
    } catch (error) {
      console.error('Export failed:', error);
      raiseToast(t('backupFailed'), 'error');
    }
  };

  const onFile = async (file: File | undefined) => {
    if (chooser.current) chooser.current.value = '';
    if (!file) return;
    try {
      const document = readSnapshot(await readFileText(file));
      const { shopName, exportedAt } = describeSnapshot(document.snapshot);
      setChosen({ shopName, timestamp: exportedAt, document });
    } catch (error) {
      console.error('Import failed:', error);
      raiseToast(t(failureKey(error)), 'error');
    }
  };

  const restoreChosen = async () => {
    const named = chosen;
    setChosen(null);
    if (!named) return;
    setBusy(true);
    try {
      await pos.importBackup(named.document.snapshot);
      try {
        window.sessionStorage.removeItem(DEMO_SESSION_KEY);
      } catch {
        // No session storage: there is no demo flag to remove either.
      }
      raiseToast(t('restoreCompleted'), 'success');
      window.setTimeout(() => window.location.reload(), RESTORE_RELOAD_DELAY_MS);
    } catch (error) {
      console.error('Import failed:', error);
      raiseToast(t(failureKey(error)), 'error');
      setBusy(false);
    }
  };

  return (
    <section className="rounded-2xl border border-gray-200 p-4 dark:border-gray-700" data-testid="backup-file">
      <h3 className="font-semibold text-gray-900 dark:text-gray-100">{t('backupFileTitle')}</h3>
      <p className="text-xs text-gray-500">{t('backupFileDesc')}</p>
      <p className="text-xs text-gray-500">{t('backupPrivateControl')}</p>
      <div className="mt-3 flex flex-wrap gap-2">
        <button type="button" disabled={disabled || busy} onClick={() => void saveBackupFile()} className="rounded-xl bg-purple-600 px-3 py-2 text-sm font-medium text-white disabled:opacity-50">
          {t('saveBackupFile')}
        </button>
        <button type="button" disabled={disabled || busy} onClick={() => chooser.current?.click()} className="rounded-xl border border-gray-200 px-3 py-2 text-sm disabled:opacity-50 dark:border-gray-600">
          {t('restoreFromBackupFile')}
        </button>
        <input
          ref={chooser}
          type="file"
          accept={BACKUP_FILE_ACCEPT}
          className="hidden"
          data-testid="backup-file-input"
          disabled={disabled || busy}
          onChange={(event) => void onFile(event.target.files?.[0])}
        />
      </div>
      <p className="mt-1 text-xs text-gray-500">{t('restoreFromBackupFileHint')}</p>
      <RestoreConfirmDialog
        backup={chosen}
        title={t('restoreFromBackupFile')}
        question={t('restoreFromBackupFileHint')}
        locale={locale}
        onConfirm={() => void restoreChosen()}
        onCancel={() => setChosen(null)}
      />
    </section>
  );
}

