// The cart lines. SET_CART (the snapshot restore, open bills) and CLEAR_CART (logout, a finished
// sale) are handled here; the line edits (ADD_TO_CART, ADD_ADJUSTMENT, UPDATE_CART_ITEM,
// REMOVE_FROM_CART, APPLY_ITEM_DISCOUNT, REMOVE_ITEM_DISCOUNT, SET_TRANSACTION_DATE) are the sale
// engine's cases.
import { cartLineCases } from '../sale/cart/cartLines';
import { resolveOrderSourceId } from './orderSources';
import type { Slice } from './slice';
import { repriceCart } from './tierPrice';

export const cartSlice: Slice = (state, action) => {
  switch (action.type) {
    case 'SET_CART':
      return { ...state, cart: repriceCart(action.payload, state.priceTiers, true) };
    case 'CLEAR_CART':
      return {
        ...state,
        cart: [],
        selectedCustomer: null,
        manualDiscount: 0,
        pointsToRedeem: 0,
        activeDraftId: null,
        cartSource: 'local',
        onlineOrderRef: null,
        onlineOrderContext: null,
        orderType: null,
        orderSourceId: resolveOrderSourceId(null, state.shopSettings.orderSources, 'walk_in'),
        tableNumber: null,
        queueNumber: null,
      };
    default:
      return cartLineCases(state, action);
  }
};
