// The device identity alignment of the settings screen: what it saves for each source of the
// id and name, and nothing when the stored identity already matches.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { syncDeviceIdentity } from './deviceIdentity';

type Host = Parameters<typeof syncDeviceIdentity>[2];

afterEach(() => {
  const page = window as unknown as Record<string, unknown>;
  delete page.__DEVICE_ID__;
  delete page.__DEVICE_NAME__;
  delete page.AndroidBridge;
  vi.restoreAllMocks();
});

async function run(stored: { deviceId?: string; deviceName?: string }, host: Host) {
  Object.assign(window, host);
  const save = vi.fn(async () => undefined);
  const patch = await syncDeviceIdentity(stored, save, window as unknown as Host, () => 1_700_000_000_000);
  return { patch, save };
}

describe('the device identity alignment', () => {
  it.each([
    ['page globals that differ', {}, { __DEVICE_ID__: 'WIN-AB12', __DEVICE_NAME__: 'TILL-1' }, { deviceId: 'WIN-AB12', deviceName: 'TILL-1' }],
    ['a new name only', { deviceId: 'WIN-AB12', deviceName: 'OLD' }, { __DEVICE_ID__: 'WIN-AB12', __DEVICE_NAME__: 'TILL-1' }, { deviceId: 'WIN-AB12', deviceName: 'TILL-1' }],
    ['an id without a name keeps the stored name', { deviceId: 'OLD', deviceName: 'Kasir 2' }, { __DEVICE_ID__: 'WIN-AB12' }, { deviceId: 'WIN-AB12', deviceName: 'Kasir 2' }],
    ['an id without any name in a browser', {}, { __DEVICE_ID__: 'WIN-AB12' }, { deviceId: 'WIN-AB12', deviceName: 'Web Browser' }],
    ['the bridge methods of the shell', {}, { AndroidBridge: { getDeviceId: () => 'WIN-77', getDeviceName: () => 'KASIR' } }, { deviceId: 'WIN-77', deviceName: 'KASIR' }],
    ['the shell answering only its device information', {}, { AndroidBridge: { getDeviceInfo: async () => JSON.stringify({ deviceId: 'WIN-99' }) } }, { deviceId: 'WIN-99', deviceName: 'Mobile Device' }],
  ])('saves the identity from %s', async (_case, stored, host, expected) => {
    const { patch, save } = await run(stored, host as Host);
    expect(patch).toEqual(expected);
    expect(save).toHaveBeenCalledWith(expected);
  });

  it('saves nothing when the stored identity matches', async () => {
    const { patch, save } = await run({ deviceId: 'WIN-AB12', deviceName: 'TILL-1' }, { __DEVICE_ID__: 'WIN-AB12', __DEVICE_NAME__: 'TILL-1' });
    expect(patch).toBeNull();
    expect(save).not.toHaveBeenCalled();
  });

  it('gives a page without any id a "web-" id once, and keeps a stored one', async () => {
    const first = await run({}, {});
    expect(first.patch).toEqual({ deviceId: expect.stringMatching(/^web-1700000000000-[0-9a-z]{5}$/), deviceName: 'Web Browser' });
    expect((await run({ deviceId: 'web-1-abcde' }, {})).patch).toBeNull();
  });

  it('logs a failing device-information answer and still gives an id', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { patch } = await run({}, {
      AndroidBridge: {
        getDeviceInfo: () => {
          throw new Error('no');
        },
      },
    });
    expect(warn).toHaveBeenCalledWith('[Identity] Failed to get native device info asynchronously', expect.any(Error));
    expect(patch?.deviceId).toMatch(/^web-/);
  });
});
