// Values the provider publishes on the window for a host and for code outside its reach.
import type { ShopSettings } from '../../storage/types';

export interface PosContextVars {
  updateSettings: (patch: Partial<ShopSettings>) => Promise<void>;
  /** Set once the cloud account subsystem provides it. */
  connectCloud?: (...args: never[]) => Promise<unknown>;
}

declare global {
  interface Window {
    refreshAppState?: () => Promise<void>;
    _posContextVars?: PosContextVars;
  }
}

export {};
