// The account checks that run outside the screens: the pending e-mail-link sign-in, the clone
// offer after it, and this device's status at start-up.
import { type AccountClientOptions, answerSubscriberId, checkLogin, merchantStatus } from '../remote/accountClient';
import { readCatalogEnabled, readCatalogSlug } from '../remote/catalogFields';
import { pageLocalStorage } from '../session/actionContext';
import type { ShopSettings } from '../../storage/types';
import '../appShell/windowHooks';
import { type CloudHost, cloudHost } from './cloudHost';
import {
  clearPendingSignIn,
  normaliseEmail,
  PENDING_EMAIL_KEY,
  PENDING_VERIFICATION_KEY,
  VERIFICATION_COMPLETE_EVENT,
  writeCloudConfig,
} from './cloudConfig';

let checking = false;

/** One run of the pending sign-in check; a second call while one runs does nothing. */
export async function checkPendingCloudVerification(host: CloudHost | null = cloudHost(), client: AccountClientOptions = {}): Promise<void> {
  const local = pageLocalStorage();
  if (!host || !local || checking) return;
  if (local.getItem(PENDING_VERIFICATION_KEY) !== 'true') return;
  const email = normaliseEmail(local.getItem(PENDING_EMAIL_KEY) ?? '');
  const settings = host.getState().shopSettings;
  const deviceId = settings.deviceId;
  if (!email || !deviceId) return;

  // A link has no expiry: the check goes on until it is used or the sign-in is abandoned.
  checking = true;
  try {
    const answer = await checkLogin(email, deviceId, client);
    if (!(answer.ok && answer.body.login === true && answer.body.status === 'logged_in')) return;
    clearPendingSignIn();
    const subscriberId = answerSubscriberId({ subscriber_id: answer.body.subscriber_id });
    await host.updateSettings({ subscriberId, cloudEmail: email, isCloudActive: true });
    await host.connectCloud(email, subscriberId);
    // The application shell offers the other devices' backups (once per session and address).
    void window.checkForClones?.(email, subscriberId, deviceId);
    writeCloudConfig({ subscriberId, email, approved: true });
    window.dispatchEvent(new CustomEvent(VERIFICATION_COMPLETE_EVENT, { detail: { email, subscriberId, success: true } }));
  } catch (error) {
    console.warn('[Global Cloud Verification] Failed to ping check server', error);
  } finally {
    checking = false;
  }
}

/** This device's account status, asked at start-up when the settings hold an account. */
export async function hydrateCloudAccount(settings: ShopSettings, host: CloudHost | null = cloudHost(), client: AccountClientOptions = {}): Promise<void> {
  if (!host || settings.isCloudActive !== true || !settings.deviceId || !settings.cloudEmail) return;
  const { store, dispatch } = host;
  const email = settings.cloudEmail;
  const keepConnected = () => dispatch({ type: 'CLOUD_CONNECT', payload: { email, subscriberId: settings.subscriberId ?? null } });
  const save = async (patch: Partial<ShopSettings>) => {
    dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: patch });
    try {
      await store.saveSettings(patch);
    } catch (error) {
      console.warn('[CloudHydration] Failed to store the account status:', error);
    }
  };

  let body: Record<string, unknown>;
  try {
    const answer = await merchantStatus(email, settings.deviceId, client);
    if (!answer.ok && Object.keys(answer.body).length === 0) throw new Error(`HTTP ${answer.httpStatus}`);
    body = answer.body;
  } catch (error) {
    console.warn('[CloudHydration] Offline or server error, using local state:', error instanceof Error ? error.message : error);
    keepConnected();
    return;
  }

  const status = String(body.status ?? '');
  const slug = readCatalogSlug(body);
  switch (status) {
    case 'active': {
      const patch: Partial<ShopSettings> = {
        subscriberId: answerSubscriberId(body) || settings.subscriberId,
        cloudEmail: typeof body.email === 'string' && body.email ? body.email : email,
        catalogSlug: slug,
        catalogEnabled: readCatalogEnabled(body),
        ...(typeof body.merchant_name === 'string' && body.merchant_name ? { shopName: body.merchant_name } : {}),
      };
      dispatch({ type: 'CLOUD_CONNECT', payload: { email: patch.cloudEmail ?? email, subscriberId: patch.subscriberId ?? null } });
      await save({ ...patch, isCloudActive: true });
      return;
    }
    case 'need_profile_setup': {
      const patch: Partial<ShopSettings> = { subscriberId: answerSubscriberId(body) || settings.subscriberId };
      if (slug) {
        patch.catalogSlug = slug;
        patch.catalogEnabled = readCatalogEnabled(body);
      }
      await save(patch);
      return;
    }
    case 'not_found':
    case 'revoked':
      dispatch({ type: 'CLOUD_DISCONNECT' });
      await save({ isCloudActive: false, cloudEmail: null, catalogEnabled: false, catalogSlug: null });
      return;
    default:
      console.warn('[CloudHydration] Unknown status from server:', status);
      keepConnected();
  }
}
