// A cloud restore with the application's own dependencies: it queues the pictures the restored
// products name and waits for the image queue before the page reloads, at most 5 s a picture
// and 90 s in all.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BackupStore } from '../backup/backupContext';
import type { ShopSettings } from '../../storage/types';
import { stateHarness } from '../../test/coreHarness';
import { fakeServiceFetch } from '../../test/fakeServiceFetch';
import { memoryCoreStore } from '../../test/memoryCoreStore';
import { createActivityLogger } from '../session/activityLog';
import { createInitialState } from '../state/initialState';
import { createCloudBackupActions } from './cloudBackupActions';
import { createCloudBackupDeps } from './cloudBackupDeps';

const SETTINGS: ShopSettings = { deviceId: 'WIN-1', deviceName: 'Kasir', name: 'Toko Sari', locale: 'en', cloudEmail: 'owner@toko.id', subscriberId: 'S-1', isCloudActive: true };

function setUp(queued: number) {
  const store = memoryCoreStore({ settings: { ...SETTINGS } });
  const initial = createInitialState();
  initial.shopSettings = { ...SETTINGS };
  initial.cloud = { ...initial.cloud, connected: true, email: 'owner@toko.id', subscriberId: 'S-1' };
  const harness = stateHarness(store, initial);
  const fake = fakeServiceFetch();
  fake.answer('GET', '/restore', { body: { app: 'MORVEL POS', payload: {} } });
  let syncDone: () => void = () => undefined;
  const media = {
    getPendingMediaQueue: vi.fn(async () => []),
    triggerMediaSync: vi.fn(() => new Promise<void>((resolve) => (syncDone = resolve))),
    downloadAllProductMedia: vi.fn(async () => queued),
  };
  const importFullBackup = vi.fn<BackupStore['importFullBackup']>(async () => ({ success: true }));
  const backupStore = { importFullBackup, exportFullBackup: async () => '{}' } as unknown as BackupStore;
  const reload = vi.fn();
  const deps = { ...createCloudBackupDeps(backupStore, media, reload), fetch: fake.fetch };
  const actions = createCloudBackupActions(harness.context, createActivityLogger(harness.context), deps);
  return { actions, media, importFullBackup, reload, finishSync: () => syncDone() };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('a cloud restore and the pictures', () => {
  it.each([
    ['3 pictures wait at most 15 s', 3, 15_000],
    ['30 pictures wait at most 90 s', 30, 90_000],
  ])('%s before the reload', async (_case, queued, limit) => {
    const t = setUp(queued);
    const restored = t.actions.restoreBackup('WIN-2');
    await vi.waitFor(() => expect(t.media.triggerMediaSync).toHaveBeenCalled());
    expect(t.importFullBackup).toHaveBeenCalledWith(expect.any(String), expect.objectContaining({ keepDeviceId: 'WIN-1', keepDeviceName: 'Kasir', queueMissingMedia: t.media.downloadAllProductMedia }));
    await vi.advanceTimersByTimeAsync(limit - 1);
    expect(t.reload).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(await restored).toBe(true);
    await vi.advanceTimersByTimeAsync(500);
    expect(t.reload).toHaveBeenCalledTimes(1);
  });

  it('reloads 500 ms after the queue has finished', async () => {
    const t = setUp(2);
    const restored = t.actions.restoreBackup('WIN-2');
    await vi.waitFor(() => expect(t.media.triggerMediaSync).toHaveBeenCalled());
    await vi.advanceTimersByTimeAsync(3_000);
    t.finishSync();
    expect(await restored).toBe(true);
    await vi.advanceTimersByTimeAsync(499);
    expect(t.reload).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(t.reload).toHaveBeenCalledTimes(1);
  });

  it('with every picture already here it does not wait for the queue', async () => {
    const t = setUp(0);
    expect(await t.actions.restoreBackup('WIN-2')).toBe(true);
    expect(t.media.triggerMediaSync).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(500);
    expect(t.reload).toHaveBeenCalledTimes(1);
  });
});
