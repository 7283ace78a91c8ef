import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ShopSettings, User } from '../../storage/types';
import { type CorePage, firstPage, reloadPage, stateHarness } from '../../test/coreHarness';
import { quietStorageLogs } from '../../test/recordModules';
import { SESSION_USER_KEY } from '../session/actionContext';
import { bootApplication } from './boot';

const owner: User = { id: 'U-owner', name: 'Owner', role: 'admin', pinHash: 'a'.repeat(64) };

async function boot(page: CorePage) {
  const harness = stateHarness(page.store);
  const triggerMediaSync = vi.fn(async () => undefined);
  const checkDeviceAccountStatus = vi.fn(async () => undefined);
  await bootApplication({
    store: page.store,
    dispatch: harness.context.dispatch,
    triggerMediaSync,
    checkDeviceAccountStatus,
    localStore: window.localStorage,
  });
  return { harness, triggerMediaSync, checkDeviceAccountStatus };
}

/** A machine that has been through the first run, with one owner. */
async function preparedMachine(settings: Partial<ShopSettings>, withoutSessionField = false): Promise<CorePage> {
  const page = await firstPage();
  await page.store.initializeDefaultData();
  await page.settings.saveSettings({ hasCompletedFirstRun: true, ...settings }, { allowClearCurrentUserId: true });
  if (withoutSessionField) {
    const { currentUserId: _dropped, ...value } = (await page.settings.getSettings()) ?? {};
    void _dropped;
    await page.generic.put('settings', { id: 'shopSettings', value });
  }
  await page.users.saveUser(owner);
  return reloadPage(page);
}

beforeEach(() => {
  quietStorageLogs();
});
afterEach(() => vi.useRealTimers());

describe('boot', () => {
  it('writes the defaults on a first run and logs nobody in', async () => {
    const page = await firstPage();
    const { harness, triggerMediaSync } = await boot(page);
    const { state } = harness;
    expect(state.isInitialized).toBe(true);
    expect(state.isAuthenticated).toBe(false);
    expect(state.users).toEqual([]);
    expect(state.bankAccounts.map((a) => a.id)).toEqual(['bca', 'mandiri']);
    expect(state.suppliers.map((s) => s.id)).toEqual(['self']);
    expect(state.shopSettings).toMatchObject({ name: 'Morvel POS', hasCompletedFirstRun: false, isCloudActive: false, memberDiscountRate: 2 });
    expect(state.shopSettings.deviceId).toMatch(/.+/);
    // Stored in the shell's database, not only in the state.
    expect(page.fake.rows("SELECT id FROM bank_accounts ORDER BY id").map((r) => r.id)).toEqual(['bca', 'mandiri']);
    expect(page.fake.rows("SELECT id FROM suppliers").map((r) => r.id)).toEqual(['self']);
    expect(page.fake.rows("SELECT id FROM settings").map((r) => r.id)).toEqual(['shopSettings']);
    expect(triggerMediaSync).toHaveBeenCalledTimes(1);
    // Initialized is the last step of the boot's dispatches that fill the state.
    const types = harness.dispatched.map((a) => a.type);
    expect(types.indexOf('SET_INITIALIZED')).toBeGreaterThan(types.indexOf('SET_USERS'));
    expect(types.slice(types.indexOf('SET_CATEGORIES'), types.indexOf('SET_DELIVERY_DRIVERS') + 1)).toEqual([
      'SET_CATEGORIES', 'SET_BASE_PRODUCTS', 'SET_SKUS', 'SET_CUSTOMERS', 'SET_TRANSACTIONS', 'SET_DRAFTS',
      'SET_EXPENSES', 'SET_BANK_ACCOUNTS', 'SET_USERS', 'SET_ACTIVITY_LOGS', 'SET_SUPPLIERS', 'SET_DELIVERY_DRIVERS',
    ]);
  });

  it.each<[string, Partial<ShopSettings>, boolean, string | null, boolean]>([
    ['resumes the user recorded in the settings', { currentUserId: owner.id }, false, null, true],
    ['does not resume after a logout, whatever local storage still says', { currentUserId: null }, false, owner.id, false],
    ['uses the local-storage copy when the settings have no session field', {}, true, owner.id, true],
    ['logs nobody in without any recorded session', {}, true, null, false],
    ['logs nobody in for a recorded user who no longer exists', { currentUserId: 'U-gone' }, false, null, false],
  ])('%s', async (_name, settings, withoutSessionField, localCopy, resumed) => {
    const page = await preparedMachine(settings, withoutSessionField);
    if (localCopy) window.localStorage.setItem(SESSION_USER_KEY, localCopy);
    const { state } = (await boot(page)).harness;
    expect(state.isInitialized).toBe(true);
    expect(state.isAuthenticated).toBe(resumed);
    expect(state.currentUser?.id ?? null).toBe(resumed ? owner.id : null);
    // The state's copy of the session user agrees with what was resumed.
    if (resumed) expect(state.shopSettings.currentUserId).toBe(owner.id);
    if (resumed) expect(window.localStorage.getItem(SESSION_USER_KEY)).toBe(owner.id);
    if (resumed) expect((await page.store.getSettings())?.currentUserId).toBe(owner.id);
  });

  it.each([
    ['after a logout', false],
    ['when the settings have no session field', true],
  ])('never resumes a user from a stale IndexedDB settings copy %s', async (_name, withoutSessionField) => {
    const page = await preparedMachine({ currentUserId: null }, withoutSessionField);
    // An older copy of the settings in IndexedDB still names the owner.
    await page.idb.idbPut('settings', { id: 'shopSettings', value: { currentUserId: owner.id, hasCompletedFirstRun: true } });
    const { state } = (await boot(page)).harness;
    expect(state.isAuthenticated).toBe(false);
    expect(state.currentUser).toBeNull();
  });

  it('resets the online-order sync point when the order store is empty', async () => {
    const page = await preparedMachine({ lastOnlineSync: 1_700_000_000 });
    const { state } = (await boot(page)).harness;
    expect(state.shopSettings.lastOnlineSync).toBe(0);
    expect((await page.store.getSettings())?.lastOnlineSync).toBe(0);
  });

  it('connects the cloud state and asks for the account status when the settings hold an account', async () => {
    const page = await preparedMachine({ isCloudActive: true, cloudEmail: 'owner@shop.id', subscriberId: 'S-9' });
    const { harness, checkDeviceAccountStatus } = await boot(page);
    expect(harness.state.cloud).toMatchObject({ connected: true, email: 'owner@shop.id', subscriberId: 'S-9', status: 'connected' });
    expect(checkDeviceAccountStatus).toHaveBeenCalledTimes(1);
  });
});
