// The start-up step that gives the stored settings the shell's device identity before anything
// speaks to the services (the first-run wizard, the account check, the backups), so a device
// uses one id from its first request on. The settings screen's own alignment then finds
// nothing to change.
import type { ShopSettings } from '../../storage/types';

/** What the page offers to tell the shell's identity: page globals, the bridge, the command channel. */
export interface IdentityPage {
  __DEVICE_ID__?: unknown;
  __DEVICE_NAME__?: unknown;
  AndroidBridge?: { getDeviceId?: () => unknown; getDeviceInfo?: () => unknown };
  __MORVEL__?: { core?: { invoke?: (name: string, args: object) => unknown } };
  __MORVEL_INTERNALS__?: { invoke?: (name: string, args: object) => unknown };
}

interface Identity {
  id: string | null;
  name: string | null;
}

/** The bridge's answer until the shell's device information has arrived. */
const UNKNOWN_ID = 'WIN-UNKNOWN';

const text = (value: unknown): string | null => (typeof value === 'string' && value.trim() !== '' ? value.trim() : null);
const knownId = (value: unknown): string | null => {
  const id = text(value);
  return id && id !== UNKNOWN_ID ? id : null;
};

function readInfo(answer: unknown): Identity {
  try {
    const info: unknown = typeof answer === 'string' ? JSON.parse(answer) : answer;
    if (info === null || typeof info !== 'object') return { id: null, name: null };
    const record = info as { deviceId?: unknown; deviceName?: unknown };
    return { id: knownId(record.deviceId), name: text(record.deviceName) };
  } catch {
    return { id: null, name: null };
  }
}

/** The shell's identity; asks the shell itself when the bridge has not heard from it yet. */
export async function shellIdentity(page: IdentityPage): Promise<Identity> {
  const globalId = knownId(page.__DEVICE_ID__);
  const globalName = text(page.__DEVICE_NAME__);
  if (globalId) return { id: globalId, name: globalName };
  const bridge = page.AndroidBridge;
  if (!bridge) return { id: null, name: globalName };
  let cached: Identity = { id: null, name: null };
  try {
    cached = readInfo(bridge.getDeviceInfo?.());
    const id = knownId(bridge.getDeviceId?.()) ?? cached.id;
    if (id) return { id, name: globalName ?? cached.name };
  } catch (error) {
    console.warn('[Identity] The bridge could not tell the device identity:', error);
  }
  const invoke = page.__MORVEL__?.core?.invoke ?? page.__MORVEL_INTERNALS__?.invoke;
  if (typeof invoke !== 'function') return { id: null, name: globalName ?? cached.name };
  try {
    const asked = readInfo(await invoke('get_device_info', {}));
    return { id: asked.id, name: globalName ?? asked.name ?? cached.name };
  } catch (error) {
    console.warn('[Identity] Failed to get native device info asynchronously', error);
    return { id: null, name: globalName ?? cached.name };
  }
}

/**
 * Saves the shell's identity into the settings when they differ and answers the settings the
 * boot goes on with. Without a shell (or when it cannot tell) the settings stay as they are.
 */
export async function alignDeviceIdentityAtStart(
  settings: ShopSettings | undefined,
  save: (patch: Partial<ShopSettings>) => Promise<void>,
  page: IdentityPage = window as unknown as IdentityPage,
): Promise<ShopSettings | undefined> {
  if (!settings) return settings;
  try {
    const { id, name } = await shellIdentity(page);
    if (!id || (id === settings.deviceId && (!name || name === settings.deviceName))) return settings;
    const patch: Partial<ShopSettings> = { deviceId: id, deviceName: name || settings.deviceName || 'Mobile Device' };
    console.log('[Identity] Synchronizing identity:', patch);
    await save(patch);
    return { ...settings, ...patch };
  } catch (error) {
    console.warn('[Identity] Failed to align the device identity at start:', error);
    return settings;
  }
}
