// The `Transaction` a completion stores, built from the state at the moment payment started.
import { generateId } from '../../../base/ids';
import { getActiveOrderSources } from '../../state/orderSources';
import type { POSState } from '../../state/stateTypes';
import type { SplitPayment, Transaction } from '../../../storage/types';
import { effectiveSaleDate } from '../cart/backdating';
import { getEffectiveOrderType } from '../cart/orderType';
import { onlineContextFields } from '../onlineContextFields';
import type { SaleTotals } from '../totals';
import type { Tender } from './tender';

export interface TransactionParts {
  state: POSState;
  totals: SaleTotals;
  tender: Tender;
  splitPayments: readonly SplitPayment[];
  queueNumber: number | null;
  now: number;
}

export function buildTransaction({ state, totals, tender, splitPayments, queueNumber, now }: TransactionParts): Transaction {
  const customer = state.selectedCustomer;
  const isMember = customer?.isMember === true;
  // The type the screen showed, so a sale whose type was never picked is not stored without one.
  const orderType = getEffectiveOrderType(state);
  const source = getActiveOrderSources(state.shopSettings.orderSources).find((s) => s.id === state.orderSourceId);

  const transaction: Transaction = {
    id: generateId('T'),
    orderNumber: `ORD-${now}`,
    timestamp: effectiveSaleDate(state.transactionDate, state.currentUser) ?? now,
    createdAt: now,
    items: state.cart,
    total: totals.total,
    tax: totals.tax,
    serviceCharge: totals.serviceCharge,
    discount: totals.discount,
    pointsDiscount: totals.pointsDiscount,
    adjustmentTotal: totals.adjustmentTotal,
    paymentMethod: state.paymentMethod,
    tenderedAmount: tender.tenderedAmount,
    change: tender.change,
    processedBy: state.currentUser?.name || 'Admin',
    pointsEarned: isMember ? totals.pointsEarned : 0,
    pointsRedeemed: totals.pointsRedeemed,
    source: state.cartSource,
    status: 'completed',
    isVoided: false,
    voidReason: '',
    voidedBy: '',
    voidedAt: null,
    note: '',
    deliveryFee: totals.deliveryFee,
    ...onlineContextFields(state.onlineOrderContext),
  };
  if (state.paymentMethod === 'split') transaction.payments = splitPayments.map((part) => ({ ...part }));
  if (customer) {
    transaction.customerId = customer.id;
    transaction.customerName = customer.name;
    transaction.customerPhone = customer.phone;
    transaction.customerEmail = customer.email;
  }
  if (state.onlineOrderRef) transaction.onlineOrderRef = state.onlineOrderRef;
  if (orderType) transaction.orderType = orderType;
  if (state.orderSourceId) transaction.orderSourceId = state.orderSourceId;
  if (source) transaction.orderSourceName = source.name;
  if (state.tableNumber) transaction.tableNumber = state.tableNumber;
  if (queueNumber !== null) transaction.queueNumber = queueNumber;
  return transaction;
}
