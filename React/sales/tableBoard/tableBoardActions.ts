// The table board's two actions: choosing a table and taking the bill off its table.
import { getActiveOrderSources } from '../../core/state/orderSources';
import type { POSState } from '../../core/state/stateTypes';
import type { Draft, OrderType } from '../../storage/types';
import { getEffectiveOrderType } from '../../core/sale/cart/orderType';
import type { OpenBillActions } from '../../core/sale/openBills/openBillActions';
import { activeDraftOf, buildTableBoard, tableKey } from './boardModel';

export interface TableBoardContext extends Pick<OpenBillActions, 'restoreDraft' | 'updateDraft' | 'startOpenBill'> {
  getState(): POSState;
  setOrderType(type: OrderType | null): void;
  setTableNumber(table: string | null): void;
  /** Closes the board. */
  close(): void;
  now?: () => number;
}

const localeOf = (state: POSState) => state.shopSettings.locale || 'id';

/** The loaded bill carrying the current cart, put on `table`. */
function billOnTable(state: POSState, bill: Draft, table: string, now: number): Draft {
  const context = state.onlineOrderContext;
  return {
    ...bill,
    timestamp: now,
    items: state.cart.length > 0 ? state.cart : bill.items,
    customerId: state.selectedCustomer?.id ?? bill.customerId,
    manualDiscount: state.manualDiscount,
    manualDiscountType: state.manualDiscountType,
    orderType: 'dine_in',
    orderSourceId: state.orderSourceId || bill.orderSourceId,
    tableNumber: table,
    queueNumber: state.queueNumber ?? bill.queueNumber,
    source: state.cartSource,
    onlineOrderRef: state.onlineOrderRef ?? bill.onlineOrderRef,
    onlineDeliveryMode: context?.deliveryMode ?? bill.onlineDeliveryMode,
    deliveryFee: context?.deliveryFee !== undefined && context?.deliveryFee !== null ? Number(context.deliveryFee) : bill.deliveryFee,
    onlineCustomerAddress: context?.customerAddress ?? bill.onlineCustomerAddress,
    onlineCustomerLat: context?.customerLat ?? bill.onlineCustomerLat,
    onlineCustomerLng: context?.customerLng ?? bill.onlineCustomerLng,
    onlineLocationLabel: context?.locationLabel ?? bill.onlineLocationLabel,
    onlineCustomerNote: context?.customerNote ?? bill.onlineCustomerNote,
    onlineIdentifierType: context?.identifierType ?? bill.onlineIdentifierType,
    onlineIdentifierValue: context?.identifierValue ?? bill.onlineIdentifierValue,
  };
}

export async function selectTable(context: TableBoardContext, name: string): Promise<void> {
  const table = name.trim();
  if (table === '') return;
  const state = context.getState();
  const now = (context.now ?? Date.now)();
  const effective = getEffectiveOrderType(state);
  const entry = buildTableBoard(state, effective, localeOf(state), now).find((candidate) => tableKey(candidate.tableNumber) === tableKey(table));

  if (entry?.draftId && entry.draftId !== state.activeDraftId) {
    const bill = state.drafts.find((candidate) => candidate.id === entry.draftId);
    if (bill) {
      await context.restoreDraft(bill);
      context.close();
      return;
    }
  }

  const loaded = activeDraftOf(state);
  if (state.cart.length > 0 || loaded || effective === 'dine_in') {
    context.setOrderType('dine_in');
    context.setTableNumber(table);
    if (loaded) await context.updateDraft(billOnTable(state, loaded, table, now));
    context.close();
    return;
  }

  const firstSource = getActiveOrderSources(state.shopSettings.orderSources)[0]?.id;
  await context.startOpenBill({ orderType: 'dine_in', orderSourceId: state.orderSourceId || firstSource || 'walk_in', tableNumber: table });
  context.close();
}

export async function releaseTable(context: TableBoardContext): Promise<void> {
  const state = context.getState();
  context.setTableNumber(null);
  const loaded = activeDraftOf(state);
  if (loaded) {
    const { tableNumber: _dropped, ...rest } = loaded;
    void _dropped;
    await context.updateDraft({ ...rest, timestamp: (context.now ?? Date.now)() });
  }
  context.close();
}
