// Completing a sale: tender and change, the queue number, the stored transaction, stock, the open
// bill, the online order, the customer's points, the activity entry, the cash drawer, a new cart.
//
// The stock changes, the sale, the customer's balance and the open bill's removal are stored
// together or not at all, so a failed payment leaves nothing to undo and a retry starts clean.
// Once the sale is stored, nothing after it may fail the payment: the cashier would take the
// money again.
import { startTransition } from 'react';
import { formatCurrency } from '../../format';
import { ACTIVITY_ACTIONS } from '../../session/activityActions';
import type { POSState } from '../../state/stateTypes';
import { translate } from '../../../i18n/translate';
import type { Customer, ProductSku, ShopSettings, SplitPayment, Transaction } from '../../../storage/types';
import { getEffectiveOrderType } from '../cart/orderType';
import { getRegularItems } from '../pricing/lineItems';
import { localeOf, notifyOf, type SaleContext } from '../saleContext';
import { saleText } from '../saleTexts';
import { computeSaleTotals } from '../totals';
import { buildTransaction } from './buildTransaction';
import { findPaymentMethod, givesChange, paymentMethodsOf } from './paymentMethods';
import { nextQueueNumber } from './queueNumber';
import type { SaleServices } from './saleServices';
import { computeTender } from './tender';

export interface PaymentOptions {
  tenderedAmount?: string;
  splitPayments?: SplitPayment[];
}

export type FinalizeArgument = number | { tenderedAmount?: number | string; splitPayments?: SplitPayment[] } | undefined;

export interface PaymentActions {
  processPayment(options?: PaymentOptions): Promise<void>;
  finalizeOrder(argument?: FinalizeArgument): void;
}

export interface PaymentContext extends SaleContext {
  services: SaleServices;
  cartCopy?: CartCopyGuard;
  /** Epoch milliseconds; tests give a fixed clock. */
  now?: () => number;
}

/**
 * The cart's crash copy while a sale is being stored. `saleStarting` is told the sale's
 * `createdAt` before anything is written and holds back the copy's timed writes, so no copy
 * newer than a stored sale can bring its cart back; `saleEnded` lets them run again.
 */
export interface CartCopyGuard {
  saleStarting(createdAt: number): void;
  saleEnded(): void;
}

/** A limited SKU the cart sells: the state's record, its places in the SKU list, the quantity sold. */
interface SoldSku {
  sku: ProductSku;
  /** Every place of the id in the state's list (an id held twice is lowered in both). */
  indexes: readonly number[];
  quantity: number;
}

/** Where each SKU id sits in a SKU list (an id held twice has two places). */
type SkuPlaces = ReadonlyMap<string, readonly number[]>;

// The places of the SKU lists seen by a sale. A list made from another by lowering stock keeps
// every id where it was, so it takes the places over, and the next payment key finds its SKUs
// without going through the whole list.
const skuPlaces = new WeakMap<readonly ProductSku[], SkuPlaces>();

function placesOf(skus: readonly ProductSku[]): SkuPlaces {
  let places = skuPlaces.get(skus);
  if (!places) {
    const built = new Map<string, number[]>();
    skus.forEach((sku, index) => {
      const held = built.get(sku.id);
      if (held) held.push(index);
      else built.set(sku.id, [index]);
    });
    places = built;
    skuPlaces.set(skus, places);
  }
  return places;
}

/** The places of the given ids only: one pass over a list whose places are not known yet. */
function placesAmong(skus: readonly ProductSku[], ids: Iterable<string>): SkuPlaces {
  const wanted = new Map<string, number[]>();
  for (const id of ids) wanted.set(id, []);
  skus.forEach((sku, index) => wanted.get(sku.id)?.push(index));
  return wanted;
}

/**
 * The limited SKUs of the cart's product lines that the state holds, with the quantities sold.
 * On a large catalogue the payment key must not wait for a copy or an index of the SKU list:
 * the places of a list after a sale are known, and for any other list one pass looks for the
 * cart's ids alone.
 */
function soldSkus(state: POSState): SoldSku[] {
  const regular = getRegularItems(state.cart);
  if (regular.length === 0) return [];
  const places = skuPlaces.get(state.skus) ?? placesAmong(state.skus, regular.map((line) => line.skuId));
  const sold = new Map<string, SoldSku>();
  for (const line of regular) {
    const indexes = places.get(line.skuId) ?? [];
    if (indexes.length === 0) continue;
    // The last record of an id is the one that counts.
    const sku = state.skus[indexes[indexes.length - 1]];
    if (sku.isUnlimited === true) continue;
    const held = sold.get(line.skuId);
    if (held) held.quantity += line.quantity;
    else sold.set(line.skuId, { sku, indexes, quantity: line.quantity });
  }
  return [...sold.values()];
}

