// What the wizard's demo and restore paths leave in the state and the stores, over the real
// stores: the demo's lists replace those of a shop that was there, a restore queues the
// pictures it names, and the activation names the shop by its settings.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { POSAction } from '../../core/state/actions';
import type { POSState } from '../../core/state/stateTypes';
import { fakeServiceFetch } from '../../test/fakeServiceFetch';
import { freshStorage, type StorageModules } from '../../test/freshStorage';
import type { BaseProduct, Category, MediaQueueJob, ShopSettings } from '../../storage/types';

const OWN_PRODUCT = { id: 'P-own', name: 'Kopi Sendiri', category: 'C-own', hasVariants: false, variantGroups: [], isActive: true, createdAt: 1, updatedAt: 1 } as unknown as BaseProduct;
const OWN_CATEGORY: Category = { id: 'C-own', name: 'Milik Toko' };

let m: StorageModules;

/** A host whose dispatches run through the application's reducer, starting from a state that shows the shop's own lists. */
async function stateHost() {
  const [{ posReducer }, { createInitialState }] = await Promise.all([import('../../core/state/reducer'), import('../../core/state/initialState')]);
  let state: POSState = createInitialState();
  state = posReducer(state, { type: 'SET_BASE_PRODUCTS', payload: [OWN_PRODUCT] });
  state = posReducer(state, { type: 'SET_CATEGORIES', payload: [OWN_CATEGORY] });
  const host = {
    dispatch: (action: POSAction) => {
      state = posReducer(state, action);
    },
    connectCloud: vi.fn(async () => undefined),
    refreshAppState: vi.fn(async () => undefined),
  };
  return { host, state: () => state };
}

beforeEach(async () => {
  m = await freshStorage();
  for (const method of ['log', 'warn', 'info'] as const) vi.spyOn(console, method).mockImplementation(() => undefined);
  await m.settings.saveSettings({ name: 'Toko Sendiri', deviceId: 'WIN-1', deviceName: 'Kasir', hasCompletedFirstRun: false });
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('the demo from the wizard', () => {
  it.each([
    ['on an empty device', false],
    ['over a shop of its own, once confirmed', true],
  ])('%s: every list the screens show is the demo’s when the wizard closes', async (_case, ownShop) => {
    if (ownShop) {
      await m.generic.put('baseProducts', OWN_PRODUCT);
      await m.generic.put('categories', OWN_CATEGORY);
    }
    const { startWizardDemo } = await import('./wizardActions');
    const { DEMO_DATASET_EN } = await import('../../core/demo/demoDatasets');
    const { host, state } = await stateHost();
    expect(await startWizardDemo(host, 'WIN-1', 'en', true)).toBe('started');
    const shown = state();
    const ids = (list: { id: string }[]) => list.map((entry) => entry.id).sort();
    expect(ids(shown.baseProducts)).toEqual(ids(DEMO_DATASET_EN.baseProducts));
    expect(shown.baseProducts).toHaveLength(8);
    expect(ids(shown.categories)).toEqual(ids(DEMO_DATASET_EN.categories));
    expect(shown.categories).toHaveLength(6);
    expect(shown.skus).toHaveLength(14);
    expect(shown.customers).toHaveLength(15);
    expect(shown.transactions).toHaveLength(50);
    expect(shown.expenses).toHaveLength(4);
    expect(shown.drafts).toEqual([]);
    expect(shown.bankAccounts).toEqual([]);
    expect(shown.users.map((user) => user.id)).toEqual(['demo_admin']);
    expect(shown.currentUser?.id).toBe('demo_admin');
    expect(shown.shopSettings).toMatchObject({ name: 'Demo Store', isDemoMode: true, currency: 'USD' });
  });
});

describe('a restore in the wizard', () => {
  const ACCOUNT = { email: 'owner@toko.id', subscriberId: 'S-1', deviceId: 'WIN-1', locale: 'en' };
  const document = {
    app: 'MORVEL POS',
    type: 'full-snapshot',
    dbVersion: 12,
    exportedAt: 1,
    payload: {
      settings: [{ id: 'shopSettings', value: { name: 'Kopi Kita', deviceId: 'WIN-OLD', currency: 'IDR' } }],
      categories: [{ id: 'C-1', name: 'Minuman' }],
      baseProducts: [{ ...OWN_PRODUCT, id: 'P-1', category: 'C-1', image_url_1: 'media_P-1', image_url_2: ' media_P-1_2 ', image_url_3: 'https://x/c.png' }],
      users: [{ id: 'U-1', name: 'Admin', role: 'admin', pinHash: 'a'.repeat(64) }],
    },
  };

  it('queues the pictures the restored products name and this device lacks, and shows the restored lists', async () => {
    const fake = fakeServiceFetch();
    fake.answer('GET', '/restore', { body: document });
    fake.answer('POST', '/create', { body: { success: true, device_id: 'WIN-1', updated_at: '2026-12-16 01:00:00' } });
    fake.answer('GET', '/list', { body: { success: true, backups: [{ device_id: 'WIN-1', has_backup: true, updated_at: '2026-12-16 01:00:00' }] } });
    fake.answer('GET', '/get', { status: 404 });
    vi.stubGlobal('fetch', fake.fetch);
    const { restoreIntoDevice } = await import('./wizardActions');
    const { triggerMediaSync } = await import('../../core/media/mediaQueue');
    const { host, state } = await stateHost();

    expect(await restoreIntoDevice(host, ACCOUNT, 'WIN-OLD', () => undefined)).toEqual({ ok: true });
    await triggerMediaSync();
    const jobs = await m.generic.getAll<MediaQueueJob>('media_queue');
    expect(jobs.map((job) => [job.id, job.type]).sort()).toEqual([
      ['media_P-1', 'download'],
      ['media_P-1_2', 'download'],
    ]);
    expect(state().baseProducts.map((product) => product.id)).toEqual(['P-1']);
    expect(state().categories).toEqual([{ id: 'C-1', name: 'Minuman' }]);
    expect((await m.settings.getSettings())?.deviceId).toBe('WIN-1');
  });
});

describe('the shop name the activation gives the account', () => {
  it.each<[string, Partial<ShopSettings> | null, string]>([
    ['the settings’ name', { name: 'Kopi Kita' }, 'Kopi Kita'],
    ['a name with blanks around it', { name: '  Warung Sari ' }, 'Warung Sari'],
    ['a blank name', { name: '   ' }, 'Morvel POS'],
    ['no settings at all', null, 'Morvel POS'],
  ])('%s', async (_case, patch, shopName) => {
    if (patch) await m.settings.saveSettings(patch);
    else await m.generic.clear('settings');
    const { storedShopName } = await import('./restoreSteps');
    expect(await storedShopName()).toBe(shopName);
  });
});
