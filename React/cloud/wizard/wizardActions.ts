// What the wizard's three paths write: the owner and the settings of a new store, the demo,
// and a restored store with its account re-attached and its first cloud backup.
import { writeCloudConfig } from '../../core/cloud/cloudConfig';
import { startDemoSession } from '../../core/demo/demoSession';
import { downloadAllProductMedia } from '../../core/media/productImages';
import { createBackup, getBackups, restoreBackup } from '../../core/remote/cloudBackupApi';
import type { POSAction } from '../../core/state/actions';
import { exportFullBackup } from '../../storage/backup/fullSnapshot';
import { importFullBackup } from '../../storage/backup/importBackup';
import { getAll } from '../../storage/genericOps';
import { getBaseProducts, getCategories } from '../../storage/records/catalogueRecords';
import { getCustomers } from '../../storage/records/customerRecords';
import { getDrafts } from '../../storage/records/draftRecords';
import { getBankAccounts, getExpenses } from '../../storage/records/moneyRecords';
import { getProductSKUs } from '../../storage/records/skuRecords';
import { getTransactions } from '../../storage/records/transactionRecords';
import { createUserWithPin, getUsers, saveUser } from '../../storage/records/usersRecords';
import { getSettings, saveSettings } from '../../storage/settingsOps';
import type { ShopSettings, User } from '../../storage/types';
import { fallbackSettings } from './firstRunRules';

export interface WizardHost {
  dispatch: (action: POSAction) => void;
  connectCloud: (email: string, subscriberId: string) => Promise<void>;
  refreshAppState: () => Promise<void>;
}

/** Creates the owner, stores the settings and logs the owner in. */
export async function completeNewStore(host: WizardHost, choice: { locale: string; currency: string; currencySymbol: string; pin: string }): Promise<User> {
  const owner = await createUserWithPin('Admin', choice.pin, 'admin', false);
  await saveUser(owner);
  host.dispatch({ type: 'ADD_USER', payload: owner });
  const stored = await getSettings();
  const patch: Partial<ShopSettings> = { locale: choice.locale, currency: choice.currency, currencySymbol: choice.currencySymbol, currentUserId: owner.id, hasCompletedFirstRun: true };
  const settings = stored ? { ...stored, ...patch } : fallbackSettings(choice.locale, choice.currency, choice.currencySymbol, owner.id);
  // The owner's own save: a new store replaces stored settings that could not be read.
  await saveSettings(stored ? patch : settings, { replaceUnreadable: true });
  host.dispatch({ type: 'SET_SHOP_SETTINGS', payload: (await getSettings()) ?? settings });
  host.dispatch({ type: 'LOGIN', payload: owner });
  return owner;
}

export type DemoOutcome = 'started' | 'needsConfirmation' | { failed: string };

/** The demo; on a device with data of its own only once confirmed (it is backed up first). */
export async function startWizardDemo(host: WizardHost, deviceId: string, locale: string, confirmed: boolean): Promise<DemoOutcome> {
  const start = await startDemoSession({ deviceId, locale, confirmed });
  if (!start.started) return start.reason === 'needsConfirmation' ? 'needsConfirmation' : { failed: start.message ?? 'backup failed' };
  await host.refreshAppState();
  await loadStoresIntoState(host);
  const users = await getAll<User>('users');
  const demoAdmin = users.find((user) => user.id === 'demo_admin');
  if (demoAdmin) host.dispatch({ type: 'LOGIN', payload: demoAdmin });
  return 'started';
}

/**
 * Puts what the stores now hold into the state: the settings and every list the screens show
 * right after the wizard, so none of them still shows the shop that was there before.
 */
