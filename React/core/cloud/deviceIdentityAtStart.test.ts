// The device identity at start: the shell's id reaches the stored settings before anything else
// runs, also while the bridge still answers its placeholder, and nothing changes without a shell.
import { describe, expect, it, vi } from 'vitest';
import type { ShopSettings } from '../../storage/types';
import { alignDeviceIdentityAtStart, type IdentityPage } from './deviceIdentityAtStart';

const STORED: ShopSettings = { name: 'Kopi', deviceId: '0f6c8d1e-uuid-of-first-start', deviceName: 'Device' } as ShopSettings;

const shellInfo = JSON.stringify({ deviceId: 'WIN-8F2A', deviceName: 'KASIR-1' });
const placeholder = JSON.stringify({ deviceId: 'WIN-UNKNOWN', deviceName: 'WINDOWS DEVICE' });

describe('aligning the device identity at start', () => {
  it.each<[string, IdentityPage, Partial<ShopSettings> | null]>([
    ['the bridge already knows the shell id', { AndroidBridge: { getDeviceId: () => 'WIN-8F2A', getDeviceInfo: () => shellInfo } }, { deviceId: 'WIN-8F2A', deviceName: 'KASIR-1' }],
    [
      'the bridge still answers its placeholder: the shell is asked',
      { AndroidBridge: { getDeviceId: () => 'WIN-UNKNOWN', getDeviceInfo: () => placeholder }, __MORVEL_INTERNALS__: { invoke: async () => shellInfo } },
      { deviceId: 'WIN-8F2A', deviceName: 'KASIR-1' },
    ],
    [
      'the window framework answers the device information as an object',
      { AndroidBridge: { getDeviceId: () => 'WIN-UNKNOWN' }, __MORVEL__: { core: { invoke: async () => ({ deviceId: 'WIN-8F2A' }) } } },
      { deviceId: 'WIN-8F2A', deviceName: 'Device' },
    ],
    ['page globals win over the bridge', { __DEVICE_ID__: 'IOS-7', __DEVICE_NAME__: 'iPad', AndroidBridge: { getDeviceId: () => 'WIN-8F2A' } }, { deviceId: 'IOS-7', deviceName: 'iPad' }],
    ['the stored identity already matches', { AndroidBridge: { getDeviceId: () => STORED.deviceId, getDeviceInfo: () => JSON.stringify({ deviceId: STORED.deviceId, deviceName: 'Device' }) } }, null],
    ['no shell at all', {}, null],
    [
      'the shell cannot tell',
      { AndroidBridge: { getDeviceId: () => 'WIN-UNKNOWN' }, __MORVEL_INTERNALS__: { invoke: () => Promise.reject(new Error('channel closed')) } },
      null,
    ],
  ])('%s', async (_case, page, patch) => {
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const save = vi.fn(async () => undefined);
    const settings = await alignDeviceIdentityAtStart(STORED, save, page);
    if (patch) {
      expect(save.mock.calls).toEqual([[patch]]);
      expect(settings).toEqual({ ...STORED, ...patch });
    } else {
      expect(save).not.toHaveBeenCalled();
      expect(settings).toBe(STORED);
    }
  });

  it('a failed save leaves the boot with the settings it had', async () => {
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const settings = await alignDeviceIdentityAtStart(STORED, () => Promise.reject(new Error('disk full')), { AndroidBridge: { getDeviceId: () => 'WIN-8F2A' } });
    expect(settings).toBe(STORED);
    expect(warn).toHaveBeenCalledWith('[Identity] Failed to align the device identity at start:', expect.any(Error));
  });
});
