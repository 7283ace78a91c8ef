import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ShopSettings } from '../../storage/types';
import { fakeServiceFetch, type FakeServiceFetch } from '../../test/fakeServiceFetch';
import { memoryCoreStore } from '../../test/memoryCoreStore';
import { stateHarness } from '../../test/coreHarness';
import { createActivityLogger } from '../session/activityLog';
import { createInitialState } from '../state/initialState';
import { TOAST_EVENT } from '../toast/toastEvent';
import { createCloudAccountActions } from './cloudAccountActions';
import { dailyBackupDue } from './cloudBackupActions';
import { CLOUD_CONFIG_KEY, PENDING_EMAIL_KEY, PENDING_SINCE_KEY, PENDING_VERIFICATION_KEY, VERIFICATION_COMPLETE_EVENT } from './cloudConfig';
import type { CloudHost } from './cloudHost';
import { checkPendingCloudVerification, hydrateCloudAccount } from './signInChecks';

const SETTINGS: ShopSettings = { deviceId: 'WIN-1', name: 'Toko Sari', locale: 'en', subscriberId: 'S-OLD', currentUserId: null };

function setUp(settings: ShopSettings = SETTINGS) {
  const store = memoryCoreStore({ settings: { ...settings } });
  const initial = createInitialState();
  initial.shopSettings = { ...settings };
  const harness = stateHarness(store, initial);
  const logActivity = createActivityLogger(harness.context);
  const fake = fakeServiceFetch();
  const account = createCloudAccountActions(harness.context, logActivity, { fetch: fake.fetch });
  const host: CloudHost = {
    store,
    getState: harness.context.getState,
    dispatch: harness.context.dispatch,
    logActivity,
    updateSettings: async (patch) => {
      await store.saveSettings(patch);
      harness.context.dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: patch });
    },
    connectCloud: account.connectCloud,
    backup: { exportDocument: async () => '{}', importDocument: async () => ({ success: true }), triggerMediaSync: async () => undefined, reloadPage: () => undefined, fetch: fake.fetch },
  };
  const logs = () => harness.state.activityLogs.map((entry) => [entry.action, entry.details]).reverse();
  return { store, harness, fake, account, host, logs };
}

const toasts: { message: string; type?: string }[] = [];
const onToast = (event: Event) => toasts.push((event as CustomEvent<{ message: string; type?: string }>).detail);

beforeEach(() => {
  toasts.length = 0;
  window.addEventListener(TOAST_EVENT, onToast);
  localStorage.clear();
  sessionStorage.clear();
  delete window.checkForClones;
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});
afterEach(() => {
  window.removeEventListener(TOAST_EVENT, onToast);
  vi.restoreAllMocks();
});

const answerSlug = (fake: FakeServiceFetch, statusBody: unknown, loginBody: unknown) => {
  fake.answer('GET', '/merchant/status', { body: statusBody });
  fake.answer('GET', '/auth/check-login', { body: loginBody });
};

describe('connect and disconnect', () => {
  it('connects, stores the account, asks the slug in turn until one names it, and logs the first connection only', async () => {
    const t = setUp();
    answerSlug(t.fake, { status: 'active' }, { catalog_slug: 'toko-sari', catalog_enabled: false });
    await t.account.connectCloud('owner@toko.id', 'S-9');
    expect(t.store.settings).toMatchObject({ isCloudActive: true, cloudEmail: 'owner@toko.id', subscriberId: 'S-9', catalogSlug: 'toko-sari', catalogEnabled: false });
    expect(t.harness.state.cloud).toMatchObject({ connected: true, email: 'owner@toko.id', subscriberId: 'S-9' });
    expect(t.fake.sent.map((r) => r.path)).toEqual(['/merchant/status', '/auth/check-login']);
    expect(t.fake.sent[0].query).toEqual({ email: 'owner@toko.id', device_id: 'WIN-1' });
    await t.account.connectCloud('owner@toko.id', 'S-9');
    expect(t.logs().filter(([action]) => action === 'Cloud Connected')).toEqual([['Cloud Connected', 'Connected to cloud with email: owner@toko.id']]);
  });

  it('keeps the stored subscriber id when none is given and asks nothing when the settings name a slug', async () => {
    const t = setUp({ ...SETTINGS, catalogSlug: 'punya-slug' });
    await t.account.connectCloud('owner@toko.id', '');
    expect(t.store.settings).toMatchObject({ subscriberId: 'S-OLD', catalogSlug: 'punya-slug' });
    expect(t.fake.sent).toEqual([]);
  });

  it('disconnects: the account and catalogue cleared, the subscriber id kept', async () => {
    const t = setUp({ ...SETTINGS, isCloudActive: true, cloudEmail: 'owner@toko.id', catalogSlug: 'x', catalogEnabled: true });
    t.harness.context.dispatch({ type: 'CLOUD_CONNECT', payload: { email: 'owner@toko.id', subscriberId: 'S-OLD' } });
    await t.account.disconnectCloud();
    expect(t.store.settings).toMatchObject({ isCloudActive: false, cloudEmail: null, catalogEnabled: false, catalogSlug: null, subscriberId: 'S-OLD' });
    expect(t.harness.state.cloud.connected).toBe(false);
    expect(t.logs()).toContainEqual(['Cloud Disconnected', 'Disconnected from cloud (was: owner@toko.id)']);
  });
});

