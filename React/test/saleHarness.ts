// The sale engine's actions over a local state run by the real reducer, with the toasts, the
// activity entries and the outside services they produce recorded for assertions.
import type { POSAction } from '../core/state/actions';
import { createInitialState } from '../core/state/initialState';
import { posReducer } from '../core/state/reducer';
import type { POSState } from '../core/state/stateTypes';
import type { SaleServices } from '../core/sale/payment/saleServices';
import type { SaleContext, SaleStore, ToastType } from '../core/sale/saleContext';

export interface SaleHarness {
  context: SaleContext;
  readonly state: POSState;
  dispatched: POSAction[];
  toasts: { message: string; type: ToastType }[];
  activity: { action: string; details: unknown }[];
  set(patch: Partial<POSState>): void;
}

export function saleHarness(store: SaleStore, initial: POSState = createInitialState()): SaleHarness {
  let state = initial;
  const harness: SaleHarness = {
    dispatched: [],
    toasts: [],
    activity: [],
    get state() {
      return state;
    },
    set(patch) {
      state = { ...state, ...patch };
    },
    context: {
      store,
      dispatch: (action) => {
        harness.dispatched.push(action);
        state = posReducer(state, action);
      },
      getState: () => state,
      logActivity: async (action, details) => {
        harness.activity.push({ action, details });
      },
      notify: (message, type) => harness.toasts.push({ message, type }),
    },
  };
  return harness;
}

/** A store that only records; for actions whose subject is not the database. */
export function recordingSaleStore(): SaleStore & { calls: string[] } {
  const calls: string[] = [];
  const record = (name: string) => async (...args: unknown[]) => {
    calls.push(`${name} ${JSON.stringify(args[0])}`);
    return undefined;
  };
  return {
    calls,
    completeSale: record('completeSale'),
    saveDraft: record('saveDraft'),
    deleteDraft: record('deleteDraft'),
    saveSettings: record('saveSettings'),
    saveOnlineOrder: record('saveOnlineOrder'),
  };
}

/** Services that record what a completion handed them; the drawer answers `drawer`. */
export function recordingServices(drawer: { success: boolean; error?: string } = { success: true }) {
  const calls: { name: string; args: unknown[] }[] = [];
  const services: SaleServices = {
    uploadCatalogStockSnapshot: (...args) => void calls.push({ name: 'stockSnapshot', args }),
    reportOnlineOrderStatus: (...args) => void calls.push({ name: 'orderStatus', args }),
    openCashDrawer: async (...args) => {
      calls.push({ name: 'drawer', args });
      return drawer;
    },
  };
  return { services, calls };
}
