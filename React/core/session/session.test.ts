import { beforeEach, describe, expect, it, vi } from 'vitest';
import { hashPin } from '../../storage/pinHash';
import type { User } from '../../storage/types';
import { type CorePage, firstPage, reloadPage, stateHarness } from '../../test/coreHarness';
import { quietStorageLogs } from '../../test/recordModules';
import { cartLine } from '../../test/stateFixtures';
import { bootApplication } from '../provider/boot';
import type { POSAction } from '../state/actions';
import { createInitialState } from '../state/initialState';
import { SESSION_USER_KEY } from './actionContext';
import { createActivityLogger } from './activityLog';
import { createLogin, createLogout } from './login';
import { legacyPinForm } from './pinMatch';
import { createUserActions, createBankAccountActions } from './recordActions';
import { createSettingsUpdater } from './settingsUpdater';

let logs: ReturnType<typeof quietStorageLogs>;
beforeEach(() => {
  logs = quietStorageLogs();
});

async function machineWith(users: User[]): Promise<CorePage> {
  const page = await firstPage();
  await page.store.initializeDefaultData();
  for (const user of users) await page.users.saveUser(user);
  return page;
}

function session(page: CorePage, initial = createInitialState()) {
  const harness = stateHarness(page.store, initial);
  const logActivity = createActivityLogger(harness.context);
  return {
    harness,
    logActivity,
    login: createLogin(harness.context, logActivity),
    logout: createLogout(harness.context, logActivity),
    users: createUserActions(harness.context, logActivity),
    banks: createBankAccountActions(harness.context),
    settings: createSettingsUpdater(harness.context, logActivity),
  };
}

const storedLogs = (page: CorePage) => page.fake.rows('SELECT userId, userName, action, details FROM activity_logs ORDER BY timestamp');

describe('login', () => {
  it('logs a user in by the current PIN hash and records the session three times', async () => {
    const owner: User = { id: 'U-1', name: 'Sari', role: 'admin', pinHash: await hashPin('4821') };
    const page = await machineWith([owner]);
    const s = session(page);
    expect(await s.login('4821')).toBe(true);
    expect(s.harness.state.currentUser?.id).toBe('U-1');
    expect(s.harness.state.isAuthenticated).toBe(true);
    expect(s.harness.state.shopSettings.currentUserId).toBe('U-1');
    expect((await page.store.getSettings())?.currentUserId).toBe('U-1');
    expect(window.localStorage.getItem(SESSION_USER_KEY)).toBe('U-1');
    expect(s.harness.state.activityLogs[0]).toMatchObject({
      action: 'Login',
      details: 'User Sari (admin) logged in successfully',
      userId: 'U-1',
      userName: 'Sari',
    });
    expect(storedLogs(page)).toEqual([{ userId: 'U-1', userName: 'Sari', action: 'Login', details: 'User Sari (admin) logged in successfully' }]);
  });

  it('refuses a wrong PIN, writes "Login Failed" and never the typed digits', async () => {
    const page = await machineWith([{ id: 'U-1', name: 'Sari', role: 'admin', pinHash: await hashPin('4821') }]);
    const s = session(page);
    expect(await s.login('9377')).toBe(false);
    expect(s.harness.state.isAuthenticated).toBe(false);
    expect(s.harness.state.activityLogs[0]).toMatchObject({ action: 'Login Failed', details: 'Invalid PIN attempt', userId: 'unknown', userName: 'Unknown' });
    const everything = JSON.stringify([s.harness.state.activityLogs, storedLogs(page), { ...window.localStorage }]);
    expect(everything).not.toContain('9377');
    expect(everything).not.toContain(await hashPin('9377'));
  });

  it('lets the first user in the store order in when two share a PIN', async () => {
    const hash = await hashPin('1111');
    const page = await machineWith([
      { id: 'U-a', name: 'A', role: 'staff', pinHash: hash },
      { id: 'U-b', name: 'B', role: 'staff', pinHash: hash },
    ]);
    const s = session(page);
    expect(await s.login('1111')).toBe(true);
    expect(s.harness.state.currentUser?.id).toBe('U-a');
  });

  it.each<[string, (pin: string) => Promise<Partial<User>>]>([
    ['the base64 form of older versions', async (pin) => ({ pinHash: legacyPinForm(pin) })],
    ['a plain PIN of older versions', async (pin) => ({ pin })],
  ])('accepts %s and rewrites the record with the current hash', async (_name, form) => {
    const page = await machineWith([{ id: 'U-old', name: 'Budi', role: 'staff', ...(await form('2580')) }]);
    const s = session(page);
    expect(await s.login('2580')).toBe(true);
    const hash = await hashPin('2580');
    const [row] = page.fake.rows("SELECT pinHash, pin FROM users WHERE id = 'U-old'");
    expect(row).toEqual({ pinHash: hash, pin: null });
    expect(s.harness.state.currentUser).toMatchObject({ id: 'U-old', pinHash: hash });
    expect(s.harness.state.currentUser).not.toHaveProperty('pin');
    // The upgraded record keeps logging in; the older form alone no longer would.
    expect(await session(page).login('2580')).toBe(true);
  });
});

