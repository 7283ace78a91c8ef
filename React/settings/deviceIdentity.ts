// Aligns the stored device identity with what the shell reports, once per opening of the
// settings screen; a page with no shell at all gets a "web-" id of its own once.
import { getDeviceId, getDeviceName } from '../printing/nativeBridge';
import type { ShopSettings } from '../storage/types';

interface IdentityHost {
  __DEVICE_ID__?: string;
  __DEVICE_NAME__?: string;
  AndroidBridge?: { getDeviceInfo?: () => unknown };
}

const text = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);

async function nativeInfo(bridge: NonNullable<IdentityHost['AndroidBridge']>): Promise<{ id: string | null; name: string | null }> {
  try {
    let info = await bridge.getDeviceInfo?.();
    if (typeof info === 'string') info = JSON.parse(info);
    const record = (info ?? {}) as { deviceId?: unknown; deviceName?: unknown };
    return { id: text(record.deviceId), name: text(record.deviceName) };
  } catch (error) {
    console.warn('[Identity] Failed to get native device info asynchronously', error);
    return { id: null, name: null };
  }
}

const randomBase36 = (length: number): string => {
  let out = '';
  while (out.length < length) out += Math.random().toString(36).slice(2);
  return out.slice(0, length);
};

/** The identity patch to save, or null when the stored identity already matches. */
export async function syncDeviceIdentity(
  settings: Pick<ShopSettings, 'deviceId' | 'deviceName'>,
  updateSettings: (patch: Partial<ShopSettings>) => Promise<void>,
  page: IdentityHost = window as unknown as IdentityHost,
  now: () => number = Date.now,
): Promise<Partial<ShopSettings> | null> {
  let id = text(page.__DEVICE_ID__) ?? text(getDeviceId());
  let name = text(page.__DEVICE_NAME__) ?? text(getDeviceName());
  const native = page.AndroidBridge !== undefined;
  if (!id && native && page.AndroidBridge) {
    const info = await nativeInfo(page.AndroidBridge);
    id = info.id;
    name = name ?? info.name;
  }
  let patch: Partial<ShopSettings> | null = null;
  if (id && (id !== settings.deviceId || (name && name !== settings.deviceName))) {
    patch = { deviceId: id, deviceName: name || settings.deviceName || (native ? 'Mobile Device' : 'Web Browser') };
    console.log('[Identity] Synchronizing identity:', patch);
  } else if (!id && !settings.deviceId) {
    patch = { deviceId: `web-${now()}-${randomBase36(5)}`, deviceName: 'Web Browser' };
  }
  if (patch) await updateSettings(patch);
  return patch;
}
