// The provider's background timers once the state is initialized: the two backup checkers,
// the pending sign-in check and the online-order poll triggers. The work itself belongs to
// the cloud and online-order modules; these hooks only decide when it runs.
import { useEffect, useRef } from 'react';
import type { ShopSettings } from '../../storage/types';
import type { BackupCheckContext } from '../backup/backupContext';
import type { POSState } from '../state/stateTypes';
import type { CoreStore } from './coreStore';
import { pageIsVisible, startPeriodicChecker } from './periodicChecker';
import type { BackgroundServices } from './providerServices';

export const BACKUP_CHECK_FIRST_DELAY_MS = 5_000;
export const BACKUP_CHECK_PERIOD_MS = 30_000;
export const PENDING_SIGN_IN_PERIOD_MS = 5_000;
export const ONLINE_ORDER_RESUME_DELAY_MS = 2_500;

/** The stored settings laid over the state's, so a change saved elsewhere counts at once. */
async function currentSettings(store: CoreStore, stateSettings: ShopSettings): Promise<ShopSettings> {
  try {
    return { ...stateSettings, ...((await store.getSettings()) ?? {}) };
  } catch {
    return stateSettings;
  }
}

function useBackupChecker(
  enabled: boolean,
  store: CoreStore,
  settingsRef: { current: ShopSettings },
  run: (settings: ShopSettings, context: BackupCheckContext) => Promise<void>,
  context: BackupCheckContext,
  tag: string,
  restartKey: string,
): void {
  useEffect(() => {
    if (!enabled) return undefined;
    return startPeriodicChecker({
      firstDelayMs: BACKUP_CHECK_FIRST_DELAY_MS,
      periodMs: BACKUP_CHECK_PERIOD_MS,
      isActive: pageIsVisible,
      run: async () => run(await currentSettings(store, settingsRef.current), context),
      onError: (error) => console.warn(tag, error),
    });
  }, [enabled, store, settingsRef, run, context, tag, restartKey]);
}

function usePendingSignInCheck(enabled: boolean, checkPendingSignIn: BackgroundServices['checkPendingSignIn']): void {
  useEffect(() => {
    if (!enabled) return undefined;
    let running = false;
    const check = () => {
      if (running || window.localStorage.getItem('pending_cloud_verification') !== 'true') return;
      running = true;
      checkPendingSignIn()
        .catch((error: unknown) => console.warn('[CloudAuth] Pending sign-in check failed:', error))
        .finally(() => {
          running = false;
        });
    };
    const onVisible = () => {
      if (pageIsVisible()) check();
    };
    check();
    const interval = setInterval(check, PENDING_SIGN_IN_PERIOD_MS);
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      clearInterval(interval);
      document.removeEventListener('visibilitychange', onVisible);
    };
  }, [enabled, checkPendingSignIn]);
}

function useOnlineOrderPollTriggers(
  enabled: boolean,
  restartKey: string,
  { pollOnlineOrders, stopOnlineOrderPoll }: Pick<BackgroundServices, 'pollOnlineOrders' | 'stopOnlineOrderPoll'>,
): void {
  useEffect(() => {
    if (!enabled) return undefined;
    let resume: ReturnType<typeof setTimeout> | null = null;
    const cancelResume = () => {
      if (resume !== null) clearTimeout(resume);
      resume = null;
    };
    const poll = () => void pollOnlineOrders(true).catch((error: unknown) => console.warn('[OnlineOrders] Poll failed:', error));
    const resumeSoon = () => {
      cancelResume();
      resume = setTimeout(poll, ONLINE_ORDER_RESUME_DELAY_MS);
    };
    const onVisibility = () => {
      if (pageIsVisible()) resumeSoon();
      else {
        cancelResume();
        stopOnlineOrderPoll();
      }
    };
    const onFocus = () => {
      if (pageIsVisible()) resumeSoon();
    };
    poll();
    document.addEventListener('visibilitychange', onVisibility);
    window.addEventListener('focus', onFocus);
    return () => {
      cancelResume();
      stopOnlineOrderPoll();
      document.removeEventListener('visibilitychange', onVisibility);
      window.removeEventListener('focus', onFocus);
    };
  }, [enabled, restartKey, pollOnlineOrders, stopOnlineOrderPoll]);
}

export function useBackgroundWork(state: POSState, store: CoreStore, services: BackgroundServices, backupContext: BackupCheckContext): void {
  const settings = state.shopSettings;
  const settingsRef = useRef(settings);
  settingsRef.current = settings;
  const on = state.isInitialized;

  const cloudKey = JSON.stringify([
    state.cloud.connected,
    state.cloud.email,
    state.cloud.subscriberId,
    settings.autoBackupEnabled,
    settings.autoBackupTime,
    settings.cloudEmail,
    settings.subscriberId,
    settings.deviceId,
    settings.locale,
  ]);
  const localKey = JSON.stringify([settings.localAutoBackupEnabled, settings.localAutoBackupTimes, settings.isCloudActive, settings.isDemoMode]);
  const pollKey = JSON.stringify([settings.onlineOrdersEnabled, settings.subscriberId, settings.deviceId]);

  useBackupChecker(on, store, settingsRef, services.runCloudBackupCheck, backupContext, '[AutoBackup] Cloud backup check failed:', cloudKey);
  useBackupChecker(on, store, settingsRef, services.runLocalBackupCheck, backupContext, '[LocalAutoBackup] Local backup check failed:', localKey);
  usePendingSignInCheck(on, services.checkPendingSignIn);
  useOnlineOrderPollTriggers(on, pollKey, services);
}
