// The local backup panel in the provider: what it says where the page has no folder picker
// (WebKitGTK), the demo lock, the restore question that names the shop and the backup's time,
// a refused backup file, and the schedule's presets and slots.
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { BackupStore } from '../../core/backup/backupContext';
import { POSProvider } from '../../core/provider/POSProvider';
import { ToastProvider } from '../../core/toast/ToastProvider';
import type { LocalBackupRecord, ShopSettings } from '../../storage/types';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { memoryCoreStore } from '../../test/memoryCoreStore';
import { recordingProviderServices } from '../../test/providerServices';
import { LocalBackupPanel } from './LocalBackupPanel';

const NOW = new Date(2026, 11, 15, 10, 0).getTime();
setUpProviderTests(NOW);

const BACKED_UP_AT = new Date(2026, 11, 14, 18, 0).getTime();

function fakeBackupStore() {
  let record: LocalBackupRecord | null = null;
  const store = {
    exportFullBackup: vi.fn(async () => '{}'),
    importFullBackup: vi.fn(async () => ({ success: true as const })),
    saveLocalBackup: vi.fn(async () => {
      record = {
        id: 'latest_backup', timestamp: BACKED_UP_AT, size: 2048, version: 12,
        data: { app: 'MORVEL POS', type: 'full-snapshot', dbVersion: 12, exportedAt: BACKED_UP_AT, payload: { settings: [{ id: 'shopSettings', value: { name: 'Kopi Kita' } }] } },
      };
      return { success: true as const, timestamp: BACKED_UP_AT };
    }),
    getLocalBackupInfo: vi.fn(async () => (record ? { exists: true as const, timestamp: record.timestamp, size: record.size } : { exists: false as const })),
    readLocalBackup: vi.fn(async () => record),
    restoreLocalBackup: vi.fn(async () => ({ success: true as const })),
  } satisfies BackupStore;
  return store;
}

async function mount(settings: Partial<ShopSettings> = {}) {
  const backupStore = fakeBackupStore();
  const store = memoryCoreStore({ settings: { deviceId: 'DEV-1', hasCompletedFirstRun: true, locale: 'en', ...settings } });
  render(
    <ToastProvider>
      <POSProvider store={store} services={recordingProviderServices()} backupStore={backupStore}>
        <LocalBackupPanel locale="en" />
      </POSProvider>
    </ToastProvider>,
  );
  const settle = () => act(async () => void (await vi.advanceTimersByTimeAsync(0)));
  for (let i = 0; i < 10; i += 1) await settle();
  return { backupStore, store, settle };
}

describe('the local backup panel', () => {
  it('says plainly that this web view cannot choose a folder, and offers none', async () => {
    await mount();
    const folder = screen.getByTestId('backup-folder');
    expect(within(folder).getByTestId('backup-folder-status')).toHaveTextContent('This browser cannot choose folders');
    expect(within(folder).getByRole('button', { name: 'Choose Folder' })).toBeDisabled();
  });

  it('in demo mode shows the warning and disables every button', async () => {
    await mount({ isDemoMode: true });
    expect(screen.getByRole('alert')).toHaveTextContent('This feature is disabled to maintain data integrity during Demo Mode.');
    for (const button of screen.getAllByRole('button')) expect(button).toBeDisabled();
  });

  it('a restore asks first, naming the shop and the time of the backup; cancel restores nothing, confirm restores that backup', async () => {
    const { backupStore, settle } = await mount();
    expect(screen.getByRole('button', { name: 'Restore Local Backup' })).toBeDisabled();
    fireEvent.click(screen.getByRole('button', { name: 'Back Up Now' }));
    await settle();
    await settle();
    expect(screen.getByTestId('local-snapshot-status')).toHaveTextContent('Last local backup: Dec 14, 2026, 06:00 PM • 2.0 KB');

    fireEvent.click(screen.getByRole('button', { name: 'Restore Local Backup' }));
    await settle();
    const named = screen.getByTestId('restore-named-backup');
    expect(named).toHaveTextContent('Kopi Kita');
    expect(named).toHaveTextContent('Dec 14, 2026, 06:00 PM');
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(backupStore.restoreLocalBackup).not.toHaveBeenCalled();

    fireEvent.click(screen.getByRole('button', { name: 'Restore Local Backup' }));
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Restore' }));
    await settle();
    expect(backupStore.restoreLocalBackup).toHaveBeenCalledTimes(1);
    const restored = backupStore.restoreLocalBackup.mock.calls[0] as unknown as [{ record: LocalBackupRecord }];
    expect(restored[0].record.timestamp).toBe(BACKED_UP_AT);
  });

  it('a file that is not a backup is reported and nothing is asked or imported', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { backupStore, settle } = await mount();
    const file = new File(['{"app":"SOMETHING ELSE","payload":{}}'], 'x.morvel', { type: 'application/json' });
    fireEvent.change(screen.getByTestId('backup-file-input'), { target: { files: [file] } });
    for (let i = 0; i < 5; i += 1) await settle();
    expect(screen.getByText('Backup file format is invalid or corrupted')).toBeInTheDocument();
    expect(screen.queryByTestId('restore-named-backup')).toBeNull();
    expect(backupStore.importFullBackup).not.toHaveBeenCalled();
    expect(logged).toHaveBeenCalledWith('Import failed:', expect.objectContaining({ message: 'invalidFormat' }));
  });

  it('a file that is a backup is named first and imported only once confirmed', async () => {
    const { backupStore, settle } = await mount();
    const document = { app: 'MORVEL POS', type: 'full-snapshot', dbVersion: 12, exportedAt: BACKED_UP_AT, payload: { settings: [{ id: 'shopSettings', value: { name: 'Warung Sari' } }] } };
    fireEvent.change(screen.getByTestId('backup-file-input'), { target: { files: [new File([JSON.stringify(document)], 'w.morvel')] } });
    for (let i = 0; i < 5; i += 1) await settle();
    expect(screen.getByTestId('restore-named-backup')).toHaveTextContent('Warung Sari');
    expect(backupStore.importFullBackup).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Restore' }));
    await settle();
    expect(backupStore.importFullBackup).toHaveBeenCalledWith(expect.objectContaining({ exportedAt: BACKED_UP_AT }), expect.objectContaining({ keepDeviceId: 'DEV-1' }));
  });

  it('the hourly preset stores 24 slots and then no time can be added; a second 18:00 changes nothing', async () => {
    const { store, settle } = await mount({ localAutoBackupEnabled: true, localAutoBackupTimes: ['18:00'] });
    fireEvent.click(screen.getByRole('button', { name: 'Add Time' }));
    await settle();
    expect(store.settings?.localAutoBackupTimes).toEqual(['18:00']);
    fireEvent.click(screen.getByRole('button', { name: /Every hour/ }));
    await settle();
    expect(store.settings?.localAutoBackupTimes).toHaveLength(24);
    expect(screen.getByRole('button', { name: 'Add Time' })).toBeDisabled();
    expect(screen.getByRole('button', { name: /Every hour/ })).toHaveAttribute('aria-pressed', 'true');
  });
});
