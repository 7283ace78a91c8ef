// The one reducer of the application state: the domain slices combined. Pure: it never writes
// the store, raises events or throws; it reads only the clock.
import type { POSAction } from './actions';
import { cartSlice } from './cartSlice';
import { cloudSlice } from './cloudSlice';
import { recordsSlice } from './recordsSlice';
import { saleSlice } from './saleSlice';
import { sessionSlice } from './sessionSlice';
import { settingsSlice } from './settingsSlice';
import type { Slice } from './slice';
import type { POSState } from './stateTypes';

const SLICES: readonly Slice[] = [sessionSlice, recordsSlice, settingsSlice, saleSlice, cartSlice, cloudSlice];

/** An unknown action type gives back the very same state. */
export function posReducer(state: POSState, action: POSAction): POSState {
  for (const slice of SLICES) {
    const next = slice(state, action);
    if (next !== undefined) return next;
  }
  return state;
}
