// What the online-order work outside the screens reads and writes: the provider's state and
// dispatch (attached once the provider mounts) and the store operations it needs.
import type { ServiceHost } from '../../core/provider/providerServices';
import { storage } from '../../storage/storage';
import type { OnlineOrder, ShopSettings } from '../../storage/types';

export interface OnlineOrderStore {
  saveOnlineOrder(order: OnlineOrder): Promise<void>;
  saveOnlineOrdersBatch(orders: readonly OnlineOrder[]): Promise<void>;
  getSettings(): Promise<ShopSettings | undefined>;
  saveSettings(patch: Partial<ShopSettings>): Promise<void>;
}

export interface OnlineOrderHost extends ServiceHost {
  store: OnlineOrderStore;
}

let attached: OnlineOrderHost | null = null;

/** Binds the host; the returned function unbinds it (only if it is still the bound one). */
export function attachOnlineOrderHost(host: ServiceHost & { store?: OnlineOrderStore }): () => void {
  const bound: OnlineOrderHost = { ...host, store: host.store ?? storage };
  attached = bound;
  return () => {
    if (attached === bound) attached = null;
  };
}

export const onlineOrderHost = (): OnlineOrderHost | null => attached;
