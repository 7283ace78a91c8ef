// Open bills: parking the cart, loading a bill into it, renaming, deleting and starting a bill.
// Every store write comes before the state change it stands for, so a failing write rejects
// the operation and leaves the state as it was before that step.
import { generateId } from '../../../base/ids';
import { resolveOrderSourceId } from '../../state/orderSources';
import type { POSState } from '../../state/stateTypes';
import type { Draft, OrderType } from '../../../storage/types';
import { localeOf, notifyOf, type SaleContext } from '../saleContext';
import { saleText } from '../saleTexts';
import { cartLinesOfDraft, contextOfDraft, draftFromCart, loadedBillOf } from './draftShape';
import { buildOpenBillName, fallbackOpenBillName } from './openBillName';

export interface StartOpenBillOptions {
  orderType?: OrderType | null;
  orderSourceId?: string | null;
  tableNumber?: string | null;
  queueNumber?: number | null;
}

export interface OpenBillActions {
  saveToDraft(name?: string): Promise<void>;
  restoreDraft(bill: Draft): Promise<void>;
  deleteDraft(id: string): Promise<void>;
  updateDraft(bill: Draft): Promise<void>;
  startOpenBill(options: StartOpenBillOptions): Promise<void>;
}

export interface OpenBillContext extends SaleContext {
  now?: () => number;
}

/**
 * The cart holds something worth keeping as a bill. An order type counts only when it was
 * chosen: with dining on, an untouched cart already carries the dining default, and parking
 * that alone would leave an empty bill behind.
 */
function cartHasContent(state: POSState): boolean {
  const settings = state.shopSettings;
  const untouchedType = settings.diningEnabled ? (settings.diningConfig?.defaultOrderType ?? 'take_away') : null;
  return (
    state.cart.length > 0 ||
    (state.orderType !== null && state.orderType !== untouchedType) ||
    Boolean(state.tableNumber) ||
    state.queueNumber !== null ||
    state.selectedCustomer !== null ||
    state.manualDiscount !== 0 ||
    state.cartSource === 'online' ||
    Boolean(state.onlineOrderRef) ||
    state.onlineOrderContext !== null
  );
}