describe('sync', () => {
  const connected = () => {
    const t = setUp({ ...SETTINGS, isCloudActive: true, cloudEmail: 'owner@toko.id' });
    t.harness.context.dispatch({ type: 'CLOUD_CONNECT', payload: { email: 'owner@toko.id', subscriberId: 'S-OLD' } });
    return t;
  };

  it('counts as done only when the service confirms the account', async () => {
    const t = connected();
    t.fake.answer('GET', '/merchant/status', { body: { status: 'active' } });
    const before = t.harness.state.cloud.lastSyncAt;
    await new Promise((done) => setTimeout(done, 2));
    expect(await t.account.syncCloud()).toBe(true);
    expect(t.harness.state.cloud.status).toBe('connected');
    expect(t.harness.state.cloud.lastSyncAt).toBeGreaterThan(before ?? 0);
    expect(t.logs().map(([action]) => action)).toEqual(['Sync Started', 'Sync Completed']);
  });

  it.each([
    ['an unreachable service', 'network-error' as const],
    ['a server failure', { status: 500, body: {} }],
    ['a revoked device', { body: { status: 'revoked' } }],
  ])('reports %s as a failed sync without a new sync time', async (_case, answer) => {
    const t = connected();
    t.fake.answer('GET', '/merchant/status', answer);
    const before = t.harness.state.cloud.lastSyncAt;
    expect(await t.account.syncCloud()).toBe(false);
    expect(t.harness.state.cloud).toMatchObject({ status: 'failed', lastSyncAt: before });
    expect(t.logs().map(([action]) => action)).toEqual(['Sync Started', 'Sync Failed']);
  });

  it('does nothing when not connected', async () => {
    const t = setUp();
    expect(await t.account.syncCloud()).toBe(false);
    expect(t.fake.sent).toEqual([]);
    expect(t.logs()).toEqual([]);
  });
});

describe('revoke a device', () => {
  it.each([
    ['accepted', { body: {} }, true, 'success', 'Device revoked successfully', ['Device Revoked', 'Device revoked: WIN-7']],
    ['refused', { status: 403, body: {} }, false, 'error', 'Failed to revoke device', null],
    ['unreachable', 'network-error' as const, false, 'error', 'Error: merchant /merchant/revoke: network', ['Device Revoke Failed', 'Failed to revoke device: WIN-7']],
  ])('%s', async (_case, answer, ok, type, message, entry) => {
    const t = setUp({ ...SETTINGS, cloudEmail: 'owner@toko.id' });
    t.fake.answer('POST', '/merchant/revoke', answer);
    expect(await t.account.revokeDevice('WIN-7')).toBe(ok);
    expect(JSON.parse(t.fake.sent[0].body ?? '{}')).toEqual({ device_id: 'WIN-7', email: 'owner@toko.id' });
    expect(toasts).toEqual([{ message: expect.stringContaining(message), type }]);
    if (entry) expect(t.logs()).toContainEqual(entry);
    else expect(t.logs()).toEqual([]);
  });
});

