import type { POSAction } from './actions';
import type { POSState } from './stateTypes';

/** A slice handles the actions of its domain and answers undefined for every other action. */
export type Slice = (state: POSState, action: POSAction) => POSState | undefined;
