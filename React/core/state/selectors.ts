// Values derived from the state that several screens read.
import type { OrderSource } from '../../storage/types';
import { getActiveOrderSources } from './orderSources';
import type { POSState } from './stateTypes';

/** The settings' locale, else "id". */
export const selectLocale = (state: Pick<POSState, 'shopSettings'>): string => state.shopSettings.locale || 'id';

/** The order sources a sale can be given now. */
export const selectActiveOrderSources = (state: Pick<POSState, 'shopSettings'>): OrderSource[] =>
  getActiveOrderSources(state.shopSettings.orderSources);