export function createOpenBillActions(context: OpenBillContext): OpenBillActions {
  const { dispatch, getState, store } = context;
  const clock = context.now ?? Date.now;
  const sourcesOf = (state: POSState) => state.shopSettings.orderSources;

  async function store_(bill: Draft): Promise<void> {
    await store.saveDraft(bill);
    dispatch({ type: 'ADD_DRAFT', payload: bill });
  }

  /** A chosen sale date belongs to the cart it was chosen for; a bill keeps none, so it goes when the cart is parked. */
  const forgetSaleDate = () => dispatch({ type: 'SET_TRANSACTION_DATE', payload: undefined });

  /** Parks the cart under the loaded bill's id and name (a new id when none is loaded). */
  async function parkCurrent(state: POSState, now: number): Promise<void> {
    const loaded = loadedBillOf(state);
    const name = buildOpenBillName(loaded?.name, loaded, state, now);
    await store_(draftFromCart(state, state.activeDraftId ?? generateId('D'), name, now));
    forgetSaleDate();
  }

  return {
    async saveToDraft(name) {
      const state = getState();
      if (state.cart.length === 0) return;
      const now = clock();
      const loaded = loadedBillOf(state);
      const bill = draftFromCart(state, state.activeDraftId ?? generateId('D'), buildOpenBillName(name, loaded, state, now), now);
      await store_(bill);
      dispatch({ type: 'CLEAR_CART' });
      forgetSaleDate();
      notifyOf(context)(saleText(loaded ? 'openBillUpdated' : 'openBillSaved', localeOf(state)), 'success');
    },

    async restoreDraft(bill) {
      const state = getState();
      if (state.cart.length > 0 && bill.id !== state.activeDraftId) await parkCurrent(state, clock());
      const orderType = (bill.orderType as OrderType | null | undefined) ?? null;
      dispatch({ type: 'SET_CART', payload: cartLinesOfDraft(bill, state.skus) });
      dispatch({ type: 'SET_ACTIVE_DRAFT_ID', payload: bill.id });
      dispatch({ type: 'SET_ORDER_TYPE', payload: orderType });
      dispatch({
        type: 'SET_ORDER_SOURCE',
        payload: bill.orderSourceId || resolveOrderSourceId(orderType, sourcesOf(state), null),
      });
      dispatch({ type: 'SET_TABLE_NUMBER', payload: bill.tableNumber ?? null });
      dispatch({ type: 'SET_QUEUE_NUMBER', payload: typeof bill.queueNumber === 'number' ? bill.queueNumber : null });
      dispatch({
        type: 'SET_MANUAL_DISCOUNT',
        payload: {
          discount: typeof bill.manualDiscount === 'number' && Number.isFinite(bill.manualDiscount) ? bill.manualDiscount : 0,
          type: bill.manualDiscountType === 'percentage' ? 'percentage' : 'nominal',
        },
      });
      dispatch({ type: 'SET_POINTS_TO_REDEEM', payload: 0 });
      dispatch({ type: 'SET_TENDERED_AMOUNT', payload: '0' });
      dispatch({ type: 'SET_SPLIT_PAYMENTS', payload: [] });
      dispatch({
        type: 'SET_CART_SOURCE',
        payload: { source: bill.source === 'online' ? 'online' : 'local', ref: bill.onlineOrderRef ?? null },
      });
      dispatch({ type: 'SET_ONLINE_ORDER_CONTEXT', payload: contextOfDraft(bill) });
      const customer = bill.customerId ? state.customers.find((c) => c.id === bill.customerId) ?? null : null;
      dispatch({ type: 'SET_SELECTED_CUSTOMER', payload: customer });
    },

    async deleteDraft(id) {
      const state = getState();
      await store.deleteDraft(id);
      dispatch({ type: 'DELETE_DRAFT', payload: id });
      if (state.activeDraftId !== id) return;
      // The lines, customer and discounts stay in the cart, now unsaved.
      dispatch({ type: 'SET_ACTIVE_DRAFT_ID', payload: null });
      dispatch({ type: 'SET_ORDER_TYPE', payload: null });
      dispatch({ type: 'SET_ORDER_SOURCE', payload: resolveOrderSourceId(null, sourcesOf(state), 'walk_in') });
      dispatch({ type: 'SET_TABLE_NUMBER', payload: null });
      dispatch({ type: 'SET_QUEUE_NUMBER', payload: null });
      dispatch({ type: 'SET_CART_SOURCE', payload: { source: 'local', ref: null } });
      dispatch({ type: 'SET_ONLINE_ORDER_CONTEXT', payload: null });
    },

    updateDraft: (bill) => store_(bill),

    async startOpenBill(options) {
      const state = getState();
      const now = clock();
      const orderType = options.orderType ?? null;
      const orderSourceId = resolveOrderSourceId(orderType, sourcesOf(state), options.orderSourceId || state.orderSourceId);
      const table = typeof options.tableNumber === 'string' && options.tableNumber.trim() !== '' ? options.tableNumber.trim() : null;
      const queueNumber = typeof options.queueNumber === 'number' ? options.queueNumber : null;

      const loaded = loadedBillOf(state);
      if (loaded || cartHasContent(state)) {
        const current = draftFromCart(state, state.activeDraftId ?? generateId('D'), buildOpenBillName(loaded?.name, loaded, state, now), now);
        // What the cart does not hold comes from the loaded bill, so starting a bill loses nothing.
        const kept: Draft = loaded
          ? {
              ...loaded,
              ...Object.fromEntries(Object.entries(current).filter(([, value]) => value !== undefined && value !== null)),
              items: state.cart.length > 0 ? state.cart : loaded.items,
              customerId: state.selectedCustomer?.id ?? loaded.customerId,
            }
          : current;
        await store_(kept);
        forgetSaleDate();
      }
      dispatch({ type: 'CLEAR_CART' });

      const bill: Draft = {
        id: generateId('D'),
        timestamp: now,
        items: [],
        name: table ?? fallbackOpenBillName(orderType, localeOf(state), { now }),
        manualDiscount: 0,
        manualDiscountType: 'nominal',
        source: 'local',
        orderType,
        orderSourceId,
        tableNumber: table,
        queueNumber,
      };
      await store_(bill);
      dispatch({ type: 'SET_ACTIVE_DRAFT_ID', payload: bill.id });
      dispatch({ type: 'SET_ORDER_TYPE', payload: orderType });
      dispatch({ type: 'SET_ORDER_SOURCE', payload: orderSourceId });
      dispatch({ type: 'SET_TABLE_NUMBER', payload: table });
      dispatch({ type: 'SET_QUEUE_NUMBER', payload: queueNumber });
    },
  };
}
