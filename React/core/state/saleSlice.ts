// The order and sale fields of the sale in progress, the dialog flags and the focused sales.
import { withSelectedCustomer } from '../sale/cart/customerPoints';
import { applyOrderType, tableNumberFor } from './orderFields';
import type { Slice } from './slice';

export const saleSlice: Slice = (state, action) => {
  switch (action.type) {
    case 'SET_CART_SOURCE':
      return { ...state, cartSource: action.payload.source, onlineOrderRef: action.payload.ref };
    case 'SET_ONLINE_ORDER_CONTEXT':
      return { ...state, onlineOrderContext: action.payload };
    case 'SET_ORDER_TYPE':
      return applyOrderType(state, action.payload);
    case 'SET_ORDER_SOURCE':
      return { ...state, orderSourceId: action.payload };
    case 'SET_TABLE_NUMBER':
      return { ...state, tableNumber: tableNumberFor(state, action.payload) };
    case 'SET_QUEUE_NUMBER':
      return { ...state, queueNumber: action.payload };
    case 'SET_ACTIVE_DRAFT_ID':
      return { ...state, activeDraftId: action.payload };
    case 'SET_SELECTED_CUSTOMER':
      return withSelectedCustomer(state, action.payload);
    case 'SET_ACTIVE_CATEGORY':
      return { ...state, activeCategoryId: action.payload };
    case 'SET_SEARCH_QUERY':
      return { ...state, searchQuery: action.payload };
    case 'SET_PAYMENT_METHOD':
      return { ...state, paymentMethod: action.payload };
    case 'SET_TENDERED_AMOUNT':
      return { ...state, tenderedAmount: action.payload };
    case 'SET_SPLIT_PAYMENTS':
      return { ...state, splitPayments: action.payload };
    case 'SET_MANUAL_DISCOUNT':
      return { ...state, manualDiscount: action.payload.discount, manualDiscountType: action.payload.type };
    case 'SET_POINTS_TO_REDEEM':
      return { ...state, pointsToRedeem: action.payload };
    case 'SET_IS_PROCESSING':
      return { ...state, isProcessing: action.payload };
    case 'SET_LAST_TRANSACTION':
      return { ...state, lastTransaction: action.payload };
    case 'SET_SELECTED_TRANSACTION':
      return { ...state, selectedTransaction: action.payload };
    case 'SET_SHOW_DRAFT_MODAL':
      return { ...state, showDraftModal: action.payload };
    case 'SET_SHOW_EXPENSE_MODAL':
      return { ...state, showExpenseModal: action.payload };
    case 'SET_SHOW_PAYMENT_MODAL':
      return { ...state, showPaymentModal: action.payload };
    case 'SET_SHOW_SUCCESS':
      return { ...state, showSuccess: action.payload };
    default:
      return undefined;
  }
};