describe('logout', () => {
  it('clears the sale and the session, and the next page load shows nobody logged in', async () => {
    const owner: User = { id: 'U-1', name: 'Sari', role: 'admin', pinHash: await hashPin('4821') };
    const page = await machineWith([owner]);
    await page.settings.saveSettings({ hasCompletedFirstRun: true });
    const s = session(page);
    await s.login('4821');
    const sale: POSAction[] = [
      { type: 'SET_CART', payload: [cartLine('S1')] },
      { type: 'SET_SELECTED_CUSTOMER', payload: { id: 'CU-1', name: 'Ani', isMember: true, points: 0 } },
      { type: 'SET_MANUAL_DISCOUNT', payload: { discount: 5, type: 'nominal' } },
    ];
    for (const action of sale) s.harness.context.dispatch(action);

    await s.logout();
    expect(s.harness.state).toMatchObject({ currentUser: null, isAuthenticated: false, cart: [], selectedCustomer: null, manualDiscount: 0 });
    expect(s.harness.state.shopSettings.currentUserId).toBeNull();
    expect(s.harness.state.activityLogs[0]).toMatchObject({ action: 'Logout', details: 'User Sari logged out', userId: 'U-1' });
    expect(window.localStorage.getItem(SESSION_USER_KEY)).toBeNull();
    expect((await page.store.getSettings())?.currentUserId).toBeNull();

    // A settings change made afterwards from the state does not bring the session back.
    await s.settings.updateSettings({ taxRate: 10 });
    const next = await reloadPage(page);
    const booted = stateHarness(next.store);
    await bootApplication({
      store: next.store,
      dispatch: booted.context.dispatch,
      triggerMediaSync: async () => undefined,
      checkDeviceAccountStatus: async () => undefined,
      localStore: window.localStorage,
    });
    expect(booted.state.isInitialized).toBe(true);
    expect(booted.state.isAuthenticated).toBe(false);
  });
});

describe('updateSettings', () => {
  it('saves only the patch: a stale session user or name in the state is never written back', async () => {
    const page = await machineWith([]);
    await page.settings.saveSettings({ name: 'Renamed elsewhere', currentUserId: null }, { allowClearCurrentUserId: true });
    const initial = createInitialState();
    const stale = { ...initial, shopSettings: { ...initial.shopSettings, name: 'Old name', currentUserId: 'U-stale' } };
    const s = session(page, stale);
    await s.settings.updateSettings({ taxRate: 7 });
    expect(await page.store.getSettings()).toMatchObject({ taxRate: 7, name: 'Renamed elsewhere', currentUserId: null });
    expect(s.harness.state.shopSettings.taxRate).toBe(7);
  });

  it.each<[string, Record<string, unknown>, string | null]>([
    ['tax rate', { taxRate: 10 }, 'Tax rate changed from 11% to 10%'],
    ['tax rate before the name', { taxRate: 12, name: 'Warung' }, 'Tax rate changed from 11% to 12%'],
    ['member discount', { memberDiscountRate: 3 }, 'Member discount rate changed from 5% to 3%'],
    ['logo printing off', { printLogo: false }, 'Print logo disabled'],
    ['printer', { printerName: 'Kitchen-58' }, 'Printer changed to: Kitchen-58'],
    ['QR image', { qrCodeImage: 'data:image/png;base64,AA' }, 'QR Code image updated'],
    ['an unchanged value', { taxRate: 11 }, null],
    ['a field without a rule', { themeColor: '#112233' }, null],
  ])('logs the %s change at once', async (_name, patch, details) => {
    const page = await machineWith([]);
    const s = session(page);
    await s.settings.updateSettings(patch);
    const entries = s.harness.state.activityLogs.filter((e) => e.action === 'Settings Changed');
    expect(entries.map((e) => e.details)).toEqual(details ? [details] : []);
  });
});