describe('pending sign-in check', () => {
  const pending = (since = Date.now()) => {
    localStorage.setItem(PENDING_VERIFICATION_KEY, 'true');
    localStorage.setItem(PENDING_EMAIL_KEY, ' Owner@Toko.id ');
    localStorage.setItem(PENDING_SINCE_KEY, String(since));
  };

  it('keeps waiting while the link is not used', async () => {
    const t = setUp();
    pending();
    t.fake.answer('GET', '/auth/check-login', { body: { login: false, status: 'pending' } });
    await checkPendingCloudVerification(t.host, { fetch: t.fake.fetch });
    expect(localStorage.getItem(PENDING_VERIFICATION_KEY)).toBe('true');
    expect(t.fake.sent[0].query).toEqual({ email: 'owner@toko.id', device_id: 'WIN-1' });
    expect(t.harness.state.cloud.connected).toBe(false);
  });

  it('completes a used link: keys gone, account stored and connected, config written, event raised, clones offered', async () => {
    const t = setUp();
    pending();
    t.fake.answer('GET', '/auth/check-login', { body: { login: true, status: 'logged_in', subscriber_id: 42 } });
    t.fake.answer('GET', '/merchant/status', { body: { status: 'active' } });
    const cloneChecks: string[][] = [];
    window.checkForClones = async (...args) => {
      cloneChecks.push(args);
    };
    const events: unknown[] = [];
    const onDone = (event: Event) => events.push((event as CustomEvent).detail);
    window.addEventListener(VERIFICATION_COMPLETE_EVENT, onDone);
    await checkPendingCloudVerification(t.host, { fetch: t.fake.fetch });
    window.removeEventListener(VERIFICATION_COMPLETE_EVENT, onDone);
    expect([PENDING_VERIFICATION_KEY, PENDING_EMAIL_KEY, PENDING_SINCE_KEY].map((key) => localStorage.getItem(key))).toEqual([null, null, null]);
    expect(t.store.settings).toMatchObject({ subscriberId: '42', cloudEmail: 'owner@toko.id', isCloudActive: true });
    expect(t.harness.state.cloud).toMatchObject({ connected: true, subscriberId: '42' });
    expect(JSON.parse(localStorage.getItem(CLOUD_CONFIG_KEY) ?? 'null')).toEqual({ subscriberId: '42', email: 'owner@toko.id', approved: true });
    expect(events).toEqual([{ email: 'owner@toko.id', subscriberId: '42', success: true }]);
    expect(cloneChecks).toEqual([['owner@toko.id', '42', 'WIN-1']]);
  });

  it.each([
    ['a day', 24 * 3_600_000],
    ['a month', 30 * 24 * 3_600_000],
  ])('a link asked for %s ago is still waited for and completes the sign-in when used', async (_age, age) => {
    const t = setUp();
    pending(Date.now() - age);
    t.fake.answer('GET', '/auth/check-login', { body: { login: false, status: 'pending' } });
    await checkPendingCloudVerification(t.host, { fetch: t.fake.fetch });
    expect(t.fake.sent.map((request) => request.path)).toEqual(['/auth/check-login']);
    expect(localStorage.getItem(PENDING_VERIFICATION_KEY)).toBe('true');
    expect(toasts).toEqual([]);
    t.fake.answer('GET', '/auth/check-login', { body: { login: true, status: 'logged_in', subscriber_id: 'S-9' } });
    t.fake.answer('GET', '/merchant/status', { body: { status: 'active' } });
    await checkPendingCloudVerification(t.host, { fetch: t.fake.fetch });
    expect(localStorage.getItem(PENDING_VERIFICATION_KEY)).toBeNull();
    expect(t.harness.state.cloud).toMatchObject({ connected: true, subscriberId: 'S-9' });
  });

});

describe('start-up account status', () => {
  const stored: ShopSettings = { ...SETTINGS, isCloudActive: true, cloudEmail: 'owner@toko.id', catalogSlug: 'lama', catalogEnabled: true };

  it.each([
    ['active', { body: { status: 'active', subscriber_id: 'S-2', merchant_name: 'Toko Baru', slug: 'baru' } }, true, { subscriberId: 'S-2', shopName: 'Toko Baru', catalogSlug: 'baru', isCloudActive: true }],
    ['revoked', { body: { status: 'revoked' } }, false, { isCloudActive: false, cloudEmail: null, catalogSlug: null, catalogEnabled: false }],
    ['not_found', { status: 404, body: { status: 'not_found' } }, false, { isCloudActive: false, catalogSlug: null }],
    ['need_profile_setup', { body: { status: 'need_profile_setup', subscriber_id: 'S-3' } }, false, { subscriberId: 'S-3', catalogSlug: 'lama' }],
    ['an unknown status', { body: { status: 'paused' } }, true, { isCloudActive: true, catalogSlug: 'lama' }],
    ['an unreachable service', 'network-error' as const, true, { isCloudActive: true, catalogSlug: 'lama' }],
  ])('%s', async (_case, answer, connected, settings) => {
    const t = setUp(stored);
    t.fake.answer('GET', '/merchant/status', answer);
    await hydrateCloudAccount(stored, t.host, { fetch: t.fake.fetch });
    expect(t.harness.state.cloud.connected).toBe(connected);
    expect(t.store.settings).toMatchObject(settings);
  });

  it('asks nothing for a device without an account', async () => {
    const t = setUp();
    await hydrateCloudAccount(SETTINGS, t.host, { fetch: t.fake.fetch });
    expect(t.fake.sent).toEqual([]);
  });
});

describe('daily backup due', () => {
  const at = (h: number, m: number, day = 15) => new Date(2026, 11, day, h, m);
  const yesterday = new Date(2026, 11, 14, 21, 5).toISOString();
  it.each([
    ['before the time', { autoBackupTime: '21:00', lastBackupAt: yesterday }, at(20, 59), false],
    ['at the time, last one yesterday', { autoBackupTime: '21:00', lastBackupAt: yesterday }, at(21, 0), true],
    ['already done today', { autoBackupTime: '21:00', lastBackupAt: at(21, 0).toISOString() }, at(22, 0), false],
    ['caught up late in the day', { autoBackupTime: '09:00', lastBackupAt: yesterday }, at(23, 0), true],
    ['never backed up, time passed', { autoBackupTime: '09:00' }, at(10, 0), true],
    ['switched off', { autoBackupTime: '09:00', autoBackupEnabled: false }, at(10, 0), false],
    ['switch absent counts as on', { autoBackupTime: '09:00', autoBackupEnabled: undefined }, at(10, 0), true],
    ['no time set', { autoBackupTime: '' }, at(10, 0), false],
  ])('%s', (_case, settings, now, due) => {
    expect(dailyBackupDue(settings as ShopSettings, now)).toBe(due);
  });
});
