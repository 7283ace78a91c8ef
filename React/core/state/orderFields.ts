// The order type, table and order source of the sale, kept consistent with the settings.
import type { OrderType, ShopSettings } from '../../storage/types';
import { resolveOrderSourceId } from './orderSources';
import type { POSState } from './stateTypes';

type OrderFields = Pick<POSState, 'orderType' | 'tableNumber' | 'orderSourceId'>;

const diningDefaultType = (settings: ShopSettings): OrderType => settings.diningConfig?.defaultOrderType ?? 'take_away';

/** The order fields after a settings change (`settings` already normalised). */
export function rederiveOrderFields(fields: OrderFields, settings: ShopSettings): OrderFields {
  const deliveryAvailable = Boolean(settings.deliveryEnabled);
  let orderType = fields.orderType;
  let tableNumber = fields.tableNumber;
  if (!settings.diningEnabled && !(orderType === 'delivery' && deliveryAvailable)) {
    orderType = null;
    tableNumber = null;
  } else {
    if (orderType === null) orderType = diningDefaultType(settings);
    if (orderType !== 'dine_in') tableNumber = null;
    if (orderType === 'delivery' && !deliveryAvailable) {
      orderType = settings.diningEnabled ? diningDefaultType(settings) : null;
    }
  }
  return {
    orderType,
    tableNumber,
    orderSourceId: resolveOrderSourceId(orderType, settings.orderSources, fields.orderSourceId),
  };
}

/** SET_ORDER_TYPE: the chosen type when the settings allow it, with the table and source to match. */
export function applyOrderType(state: POSState, requested: OrderType | null): POSState {
  const settings = state.shopSettings;
  const sources = settings.orderSources;
  const contextForLocal = state.cartSource === 'local' ? null : state.onlineOrderContext;
  if (requested === 'delivery') {
    if (!settings.deliveryEnabled) return { ...state, orderType: null, tableNumber: null };
    return {
      ...state,
      orderType: 'delivery',
      tableNumber: null,
      orderSourceId: resolveOrderSourceId('delivery', sources, state.orderSourceId),
    };
  }
  if (requested === 'dine_in' || requested === 'take_away') {
    if (!settings.diningEnabled) {
      return {
        ...state,
        orderType: null,
        tableNumber: null,
        orderSourceId: resolveOrderSourceId(null, sources, state.orderSourceId),
      };
    }
    return {
      ...state,
      orderType: requested,
      orderSourceId: resolveOrderSourceId(requested, sources, state.orderSourceId),
      tableNumber: requested === 'dine_in' ? state.tableNumber : null,
      onlineOrderContext: contextForLocal,
    };
  }
  return {
    ...state,
    orderType: null,
    tableNumber: null,
    orderSourceId: resolveOrderSourceId(null, sources, state.orderSourceId),
    onlineOrderContext: contextForLocal,
  };
}

/** SET_TABLE_NUMBER: a table only for a dine-in order while dining is on. */
export function tableNumberFor(state: POSState, requested: string | null): string | null {
  const allowed = Boolean(state.shopSettings.diningEnabled) && state.orderType === 'dine_in';
  return allowed && requested !== null && requested !== undefined && requested !== '' ? requested : null;
}
