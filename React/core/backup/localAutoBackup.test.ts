import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ShopSettings } from '../../storage/types';
import type { BackupCheckContext, BackupStore } from './backupContext';
import { runLocalAutoBackup } from './localAutoBackup';

function context(now: Date, save: BackupStore['saveLocalBackup'] = vi.fn(async () => ({ success: true as const, timestamp: now.getTime() }))) {
  return {
    store: { saveLocalBackup: save } as unknown as BackupStore,
    folder: { mirrorBackupToDestination: vi.fn(async () => true), readBackupFromDestination: vi.fn(async () => null) },
    logActivity: vi.fn(async () => undefined),
    saveSettingsQuietly: vi.fn(async () => undefined),
    now: () => now,
  } satisfies BackupCheckContext;
}

const on: ShopSettings = { localAutoBackupEnabled: true, localAutoBackupTimes: ['07:30', '18:00'] };

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

describe('scheduled local backups', () => {
  it('one backup for every due slot, the folder file mirrored, the slots stamped and logged', async () => {
    const c = context(new Date(2024, 2, 5, 20, 0));
    await runLocalAutoBackup({ ...on, localAutoBackupLastRunByTime: { '07:30': '2024-03-04' } }, c);
    expect(c.store.saveLocalBackup).toHaveBeenCalledTimes(1);
    expect(c.folder.mirrorBackupToDestination).toHaveBeenCalledTimes(1);
    expect(c.saveSettingsQuietly).toHaveBeenCalledWith({ localAutoBackupLastRunByTime: { '07:30': '2024-03-05', '18:00': '2024-03-05' } });
    expect(c.logActivity).toHaveBeenCalledWith('Local Auto Backup', 'Local backup completed for 07:30, 18:00');
  });

  it.each([
    ['the switch is off', { ...on, localAutoBackupEnabled: false }],
    ['the switch is not exactly true', { ...on, localAutoBackupEnabled: 'true' as unknown as boolean }],
    ['demo mode', { ...on, isDemoMode: true }],
    ['every due slot already ran today', { ...on, localAutoBackupLastRunByTime: { '07:30': '2024-03-05' } }],
  ])('nothing runs when %s', async (_name, settings) => {
    const c = context(new Date(2024, 2, 5, 8, 0));
    await runLocalAutoBackup(settings, c);
    expect(c.store.saveLocalBackup).not.toHaveBeenCalled();
  });

  it('with the switch on and no slots stored a backup runs at 18:00', async () => {
    const c = context(new Date(2024, 2, 5, 18, 0));
    await runLocalAutoBackup({ localAutoBackupEnabled: true }, c);
    expect(c.saveSettingsQuietly).toHaveBeenCalledWith({ localAutoBackupLastRunByTime: { '18:00': '2024-03-05' } });
  });

  it('a failed snapshot stamps nothing, so the next check tries again', async () => {
    const c = context(new Date(2024, 2, 5, 8, 0), vi.fn(async () => ({ success: false as const, timestamp: 0 as const, message: 'quota' })));
    await runLocalAutoBackup(on, c);
    expect(c.saveSettingsQuietly).not.toHaveBeenCalled();
    expect(c.folder.mirrorBackupToDestination).not.toHaveBeenCalled();
    expect(c.logActivity).toHaveBeenCalledWith('Local Auto Backup Failed', 'quota');
  });

  it('a failed mirror does not fail the backup', async () => {
    const c = context(new Date(2024, 2, 5, 8, 0));
    c.folder.mirrorBackupToDestination.mockRejectedValueOnce(new Error('Folder access was not granted'));
    await runLocalAutoBackup(on, c);
    expect(c.saveSettingsQuietly).toHaveBeenCalledTimes(1);
    expect(c.logActivity).toHaveBeenCalledWith('Local Auto Backup', 'Local backup completed for 07:30');
  });
});
