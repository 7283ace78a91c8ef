// The cloud account's provider entries: connect, disconnect, sync and revoke a device.
import { type AccountClientOptions, checkLogin, checkLoginLegacy, merchantStatus, revokeDeviceRequest } from '../remote/accountClient';
import { readCatalogEnabled, readCatalogSlug } from '../remote/catalogFields';
import type { ActionContext } from '../session/actionContext';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { LogActivity } from '../session/activityLog';
import { raiseToast } from '../toast/toastEvent';
import type { ShopSettings } from '../../storage/types';

export interface CloudAccountEntries {
  connectCloud: (email: string, subscriberId: string) => Promise<void>;
  disconnectCloud: () => Promise<void>;
  /** Confirms the account with the merchant service; true only when the service answered. */
  syncCloud: () => Promise<boolean>;
  revokeDevice: (deviceId: string) => Promise<boolean>;
}

export const SYNC_FAILED_NOT_CONNECTED = 'not connected';

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** The slug asked of the service in turn; the first answer that names one wins. */
async function lookUpSlug(email: string, deviceId: string, client: AccountClientOptions): Promise<{ slug: string; enabled: boolean } | null> {
  for (const ask of [merchantStatus, checkLogin, checkLoginLegacy]) {
    try {
      const answer = await ask(email, deviceId, client);
      if (!answer.ok) continue;
      const slug = readCatalogSlug(answer.body);
      if (slug) return { slug, enabled: readCatalogEnabled(answer.body) };
    } catch {
      // an unreachable service names no slug; the next address may answer
    }
  }
  return null;
}

export function createCloudAccountActions(context: ActionContext, logActivity: LogActivity, client: AccountClientOptions = {}): CloudAccountEntries {
  const { store, dispatch, getState } = context;

  const storedSettings = async (): Promise<ShopSettings> => {
    try {
      return (await store.getSettings()) ?? getState().shopSettings;
    } catch {
      return getState().shopSettings;
    }
  };

  const connectCloud: CloudAccountEntries['connectCloud'] = async (email, subscriberId) => {
    const before = getState().cloud;
    const alreadyConnected = before.connected && before.email === email;
    dispatch({ type: 'CLOUD_CONNECT', payload: { email, subscriberId } });
    const settings = await storedSettings();
    const patch: Partial<ShopSettings> = { isCloudActive: true, cloudEmail: email, subscriberId: subscriberId || settings.subscriberId };
    try {
      await store.saveSettings(patch);
      dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: patch });
    } catch (error) {
      console.warn('Failed to persist cloud settings:', error);
    }
    if (settings.deviceId && !readCatalogSlug(settings)) {
      const found = await lookUpSlug(email, settings.deviceId, client);
      if (found) {
        const slugPatch = { catalogSlug: found.slug, catalogEnabled: found.enabled };
        try {
          await store.saveSettings(slugPatch);
          dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: slugPatch });
        } catch {
          // the slug is asked again at the next connection
        }
      }
    }
    if (!alreadyConnected) await logActivity(ACTIVITY_ACTIONS.cloudConnected, `Connected to cloud with email: ${email}`);
  };

  const disconnectCloud: CloudAccountEntries['disconnectCloud'] = async () => {
    const former = getState().cloud.email || getState().shopSettings.cloudEmail || 'Unknown';
    dispatch({ type: 'CLOUD_DISCONNECT' });
    const patch: Partial<ShopSettings> = { isCloudActive: false, cloudEmail: null, catalogEnabled: false, catalogSlug: null };
    try {
      await store.saveSettings(patch);
    } catch (error) {
      console.warn('Failed to persist cloud settings:', error);
    }
    dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: patch });
    await logActivity(ACTIVITY_ACTIONS.cloudDisconnected, `Disconnected from cloud (was: ${former})`);
  };

  // A sync that sends nothing must not claim success: it asks the merchant service for this
  // device's account status and counts as done only when the service confirms the account.
  const syncCloud: CloudAccountEntries['syncCloud'] = async () => {
    const state = getState();
    if (!state.cloud.connected) return false;
    const settings = await storedSettings();
    const email = settings.cloudEmail || state.cloud.email;
    const deviceId = settings.deviceId;
    dispatch({ type: 'CLOUD_SYNC_START' });
    await logActivity(ACTIVITY_ACTIONS.syncStarted, 'Cloud sync initiated');
    let reason: string;
    try {
      if (!email || !deviceId) throw new Error(SYNC_FAILED_NOT_CONNECTED);
      const answer = await merchantStatus(email, deviceId, client);
      const status = String(answer.body.status ?? '');
      if (answer.ok && status === 'active') {
        dispatch({ type: 'CLOUD_SYNC_SUCCESS' });
        await logActivity(ACTIVITY_ACTIONS.syncCompleted, 'Cloud sync completed successfully');
        return true;
      }
      reason = answer.ok ? `account status ${status || 'unknown'}` : `HTTP ${answer.httpStatus}`;
    } catch (error) {
      reason = errorText(error);
    }
    dispatch({ type: 'CLOUD_SYNC_FAILED' });
    await logActivity(ACTIVITY_ACTIONS.syncFailed, `Cloud sync failed: ${reason}`);
    return false;
  };

  const revokeDevice: CloudAccountEntries['revokeDevice'] = async (deviceId) => {
    try {
      const settings = await storedSettings();
      const answer = await revokeDeviceRequest(deviceId, settings.cloudEmail, client);
      if (answer.ok) {
        raiseToast('Device revoked successfully', 'success');
        await logActivity(ACTIVITY_ACTIONS.deviceRevoked, `Device revoked: ${deviceId}`);
        return true;
      }
      raiseToast('Failed to revoke device', 'error');
      return false;
    } catch (error) {
      raiseToast(`Error: ${errorText(error)}`, 'error');
      try {
        await logActivity(ACTIVITY_ACTIONS.deviceRevokeFailed, `Failed to revoke device: ${deviceId}`);
      } catch {
        // the toast already told the user
      }
      return false;
    }
  };

  return { connectCloud, disconnectCloud, syncCloud, revokeDevice };
}