export async function loadStoresIntoState(host: WizardHost): Promise<void> {
  const settings = await getSettings();
  const [categories, baseProducts, skus, customers, transactions, drafts, expenses, bankAccounts, users] = await Promise.all([
    getCategories(),
    getBaseProducts(),
    getProductSKUs(),
    getCustomers(),
    getTransactions(),
    getDrafts(),
    getExpenses(),
    getBankAccounts(),
    getUsers(),
  ]);
  if (settings) host.dispatch({ type: 'SET_SHOP_SETTINGS', payload: settings });
  host.dispatch({ type: 'SET_CATEGORIES', payload: categories });
  host.dispatch({ type: 'SET_BASE_PRODUCTS', payload: baseProducts });
  host.dispatch({ type: 'SET_SKUS', payload: skus });
  host.dispatch({ type: 'SET_CUSTOMERS', payload: customers });
  host.dispatch({ type: 'SET_TRANSACTIONS', payload: transactions });
  host.dispatch({ type: 'SET_DRAFTS', payload: drafts });
  host.dispatch({ type: 'SET_EXPENSES', payload: expenses });
  host.dispatch({ type: 'SET_BANK_ACCOUNTS', payload: bankAccounts });
  host.dispatch({ type: 'SET_USERS', payload: users });
}

export interface RestoreAccount {
  email: string;
  subscriberId: string;
  deviceId: string;
  locale: string;
}

export const RESTORE_COMPLETE_KEY = 'morvel_restore_complete';
export const RESTORE_DEVICE_KEY = 'morvel_restore_deviceId';

/** Downloads the chosen device's backup into this device and re-attaches the account. */
export async function restoreIntoDevice(host: WizardHost, account: RestoreAccount, sourceDeviceId: string, onCreatingBackup: () => void): Promise<{ ok: true } | { ok: false; message?: string }> {
  const credentials = { email: account.email, subscriberId: account.subscriberId, deviceId: account.deviceId };
  const restored = await restoreBackup(credentials, sourceDeviceId, '', async (text, keep) => {
    try {
      // The document's pictures this device lacks are queued, as after every import.
      const result = await importFullBackup(text, { keepDeviceId: keep.deviceId, queueMissingMedia: downloadAllProductMedia });
      return { success: true, warning: result.warningKey };
    } catch (error) {
      return { success: false, message: error instanceof Error ? error.message : String(error) };
    }
  });
  if (!restored.success) return { ok: false, message: restored.message };

  const users = await getAll<User>('users');
  const admin = users.find((user) => user.role === 'admin');
  await saveSettings({ hasCompletedFirstRun: true, locale: account.locale, isCloudActive: true, cloudEmail: account.email });
  if (admin) {
    try {
      await saveSettings({ currentUserId: admin.id });
    } catch (error) {
      console.warn('[FirstRun] Failed to persist currentUserId after restore:', error);
    }
  }
  await loadStoresIntoState(host);
  if (admin) host.dispatch({ type: 'LOGIN', payload: admin });
  await host.connectCloud(account.email, account.subscriberId);
  const settings = await getSettings();
  writeCloudConfig({ shopName: settings?.name || 'Restored Store', email: account.email, subscriberId: account.subscriberId, approved: true });
  const deviceId = settings?.deviceId || account.deviceId;
  localStorage.setItem(RESTORE_COMPLETE_KEY, 'true');
  localStorage.setItem(RESTORE_DEVICE_KEY, deviceId);

  onCreatingBackup();
  const own = { ...credentials, deviceId };
  const uploaded = await createBackup(own, await exportFullBackup());
  if (uploaded.status !== 'success') console.warn('[FirstRun] First cloud backup failed:', (uploaded as { message?: unknown }).message);
  host.dispatch({ type: 'SET_BACKUPS', payload: (await getBackups(own)).filter((entry) => entry.id === deviceId) });
  host.dispatch({ type: 'SET_DEVICE_ID', payload: deviceId });
  writeCloudConfig({ shopName: settings?.name || 'Restored Store', email: account.email, subscriberId: account.subscriberId, approved: true, deviceId });
  try {
    await host.refreshAppState();
  } catch (error) {
    console.warn('[FirstRun] refreshAppState after restore failed:', error);
  }
  return { ok: true };
}
