import { act, cleanup, render } from '@testing-library/react';
import { StrictMode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { memorySaleStore } from '../../test/checkoutHarness';
import { memoryCoreStore, type MemoryCoreStore } from '../../test/memoryCoreStore';
import { recordingProviderServices } from '../../test/providerServices';
import { cartLine } from '../../test/stateFixtures';
import { cartSnapshotKey } from './cartSnapshot';
import type { POSContextValue } from './posContextValue';
import { POSProvider } from './POSProvider';
import { usePOS } from './usePOS';

const services = recordingProviderServices();
const { runCloudBackupCheck, runLocalBackupCheck, checkPendingSignIn, pollOnlineOrders, stopOnlineOrderPoll } = services.background;

let pos: POSContextValue | null = null;
function Probe() {
  pos = usePOS();
  return null;
}
const current = (): POSContextValue => {
  if (!pos) throw new Error('not rendered');
  return pos;
};

async function settle(ms = 0) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

async function mount(store: MemoryCoreStore, saleStore?: ReturnType<typeof memorySaleStore>['store']) {
  const view = render(
    <POSProvider store={store} services={services} saleStore={saleStore}>
      <Probe />
    </POSProvider>,
  );
  for (let i = 0; i < 20 && !current().state.isInitialized; i += 1) await settle();
  expect(current().state.isInitialized).toBe(true);
  return view;
}

let hidden = false;
beforeEach(() => {
  vi.useFakeTimers();
  pos = null;
  hidden = false;
  window.localStorage.clear();
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.mocked(runCloudBackupCheck).mockClear();
  vi.mocked(runLocalBackupCheck).mockClear();
  vi.mocked(checkPendingSignIn).mockClear();
  vi.mocked(pollOnlineOrders).mockClear();
  vi.mocked(stopOnlineOrderPoll).mockClear();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const readySettings = { deviceId: 'DEV-1', hasCompletedFirstRun: true, currentUserId: null };

describe('usePOS', () => {
  it('throws outside the provider', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => render(<Probe />)).toThrow('usePOS must be used within POSProvider');
  });
});

describe('boot', () => {
  it('runs once under strict mode and leaves the state initialized', async () => {
    const store = memoryCoreStore({ settings: readySettings });
    const initDB = vi.spyOn(store, 'initDB');
    const supplierSaves = vi.spyOn(store, 'saveSupplier');
    render(
      <StrictMode>
        <POSProvider store={store} services={services}>
          <Probe />
        </POSProvider>
      </StrictMode>,
    );
    for (let i = 0; i < 20 && !current().state.isInitialized; i += 1) await settle();
    expect(current().state.isInitialized).toBe(true);
    expect(initDB).toHaveBeenCalledTimes(1);
    expect(supplierSaves).toHaveBeenCalledTimes(1);
    expect(current().state.suppliers.map((s) => s.id)).toEqual(['self']);
  });
});

describe('cart snapshot', () => {
  it('writes the cart 200 ms after the last change and restores only the lines after a reload', async () => {
    const store = memoryCoreStore({ settings: readySettings });
    const first = await mount(store);
    await settle(300);
    const key = cartSnapshotKey('DEV-1');

    act(() => {
      current().dispatch({ type: 'SET_CART', payload: [cartLine('S1', { quantity: 2 })] });
      current().setSelectedCustomer({ id: 'CU-1', name: 'Ani', isMember: true, points: 10 });
      current().setManualDiscount(5000, 'nominal');
    });
    await settle(150);
    act(() => current().dispatch({ type: 'SET_CART', payload: [cartLine('S1', { quantity: 2 }), cartLine('S2')] }));
    await settle(199);
    expect(JSON.parse(window.localStorage.getItem(key) ?? '{}').items ?? []).toEqual([]);
    await settle(1);
    const written = JSON.parse(window.localStorage.getItem(key) ?? 'null');
    expect(written).toMatchObject({ v: 1, updatedAt: Date.now() - 0 });
    expect(written.items.map((l: { skuId: string }) => l.skuId)).toEqual(['S1', 'S2']);
    expect(JSON.stringify(written)).not.toContain('Ani');
    first.unmount();

    pos = null;
    await mount(store);
    await settle();
    const state = current().state;
    expect(state.cart.map((l) => [l.skuId, l.quantity])).toEqual([['S1', 2], ['S2', 1]]);
    expect(state.selectedCustomer).toBeNull();
    expect(state.manualDiscount).toBe(0);
  });

  // A crash is the page going away with nothing after it: no further timer runs.
  it.each<[string, boolean, number]>([
    ['a crash right after the sale is stored never brings its cart back', true, 300],
    ['nor when the cart changed just before the pay key (its copy was still pending)', true, 50],
    ['a crash before the sale is stored brings the cart back to charge again', false, 300],
  ])('%s', async (_label, stored, pause) => {
    const store = memoryCoreStore({ settings: readySettings });
    const sales = memorySaleStore();
    vi.spyOn(store, 'getTransactions').mockImplementation(async () => [...sales.sales]);
    const first = await mount(store, sales.store);
    act(() => current().dispatch({ type: 'SET_CART', payload: [cartLine('S1', { quantity: 2 })] }));
    await settle(300);
    act(() => current().dispatch({ type: 'SET_CART', payload: [cartLine('S1', { quantity: 2 }), cartLine('S2')] }));
    await settle(pause);

    sales.holdSales();
    act(() => current().finalizeOrder(100000));
    await settle(300);
    if (stored) {
      await act(async () => {
        sales.releaseSales();
        await Promise.resolve();
      });
      expect(sales.sales).toHaveLength(1);
      expect(current().state.cart).toEqual([]);
    } else {
      expect(sales.sales).toHaveLength(0);
    }
    first.unmount();

    pos = null;
    await mount(store, memorySaleStore().store);
    await settle();
    expect(current().state.cart.map((l) => l.skuId)).toEqual(stored ? [] : ['S1', 'S2']);
  });

  it('never writes a snapshot on a device without an id', async () => {
    const store = memoryCoreStore({ settings: { ...readySettings, deviceId: '' } });
    await mount(store);
    act(() => current().dispatch({ type: 'SET_CART', payload: [cartLine('S1')] }));
    await settle(1000);
    expect(Object.keys(window.localStorage).filter((k) => k.startsWith('morvel_cart_snapshot_v1:'))).toEqual([]);
  });
});

describe('background work', () => {
  it('runs each backup checker 5 s after start and every 30 s, skips hidden ticks and stops on unmount', async () => {
    const store = memoryCoreStore({ settings: { ...readySettings, autoBackupTime: '20:00' } });
    const view = await mount(store);
    await settle(4_900);
    expect(runCloudBackupCheck).not.toHaveBeenCalled();
    await settle(100);
    expect(runCloudBackupCheck).toHaveBeenCalledTimes(1);
    expect(runLocalBackupCheck).toHaveBeenCalledTimes(1);
    // Each tick sees the stored settings laid over the state's.
    expect(vi.mocked(runCloudBackupCheck).mock.calls[0][0]).toMatchObject({ deviceId: 'DEV-1', autoBackupTime: '20:00' });
    hidden = true;
    await settle(30_000);
    expect(runCloudBackupCheck).toHaveBeenCalledTimes(1);
    hidden = false;
    await settle(30_000);
    expect(runCloudBackupCheck).toHaveBeenCalledTimes(2);
    view.unmount();
    await settle(120_000);
    expect(runCloudBackupCheck).toHaveBeenCalledTimes(2);
    expect(runLocalBackupCheck).toHaveBeenCalledTimes(2);
  });

  it('skips a backup tick while the previous run is still going', async () => {
    let finish: () => void = () => undefined;
    vi.mocked(runLocalBackupCheck).mockImplementation(() => new Promise<void>((resolve) => (finish = resolve)));
    await mount(memoryCoreStore({ settings: readySettings }));
    await settle(5_000 + 30_000 * 3);
    expect(runLocalBackupCheck).toHaveBeenCalledTimes(1);
    finish();
    await settle(30_000);
    expect(runLocalBackupCheck).toHaveBeenCalledTimes(2);
    vi.mocked(runLocalBackupCheck).mockImplementation(async () => undefined);
  });

  it('checks a pending sign-in every 5 s only while it is flagged', async () => {
    await mount(memoryCoreStore({ settings: readySettings }));
    await settle(10_000);
    expect(checkPendingSignIn).not.toHaveBeenCalled();
    window.localStorage.setItem('pending_cloud_verification', 'true');
    await settle(5_000);
    expect(checkPendingSignIn).toHaveBeenCalledTimes(1);
    await settle(10_000);
    expect(checkPendingSignIn).toHaveBeenCalledTimes(3);
  });
});

describe('online-order poll triggers', () => {
  it('polls once initialized, 2.5 s after the page returns or the window regains focus, and stops when hidden', async () => {
    const view = await mount(memoryCoreStore({ settings: { ...readySettings, onlineOrdersEnabled: true, subscriberId: 'S-1' } }));
    expect(pollOnlineOrders).toHaveBeenCalledTimes(1);
    expect(pollOnlineOrders).toHaveBeenLastCalledWith(true);

    hidden = true;
    act(() => void document.dispatchEvent(new Event('visibilitychange')));
    expect(stopOnlineOrderPoll).toHaveBeenCalledTimes(1);
    hidden = false;
    act(() => void document.dispatchEvent(new Event('visibilitychange')));
    await settle(2_499);
    expect(pollOnlineOrders).toHaveBeenCalledTimes(1);
    await settle(1);
    expect(pollOnlineOrders).toHaveBeenCalledTimes(2);

    act(() => void window.dispatchEvent(new Event('focus')));
    await settle(2_500);
    expect(pollOnlineOrders).toHaveBeenCalledTimes(3);

    // A change of the poll's settings restarts it at once.
    await act(async () => {
      await current().updateSettings({ subscriberId: 'S-2' });
    });
    expect(pollOnlineOrders).toHaveBeenCalledTimes(4);

    view.unmount();
    await settle(10_000);
    expect(pollOnlineOrders).toHaveBeenCalledTimes(4);
  });
});

describe('window hooks', () => {
  it('offers refreshAppState and the settings action to code outside the provider', async () => {
    const store = memoryCoreStore({ settings: readySettings });
    const view = await mount(store);
    expect(window._posContextVars?.updateSettings).toBe(current().updateSettings);
    await act(async () => {
      await window.refreshAppState?.();
    });
    expect(current().state.activityLogs[0]).toMatchObject({ action: 'Refresh', details: 'App state refreshed - synced: true' });
    await act(async () => {
      await window._posContextVars?.updateSettings({ taxRate: 3 });
    });
    expect(store.settings?.taxRate).toBe(3);
    expect(current().state.shopSettings.taxRate).toBe(3);
    view.unmount();
    expect(window.refreshAppState).toBeUndefined();
  });

  it('formats money with the shop currency and locale', async () => {
    await mount(memoryCoreStore({ settings: { ...readySettings, currency: 'USD', currencySymbol: '$', locale: 'en' } }));
    expect(current().locale).toBe('en');
    expect(current().formatCurrency(1500)).toBe('$1,500.00');
  });
});
