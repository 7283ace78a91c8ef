// A settings screen inside the real provider (reducer, actions, toasts) over in-memory stores,
// so a test can read what each change stored.
import { act, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { vi } from 'vitest';
import type { POSContextValue } from '../core/provider/posContextValue';
import { POSProvider } from '../core/provider/POSProvider';
import { usePOS } from '../core/provider/usePOS';
import { ToastProvider } from '../core/toast/ToastProvider';
import type { ShopSettings, User } from '../storage/types';
import { memorySaleStore } from './checkoutHarness';
import { memoryCoreStore, type MemoryCoreStore } from './memoryCoreStore';
import { recordingServices } from './saleHarness';
import { recordingProviderServices } from './providerServices';

export interface SettingsMount {
  pos(): POSContextValue;
  store: MemoryCoreStore;
  settle(ms?: number): Promise<void>;
}

/** Mounts `ui` in the booted provider; `users` are stored, `loggedIn` (an id) is the session user. */
export async function mountSettings(ui: ReactNode, options: { settings?: Partial<ShopSettings>; users?: User[]; loggedIn?: string } = {}): Promise<SettingsMount> {
  let value: POSContextValue | null = null;
  function Probe() {
    value = usePOS();
    return null;
  }
  const pos = () => {
    if (!value) throw new Error('not rendered');
    return value;
  };
  const settings = { deviceId: 'DEV-1', hasCompletedFirstRun: true, locale: 'en', currentUserId: options.loggedIn ?? null, ...options.settings } as ShopSettings;
  const store = memoryCoreStore({ settings, users: options.users });
  // The memory store keeps a user patch as the real store does (merged over the stored user).
  store.updateUser = async (id, patch) => {
    store.users = store.users.map((user) => (user.id === id ? { ...user, ...patch, id, role: user.role } : user));
  };
  render(
    <ToastProvider>
      <POSProvider store={store} services={recordingProviderServices()} saleStore={memorySaleStore().store} saleServices={recordingServices().services}>
        <Probe />
        {ui}
      </POSProvider>
    </ToastProvider>,
  );
  const settle = async (ms = 0) => {
    await act(async () => {
      await vi.advanceTimersByTimeAsync(ms);
    });
  };
  for (let i = 0; i < 30 && !pos().state.isInitialized; i += 1) await settle();
  return { pos, store, settle };
}
