// What the cloud work outside the screens (the pending sign-in check, the start-up status, the
// daily backup) reads and writes: the provider's store, state, dispatch and account actions,
// bound while the provider is mounted.
import type { CoreStore } from '../provider/coreStore';
import type { LogActivity } from '../session/activityLog';
import type { POSAction } from '../state/actions';
import type { POSState } from '../state/stateTypes';
import type { ShopSettings } from '../../storage/types';
import type { CloudBackupDeps } from './cloudBackupActions';

export interface CloudHost {
  store: CoreStore;
  getState: () => POSState;
  dispatch: (action: POSAction) => void;
  logActivity: LogActivity;
  updateSettings: (patch: Partial<ShopSettings>) => Promise<void>;
  connectCloud: (email: string, subscriberId: string) => Promise<void>;
  backup: CloudBackupDeps;
}

let bound: CloudHost | null = null;

/** Binds the host; the returned function unbinds it (only if it is still the bound one). */
export function attachCloudHost(host: CloudHost): () => void {
  bound = host;
  return () => {
    if (bound === host) bound = null;
  };
}

export const cloudHost = (): CloudHost | null => bound;
