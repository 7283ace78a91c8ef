// The settings screen's backup tab: the local backups on top; the cloud part follows below it.
import { usePOS } from '../../core/provider/usePOS';
import { CloudBackupPanel } from './CloudBackupPanel';
import { LocalBackupPanel } from './LocalBackupPanel';

export function BackupTab() {
  const { locale } = usePOS();
  return (
    <div className="flex flex-col gap-6" data-testid="backup-tab">
      <LocalBackupPanel locale={locale} />
      <CloudBackupPanel />
    </div>
  );
}
