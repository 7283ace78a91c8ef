// The full data reset over the real stores (the database file and IndexedDB): a first start
// afterwards, with the last local backup and the non-runtime keys left.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BACKENDS, freshRecords, quietStorageLogs, type Backend, type RecordModules } from '../../test/recordModules';
import { fillEveryStore } from '../../test/shopFixture';
import { STORE_NAMES } from '../../storage/storeNames';
import { resetAllData, type ResetDeps } from './resetAllData';

function deps(r: RecordModules, overrides: Partial<ResetDeps> = {}) {
  return {
    settings: { deviceId: 'WIN-a' },
    cloudConnected: false,
    revokeDevice: vi.fn(async () => undefined),
    clearAllStores: r.reset.clearAllStores,
    clearResetRuntimeState: r.reset.clearResetRuntimeState,
    resetSettingsToDefault: r.reset.resetSettingsToDefault,
    notify: vi.fn(),
    scheduleReload: vi.fn(),
    ...overrides,
  } satisfies ResetDeps;
}

describe.each(BACKENDS)('the full data reset through %s', (backend: Backend) => {
  let r: RecordModules;

  beforeEach(async () => {
    quietStorageLogs();
    r = await freshRecords(backend);
    await fillEveryStore(r);
    const local = await import('../../storage/backup/localBackup');
    await local.saveLocalBackup();
    localStorage.setItem('morvel_cart_snapshot', '[1]');
    localStorage.setItem('morvel_connected_printer', 'x');
    localStorage.setItem('mvpos_cloud_config', '{}');
    localStorage.setItem('morvel.productGridColumns', '5');
    sessionStorage.setItem('morvel_demo_session_active', 'true');
  });

  afterEach(() => {
    r.fake?.uninstall();
    vi.restoreAllMocks();
  });

  it('leaves a first start: every store empty, default settings, no runtime keys; the local backup survives', async () => {
    const d = deps(r);
    expect(await resetAllData('RESET', d)).toBe(true);
    for (const store of STORE_NAMES.filter((name) => name !== 'settings' && name !== 'local_backup')) {
      expect(await r.generic.getAll(store), store).toEqual([]);
    }
    const settings = await r.settings.getSettings();
    expect(settings).toMatchObject({ name: 'Morvel POS', hasCompletedFirstRun: false, currentUserId: null, isCloudActive: false, memberDiscountRate: 2 });
    expect(settings?.deviceId).not.toBe('WIN-a');
    expect(await r.idb.idbGetAll('local_backup')).toHaveLength(1);
    expect(localStorage.getItem('morvel_cart_snapshot')).toBeNull();
    expect(localStorage.getItem('morvel_connected_printer')).toBeNull();
    expect(localStorage.getItem('mvpos_cloud_config')).toBeNull();
    expect(localStorage.getItem('morvel.productGridColumns')).toBe('5');
    expect(sessionStorage.length).toBe(0);
    expect(d.notify).toHaveBeenCalledWith('success');
    expect(d.scheduleReload).toHaveBeenCalledWith(1500);
    expect(d.revokeDevice).not.toHaveBeenCalled();
  });

  it('without the word RESET nothing is touched', async () => {
    const d = deps(r);
    expect(await resetAllData('reset', d)).toBe(false);
    expect(d.notify).toHaveBeenCalledWith('error');
    expect(await r.generic.getAll('transactions')).toHaveLength(3);
  });

  it('with a cloud account the device is revoked first, and a failed revoke does not stop the reset', async () => {
    const revokeDevice = vi.fn(async () => Promise.reject(new Error('offline')));
    const d = deps(r, { cloudConnected: true, revokeDevice });
    expect(await resetAllData('RESET', d)).toBe(true);
    expect(revokeDevice).toHaveBeenCalledWith('WIN-a');
    expect(await r.generic.getAll('users')).toEqual([]);
  });

  it('a failure while emptying reports it, does not reload and lets the owner run it again', async () => {
    const d = deps(r, { clearAllStores: async () => Promise.reject(new Error('blocked')) });
    expect(await resetAllData('RESET', d)).toBe(false);
    expect(d.notify).toHaveBeenCalledWith('error');
    expect(d.scheduleReload).not.toHaveBeenCalled();
  });
});