/** The state's SKU list with the sold SKUs lowered (never below 0); every other record kept as it is. */
function loweredSkus(state: POSState, sold: readonly SoldSku[], now: number): ProductSku[] {
  const next = state.skus.slice();
  for (const { indexes, quantity } of sold) {
    for (const index of indexes) {
      const sku = state.skus[index];
      next[index] = { ...sku, stock: Math.max(0, sku.stock - quantity), updatedAt: now };
    }
  }
  const places = skuPlaces.get(state.skus);
  if (places) skuPlaces.set(next, places);
  return next;
}

function updatedCustomer(state: POSState, transaction: Transaction): Customer | null {
  const selected = state.selectedCustomer;
  const stored = selected ? state.customers.find((customer) => customer.id === selected.id) : undefined;
  if (!stored) return null;
  const context = state.onlineOrderContext;
  const next: Customer = { ...stored };
  if (typeof context?.customerAddress === 'string' && context.customerAddress !== '') next.address = context.customerAddress;
  if (typeof context?.customerLat === 'number') next.latitude = context.customerLat;
  if (typeof context?.customerLng === 'number') next.longitude = context.customerLng;
  if (state.shopSettings.loyaltyEnabled === true) {
    const held = Number.isFinite(stored.points) ? stored.points : 0;
    next.points = Math.max(0, held - transaction.pointsRedeemed + transaction.pointsEarned);
  }
  return next;
}

function drawerWanted(state: POSState, splitPayments: readonly SplitPayment[]): boolean {
  const methods = paymentMethodsOf(state.shopSettings);
  if (state.paymentMethod === 'split') {
    return splitPayments.some((part) => givesChange(findPaymentMethod(part.methodId, methods)));
  }
  return givesChange(findPaymentMethod(state.paymentMethod, methods));
}