describe('updateSettings delayed entries', () => {
  it('writes one shop-name entry 800 ms after the last keystroke, with the final name', async () => {
    vi.useFakeTimers();
    try {
      const saved: unknown[] = [];
      const logged: unknown[] = [];
      const initial = createInitialState();
      let state = initial;
      const context = {
        store: { saveSettings: async (patch: unknown) => void saved.push(patch) } as never,
        dispatch: (action: { type: string; payload?: unknown }) => {
          if (action.type === 'UPDATE_SHOP_SETTINGS') state = { ...state, shopSettings: { ...state.shopSettings, ...(action.payload as object) } };
        },
        getState: () => state,
      };
      const updater = createSettingsUpdater(context as never, async (action, details) => void logged.push([action, details]));
      for (const name of ['W', 'Wa', 'War', 'Warung']) {
        await updater.updateSettings({ name });
        await vi.advanceTimersByTimeAsync(300);
      }
      expect(logged).toEqual([]);
      await updater.updateSettings({ taxRate: 5 });
      expect(logged).toEqual([['Settings Changed', 'Tax rate changed from 11% to 5%']]);
      await vi.advanceTimersByTimeAsync(799 - 300);
      expect(logged).toHaveLength(1);
      await vi.advanceTimersByTimeAsync(1);
      expect(logged).toEqual([
        ['Settings Changed', 'Tax rate changed from 11% to 5%'],
        ['Settings Changed', 'Shop name changed to: Warung'],
      ]);
      await updater.updateSettings({ address: 'Jl. Melati 4' });
      updater.dispose();
      await vi.advanceTimersByTimeAsync(2000);
      expect(logged).toHaveLength(2);
      expect(saved).toHaveLength(6);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('activity log', () => {
  it('names the stored session user when no acting user is given, and "unknown" without one', async () => {
    const page = await machineWith([{ id: 'U-9', name: 'Rina', role: 'staff' }]);
    const s = session(page);
    await s.logActivity('Test', 'first');
    expect(s.harness.state.activityLogs[0]).toMatchObject({ userId: 'unknown', userName: 'Unknown' });
    await page.settings.saveSettings({ currentUserId: 'U-9' });
    await s.logActivity('Test', 'second');
    expect(s.harness.state.activityLogs[0]).toMatchObject({ userId: 'U-9', userName: 'Rina', details: 'second' });
    expect(s.harness.state.activityLogs[0].id).toMatch(/^L-\d+-[0-9a-z]+$/);
  });

  it('keeps the entry in the state when storing it fails, and never fails its caller', async () => {
    const page = await machineWith([]);
    const s = session(page);
    const failing = { ...page.store, saveActivityLog: async () => Promise.reject(new Error('disk full')) };
    const harness = stateHarness(failing);
    const logActivity = createActivityLogger(harness.context);
    await expect(logActivity('Test', { pin: '1234', note: 'kept' })).resolves.toBeUndefined();
    expect(harness.state.activityLogs[0].details).toBe('{"note":"kept"}');
    expect(logs.error).toHaveBeenCalledWith('Failed to persist activity log', expect.any(Error));
    expect(s.harness.state.activityLogs).toEqual([]);
  });
});

describe('user and bank-account actions', () => {
  it('adds, renames, re-PINs and deletes a user with their entries; the state never holds the plain PIN', async () => {
    const page = await machineWith([]);
    const s = session(page);
    const user: User = { id: 'U-5', name: 'Dewi', role: 'staff', pinHash: await hashPin('1357') };
    await s.users.addUser(user);
    await s.users.updateUser('U-5', { name: 'Dewi S', role: 'admin', permissions: { showInSidebarInventory: true } as never });
    await s.users.updateUserPin('U-5', '8642');
    const newHash = await hashPin('8642');
    expect(s.harness.state.users[0]).toMatchObject({ name: 'Dewi S', role: 'staff', pinHash: newHash });
    expect(JSON.stringify(s.harness.state)).not.toContain('8642');
    expect(page.fake.rows("SELECT pinHash FROM users WHERE id = 'U-5'")).toEqual([{ pinHash: newHash }]);
    await s.users.deleteUser('U-5');
    expect(s.harness.state.users).toEqual([]);
    expect(s.harness.state.activityLogs.map((e) => [e.action, e.details]).reverse()).toEqual([
      ['User Created', 'New user created: Dewi (staff)'],
      ['User Updated', 'User Dewi S updated: name: "Dewi" → "Dewi S", permissions updated'],
      ['PIN Changed', 'PIN changed for user: Dewi S'],
      ['User Deleted', 'User deleted: Dewi S'],
    ]);
  });

  it('only stores again a user whose id the state already holds', async () => {
    const page = await machineWith([]);
    const known: User = { id: 'U-7', name: 'Known', role: 'staff' };
    const initial = createInitialState();
    const s = session(page, { ...initial, users: [known] });
    await s.users.addUser({ ...known, name: 'Changed' });
    expect(s.harness.state.users).toEqual([known]);
    expect(s.harness.state.activityLogs).toEqual([]);
    expect(page.fake.rows("SELECT name FROM users WHERE id = 'U-7'")).toEqual([{ name: 'Changed' }]);
  });

  it('adds, updates and deletes bank accounts without log entries', async () => {
    const page = await machineWith([]);
    const s = session(page, { ...createInitialState(), bankAccounts: await page.store.getBankAccounts() });
    const added = await s.banks.addBankAccount({ name: 'BRI', acc: '0012', color: 'bg-blue-600' });
    expect(added.id).toMatch(/^B-/);
    await s.banks.updateBankAccount(added.id, { acc: '0099' });
    await s.banks.updateBankAccount('nope', { acc: '1' });
    await s.banks.deleteBankAccount('bca');
    expect(s.harness.state.bankAccounts.map((a) => `${a.id}:${a.acc}`)).toEqual(['mandiri:4359613964481', `${added.id}:0099`]);
    expect(page.fake.rows('SELECT id FROM bank_accounts ORDER BY id').map((r) => r.id).sort()).toEqual([added.id, 'mandiri'].sort());
    expect(s.harness.state.activityLogs).toEqual([]);
  });
});
