// The sale engine as `usePOS` offers it: the totals of the sale in progress and the cart,
// open-bill and payment actions.
import { useMemo } from 'react';
import type { LogActivity } from '../session/activityLog';
import type { POSAction } from '../state/actions';
import type { POSState } from '../state/stateTypes';
import { type CartActions, createCartActions } from './cart/cartActions';
import { createOpenBillActions, type OpenBillActions } from './openBills/openBillActions';
import { type CartCopyGuard, createPaymentActions, type PaymentActions } from './payment/processPayment';
import type { SaleServices } from './payment/saleServices';
import type { SaleStore } from './saleContext';
import { computeSaleTotals, type SaleTotals } from './totals';

export type OfferedTotals = Pick<
  SaleTotals,
  | 'subtotal'
  | 'adjustmentTotal'
  | 'tax'
  | 'serviceCharge'
  | 'memberDiscount'
  | 'manualDiscountValue'
  | 'discount'
  | 'pointsDiscount'
  | 'pointsEarned'
  | 'total'
  | 'change'
>;

export type SaleEngineEntries = OfferedTotals & CartActions & OpenBillActions & PaymentActions;

export interface SaleEngineInputs {
  state: POSState;
  dispatch: (action: POSAction) => void;
  /** The latest state (the provider's ref), read by the actions when they run. */
  getState: () => POSState;
  logActivity: LogActivity;
  store: SaleStore;
  services: SaleServices;
  /** The cart's crash copy, held while a sale is being stored. */
  cartCopy?: CartCopyGuard;
}

export function useSaleEngine({ state, dispatch, getState, logActivity, store, services, cartCopy }: SaleEngineInputs): SaleEngineEntries {
  // One set of actions per store: the payment's re-entrancy guard lives in it.
  const actions = useMemo(() => {
    const context = { dispatch, getState, store, logActivity };
    return {
      ...createCartActions(context),
      ...createOpenBillActions(context),
      ...createPaymentActions({ ...context, services, cartCopy }),
    };
  }, [dispatch, getState, store, services, logActivity, cartCopy]);

  const { cart, selectedCustomer, manualDiscount, manualDiscountType, pointsToRedeem, tenderedAmount, onlineOrderContext, shopSettings } =
    state;
  const totals = useMemo(() => {
    const all = computeSaleTotals({
      cart,
      selectedCustomer,
      manualDiscount,
      manualDiscountType,
      pointsToRedeem,
      tenderedAmount,
      onlineOrderContext,
      shopSettings,
    });
    const offered: OfferedTotals = {
      subtotal: all.subtotal,
      adjustmentTotal: all.adjustmentTotal,
      tax: all.tax,
      serviceCharge: all.serviceCharge,
      memberDiscount: all.memberDiscount,
      manualDiscountValue: all.manualDiscountValue,
      discount: all.discount,
      pointsDiscount: all.pointsDiscount,
      pointsEarned: all.pointsEarned,
      total: all.total,
      change: all.change,
    };
    return offered;
  }, [cart, selectedCustomer, manualDiscount, manualDiscountType, pointsToRedeem, tenderedAmount, onlineOrderContext, shopSettings]);

  return useMemo(() => ({ ...actions, ...totals }), [actions, totals]);
}