export function createPaymentActions(context: PaymentContext): PaymentActions {
  const { dispatch, getState, store, services } = context;
  const clock = context.now ?? Date.now;
  const notify = notifyOf(context);
  // The screens' `isProcessing` check reads a rendered state; two presses inside one render
  // both pass it. This flag is set before the first await, so the second press finds it.
  let inFlight = false;

  /** Runs a step after the sale is stored: a failure is reported and the completion goes on. */
  async function afterSale(label: string, failures: string[], step: () => Promise<void> | void): Promise<void> {
    try {
      await step();
    } catch (error) {
      console.error(`[POS] ${label} failed after the sale was stored:`, error);
      failures.push(label);
    }
  }

  async function completeStoredSale(
    state: POSState,
    transaction: Transaction,
    customer: Customer | null,
    queuePatch: Partial<ShopSettings> | null,
    splitPayments: readonly SplitPayment[],
    sold: readonly SoldSku[],
    now: number,
  ): Promise<string[]> {
    const failures: string[] = [];
    const newSkus = loweredSkus(state, sold, now);
    // Every list of the catalogue is derived from the SKUs; on a large catalogue that render
    // must not hold back the success dialog, so it follows as a transition.
    startTransition(() => dispatch({ type: 'SET_SKUS', payload: newSkus }));
    // The places of the new list, for the next sale's key, once the success dialog is up.
    if (!skuPlaces.has(newSkus)) setTimeout(() => placesOf(newSkus), 0);
    void Promise.resolve()
      .then(() => services.uploadCatalogStockSnapshot(newSkus, state.baseProducts))
      .catch(() => undefined);

    if (state.activeDraftId) dispatch({ type: 'DELETE_DRAFT', payload: state.activeDraftId });
    dispatch({ type: 'ADD_TRANSACTION', payload: transaction });

    if (queuePatch) {
      try {
        // Only the patch: the store merges it over the stored record, so a stale field of the
        // state's copy (the session user above all) is never written back.
        await store.saveSettings(queuePatch);
        dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: queuePatch });
      } catch (error) {
        console.warn('[POS] Failed to persist queue counter patch:', error);
      }
    }

    const ref = transaction.onlineOrderRef;
    if (transaction.source === 'online' && ref) {
      await afterSale('Marking the online order processed', failures, async () => {
        const order = state.onlineOrders.find((o) => String(o.order_ref) === String(ref));
        if (order) {
          const processed = { ...order, localStatusOverride: 'processed' as const, localStatusUpdatedAt: new Date(now).toISOString() };
          await store.saveOnlineOrder(processed);
          dispatch({ type: 'UPSERT_ONLINE_ORDER', payload: processed });
        }
      });
      if (state.shopSettings.subscriberId) {
        void Promise.resolve()
          .then(() => services.reportOnlineOrderStatus(String(ref), 'processed'))
          .catch(() => undefined);
      }
    }

    dispatch({ type: 'SET_LAST_TRANSACTION', payload: transaction });

    if (customer) {
      dispatch({ type: 'UPDATE_CUSTOMER', payload: customer });
      dispatch({ type: 'SET_SELECTED_CUSTOMER', payload: customer });
    }

    const money = formatCurrency(transaction.total, {
      currency: state.shopSettings.currency || 'IDR',
      currencySymbol: state.shopSettings.currencySymbol,
      locale: localeOf(state),
    });
    void context.logActivity(ACTIVITY_ACTIONS.transactionCompleted, `Order ${transaction.orderNumber} - ${money}`).catch(() => undefined);

    if (drawerWanted(state, splitPayments)) {
      const printer = state.shopSettings.printerConfig;
      const single = state.paymentMethod !== 'split';
      void Promise.resolve()
        .then(() =>
          services.openCashDrawer({ interface: printer?.interface, address: printer?.address, desktopPrinterName: printer?.desktopPrinterName }),
        )
        .then((result) => {
          if (!single) return;
          if (result?.success) console.log('[POS] Cash drawer opened');
          else console.warn('[POS] Cash drawer not available:', result?.error);
        })
        .catch((error: unknown) => {
          if (single) console.warn('[POS] Cash drawer not available:', error);
        });
    }

    resetForNextSale();
    return failures;
  }

  function resetForNextSale(): void {
    dispatch({ type: 'CLEAR_CART' });
    dispatch({ type: 'SET_TENDERED_AMOUNT', payload: '0' });
    dispatch({ type: 'SET_SPLIT_PAYMENTS', payload: [] });
    dispatch({ type: 'SET_SHOW_PAYMENT_MODAL', payload: false });
    dispatch({ type: 'SET_SHOW_SUCCESS', payload: true });
    dispatch({ type: 'SET_TRANSACTION_DATE', payload: undefined });
  }

  async function processPayment(options: PaymentOptions = {}): Promise<void> {
    const state = getState();
    if (state.cart.length === 0 || inFlight) return;
    inFlight = true;
    dispatch({ type: 'SET_IS_PROCESSING', payload: true });
    const locale = localeOf(state);
    let stored = false;
    try {
      const now = clock();
      const splitPayments = options.splitPayments ?? state.splitPayments;
      const tenderText = options.tenderedAmount ?? state.tenderedAmount;
      const totals = computeSaleTotals(state);
      const methods = paymentMethodsOf(state.shopSettings);
      const tender = computeTender(state.paymentMethod, totals.total, tenderText, splitPayments, methods);
      const ticket = nextQueueNumber(state.shopSettings, getEffectiveOrderType(state), now);
      const transaction = buildTransaction({ state, totals, tender, splitPayments, queueNumber: ticket?.queueNumber ?? null, now });
      const customer = updatedCustomer(state, transaction);

      const sold = soldSkus(state);

      context.cartCopy?.saleStarting(transaction.createdAt ?? now);
      // Stock, the sale, the customer and the open bill: all stored, or none.
      await store.completeSale({
        transaction,
        stock: sold.map(({ sku, quantity }) => ({ skuId: sku.id, quantity })),
        customer,
        draftId: state.activeDraftId,
        updatedAt: now,
      });
      stored = true;

      const failures = await completeStoredSale(state, transaction, customer, ticket?.patch ?? null, splitPayments, sold, now);
      if (failures.length > 0) notify(saleText('saleStoredWithProblems', locale), 'warning');
    } catch (error) {
      if (stored) {
        // The sale exists: report, and still start a new cart so nobody charges it twice.
        console.error('[POS] A step after storing the sale failed:', error);
        notify(saleText('saleStoredWithProblems', locale), 'warning');
        resetForNextSale();
      } else {
        console.error('Payment processing failed:', error);
        notify(`${translate('common', 'failed', locale)}: ${translate('payment', 'paid', locale)}`, 'error');
      }
    } finally {
      context.cartCopy?.saleEnded();
      dispatch({ type: 'SET_IS_PROCESSING', payload: false });
      inFlight = false;
    }
  }

  return {
    processPayment,
    finalizeOrder(argument) {
      if (typeof argument === 'number') {
        const text = String(argument);
        dispatch({ type: 'SET_TENDERED_AMOUNT', payload: text });
        void processPayment({ tenderedAmount: text });
        return;
      }
      if (argument && typeof argument === 'object') {
        const options: PaymentOptions = {};
        if (argument.tenderedAmount !== undefined) {
          options.tenderedAmount = String(argument.tenderedAmount);
          dispatch({ type: 'SET_TENDERED_AMOUNT', payload: options.tenderedAmount });
        }
        if (argument.splitPayments) {
          options.splitPayments = argument.splitPayments;
          dispatch({ type: 'SET_SPLIT_PAYMENTS', payload: argument.splitPayments });
        }
        void processPayment(options);
        return;
      }
      void processPayment();
    },
  };
}
