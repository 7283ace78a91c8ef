// The order type the cart panel shows and acts on.
import type { POSState } from '../../state/stateTypes';
import type { OrderType } from '../../../storage/types';

/**
 * The chosen type; else, with dining on, the dining default ("take_away" when unset); else
 * "take_away" when delivery is available for a local cart; else none.
 */
export function getEffectiveOrderType(
  state: Pick<POSState, 'orderType' | 'shopSettings' | 'cartSource'>,
): OrderType | null {
  if (state.orderType) return state.orderType;
  const settings = state.shopSettings;
  if (settings.diningEnabled) return settings.diningConfig?.defaultOrderType ?? 'take_away';
  if (settings.deliveryEnabled && state.cartSource === 'local') return 'take_away';
  return null;
}
