// What the session and record actions work with: the store, the reducer's dispatch and the
// latest state.
import type { CoreStore } from '../provider/coreStore';
import type { POSAction } from '../state/actions';
import type { POSState } from '../state/stateTypes';

export interface ActionContext {
  store: CoreStore;
  dispatch: (action: POSAction) => void;
  /** The state as of the last render (the provider keeps a ref to it). */
  getState: () => POSState;
}

/** Local storage key of the logged-in user's id. */
export const SESSION_USER_KEY = 'morvel_last_session_user_id';

/** Local storage, or null where the page has none (or refuses it). */
export function pageLocalStorage(): Storage | null {
  try {
    return typeof window !== 'undefined' && window.localStorage ? window.localStorage : null;
  } catch {
    return null;
  }
}
