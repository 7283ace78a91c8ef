import { describe, expect, it, vi } from 'vitest';
import type { MediaQueueJob, ShopSettings } from '../../storage/types';
import { refreshAppState, type RefreshDeps } from './refreshModule';

const job = (id: string): MediaQueueJob => ({ id, type: 'upload', status: 'pending', retryCount: 0, updatedAt: 1 });

function deps(settings: ShopSettings | undefined, queue: MediaQueueJob[][], online = true): RefreshDeps & { sync: ReturnType<typeof vi.fn> } {
  let read = 0;
  const sync = vi.fn(async () => undefined);
  return {
    sync,
    getSettings: async () => settings,
    getPendingMediaQueue: async () => queue[Math.min(read++, queue.length - 1)] ?? [],
    triggerMediaSync: sync,
    isOnline: () => online,
  };
}

describe('refreshAppState', () => {
  it.each<[string, ShopSettings | undefined, MediaQueueJob[][], boolean, { synced: boolean; cloudUpdated: boolean }, number]>([
    ['no settings, nothing pending, local only', undefined, [[]], true, { synced: false, cloudUpdated: false }, 0],
    ['settings found, local only', { isCloudActive: false }, [[]], true, { synced: true, cloudUpdated: false }, 0],
    ['cloud active and online, queue emptied by the sync', { isCloudActive: true }, [[job('a')], [job('a')], []], true, { synced: true, cloudUpdated: true }, 1],
    ['cloud active but offline', { isCloudActive: true }, [[job('a')]], false, { synced: true, cloudUpdated: false }, 0],
  ])('%s', async (_name, settings, queue, online, expected, syncs) => {
    const d = deps(settings, queue, online);
    expect(await refreshAppState(d)).toEqual({ success: true, ...expected });
    expect(d.sync).toHaveBeenCalledTimes(syncs);
  });

  it('counts jobs as still pending when the media sync fails', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const d = deps(undefined, [[]], true);
    d.getSettings = async () => ({ isCloudActive: true });
    d.getPendingMediaQueue = async () => [job('x')];
    d.triggerMediaSync = async () => Promise.reject(new Error('offline'));
    expect(await refreshAppState(d)).toEqual({ success: true, synced: true, cloudUpdated: true });
    expect(console.error).toHaveBeenCalledWith('[Refresh] Media sync failed:', expect.any(Error));
  });
});
