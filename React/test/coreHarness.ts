// The application core over a real store: the fake bridge over SQLite (sql.js) and
// fake-indexeddb, with "page loads" that keep the databases and local storage but start the
// modules afresh, as a reload of the window does.
import type { Database } from 'sql.js';
import { vi } from 'vitest';
import type { CoreStore } from '../core/provider/coreStore';
import type { ActionContext } from '../core/session/actionContext';
import type { POSAction } from '../core/state/actions';
import { createInitialState } from '../core/state/initialState';
import { posReducer } from '../core/state/reducer';
import type { POSState } from '../core/state/stateTypes';
import { installFakeBridge, type FakeBridge } from './fakeBridge';
import { freshStorage } from './freshStorage';

export interface CorePage {
  store: CoreStore;
  fake: FakeBridge;
  /** The page's own storage modules, for setting up records the way other code writes them. */
  settings: typeof import('../storage/settingsOps');
  users: typeof import('../storage/records/usersRecords');
  idb: typeof import('../storage/indexedDb');
  generic: typeof import('../storage/genericOps');
}

async function loadPage(db?: Database): Promise<CorePage> {
  const fake = await installFakeBridge(db ? { db } : {});
  const [{ defaultCoreStore }, settings, users, idb, generic] = await Promise.all([
    import('../core/provider/defaultStore'),
    import('../storage/settingsOps'),
    import('../storage/records/usersRecords'),
    import('../storage/indexedDb'),
    import('../storage/genericOps'),
  ]);
  return { store: defaultCoreStore, fake, settings, users, idb, generic };
}

/** A first page load on an empty machine. */
export async function firstPage(): Promise<CorePage> {
  await freshStorage();
  return loadPage();
}

/** The same machine after a reload: databases and local storage kept, modules new. */
export async function reloadPage(previous: CorePage): Promise<CorePage> {
  vi.resetModules();
  return loadPage(previous.fake.db);
}

/** An action context whose dispatch runs the real reducer over a local state. */
export interface StateHarness {
  context: ActionContext;
  readonly state: POSState;
  dispatched: POSAction[];
}

export function stateHarness(store: CoreStore, initial: POSState = createInitialState()): StateHarness {
  let state = initial;
  const dispatched: POSAction[] = [];
  return {
    context: {
      store,
      dispatch: (action) => {
        dispatched.push(action);
        state = posReducer(state, action);
      },
      getState: () => state,
    },
    get state() {
      return state;
    },
    dispatched,
  };
}
