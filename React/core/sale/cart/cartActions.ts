// The cart entries of `usePOS`: line edits, item discounts with their activity entries, the
// sale's setters, the tender keypad and the sale date.
import { formatCurrency } from '../../format';
import { ACTIVITY_ACTIONS } from '../../session/activityActions';
import type { POSState } from '../../state/stateTypes';
import { isAdjustmentLine } from '../../state/tierPrice';
import type { AdjustmentType, BaseProduct, CartLine, DiscountType, ProductSku } from '../../../storage/types';
import { clampItemDiscount } from '../pricing/itemDiscount';
import { localeOf, notifyOf, type SaleContext } from '../saleContext';
import { saleText } from '../saleTexts';
import { canBackdate, dayAtTimeOfNow, isWithinBackdateLimit } from './backdating';
import { lineName, raiseCartFeedback } from './cartFeedback';
import { newAdjustmentLine } from './cartLines';
import { applyNumpadKey } from './numpad';

export interface CartActions {
  addToCart(sku: ProductSku, product: BaseProduct): void;
  addAdjustment(label: string, amount: number | string, type?: AdjustmentType): void;
  updateCartItem(skuId: string, updates: Partial<CartLine>): void;
  removeFromCart(skuId: string): void;
  clearCart(): void;
  applyItemDiscountAction(skuId: string, value: number, type: DiscountType): Promise<void>;
  removeItemDiscount(skuId: string): Promise<void>;
  setPointsToRedeem(points: number): void;
  setQueueNumber(queueNumber: number | null): void;
  handleNumpad(key: string): void;
  /**
   * Chooses the sale date: a calendar day (kept at the current time of day), or undefined for
   * "now". Refused (false) for a user without the back-dating right or a day over 7 days back.
   */
  setTransactionDate(day: Date | number | string | undefined): boolean;
}

/** Money as the shop shows it. */
export function shopMoney(state: POSState, amount: number): string {
  const { currency, currencySymbol } = state.shopSettings;
  return formatCurrency(amount, { currency: currency || 'IDR', currencySymbol, locale: localeOf(state) });
}

export function createCartActions(context: SaleContext): CartActions {
  const { dispatch, getState } = context;
  const notify = notifyOf(context);
  const findLine = (skuId: string) => getState().cart.find((line) => line.skuId === skuId);

  return {
    addToCart(sku, product) {
      const state = getState();
      if (product.isActive === false) {
        notify(`${product.name}${saleText('inactiveSuffix', localeOf(state))}`, 'warning');
        return;
      }
      const existing = state.cart.find((line) => line.skuId === sku.id && !isAdjustmentLine(line));
      dispatch({ type: 'ADD_TO_CART', payload: { sku, product } });
      raiseCartFeedback(product.name, sku, existing ? existing.quantity + 1 : 1);
    },

    addAdjustment(label, amount, type = 'manual_adjustment') {
      const line = newAdjustmentLine(label, amount, type);
      if (!line) return;
      dispatch({ type: 'ADD_ADJUSTMENT', payload: { label: line.productName, amount: line.price, adjustmentType: type } });
    },

    updateCartItem: (skuId, updates) => dispatch({ type: 'UPDATE_CART_ITEM', payload: { skuId, updates } }),
    removeFromCart: (skuId) => dispatch({ type: 'REMOVE_FROM_CART', payload: skuId }),

    clearCart() {
      dispatch({ type: 'CLEAR_CART' });
      // A chosen sale date belongs to the cart being cleared, never to the next sale.
      dispatch({ type: 'SET_TRANSACTION_DATE', payload: undefined });
    },

    async applyItemDiscountAction(skuId, value, type) {
      const line = findLine(skuId);
      if (!line) return;
      const discountType: DiscountType = type === 'percentage' ? 'percentage' : 'nominal';
      const discount = clampItemDiscount(line.activePrice, Number(value), discountType);
      dispatch({ type: 'APPLY_ITEM_DISCOUNT', payload: { skuId, discount, discountType } });
      const state = getState();
      const shown = discountType === 'percentage' ? `${discount}%` : shopMoney(state, discount);
      const details =
        `${lineName(line.productName, line.variantLabel)} | Price: ${shopMoney(state, line.activePrice)}` +
        ` | Discount: ${shown} (${discountType})`;
      await context.logActivity(ACTIVITY_ACTIONS.itemDiscountApplied, details);
    },

    async removeItemDiscount(skuId) {
      const line = findLine(skuId);
      if (!line) return;
      dispatch({ type: 'REMOVE_ITEM_DISCOUNT', payload: skuId });
      await context.logActivity(
        ACTIVITY_ACTIONS.itemDiscountRemoved,
        `${lineName(line.productName, line.variantLabel)} | Discount removed`,
      );
    },

    setPointsToRedeem: (points) => dispatch({ type: 'SET_POINTS_TO_REDEEM', payload: points }),
    setQueueNumber: (queueNumber) => dispatch({ type: 'SET_QUEUE_NUMBER', payload: queueNumber }),

    handleNumpad(key) {
      dispatch({ type: 'SET_TENDERED_AMOUNT', payload: applyNumpadKey(getState().tenderedAmount, key) });
    },

    setTransactionDate(day) {
      const state = getState();
      if (day === undefined) {
        dispatch({ type: 'SET_TRANSACTION_DATE', payload: undefined });
        return true;
      }
      if (!canBackdate(state.currentUser)) return false;
      const date = dayAtTimeOfNow(day);
      if (!isWithinBackdateLimit(date)) {
        notifyOf(context)(saleText('backdateLimit', localeOf(state)), 'error');
        return false;
      }
      dispatch({ type: 'SET_TRANSACTION_DATE', payload: date });
      return true;
    },
  };
}
