// Changes to a stored sale: the void (once, with its stock and points given back), the internal
// note and field patches such as a courier dispatch. Each writes the store first, so the state
// only ever shows what is stored.
import { isAdjustmentItem } from '../sale/pricing/lineItems';
import { translate } from '../../i18n/translate';
import type { PointsReturn, SaleVoid, SaleVoidResult, StockReturn } from '../../storage/records/transactionVoid';
import type { ProductSku, Transaction } from '../../storage/types';
import type { ActionContext } from '../session/actionContext';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { LogActivity } from '../session/activityLog';
import type { POSState } from '../state/stateTypes';
import { selectLocale } from '../state/selectors';
import { raiseToast } from '../toast/toastEvent';

/** The store operations the sale changes write through. */
export interface TransactionStore {
  applySaleVoid(request: SaleVoid): Promise<SaleVoidResult>;
  saveTransaction(sale: Transaction): Promise<void>;
}

export const TRANSACTION_TEXTS = {
  notFound: 'Transaction not found',
  alreadyVoided: 'Transaction already voided',
  voidFailed: 'Void failed',
  updateFailed: 'Update failed',
} as const;

const orderLabel = (sale: Transaction): string => sale.orderNumber || sale.id;

/** What a void gives back to the stock: each line of a limited SKU the state knows. */
export function stockReturnsOf(sale: Transaction, skus: readonly ProductSku[]): StockReturn[] {
  const byId = new Map(skus.map((sku) => [sku.id, sku]));
  const returns: StockReturn[] = [];
  for (const line of Array.isArray(sale.items) ? sale.items : []) {
    if (isAdjustmentItem(line)) continue;
    const sku = byId.get(line.skuId);
    const quantity = Number(line.quantity);
    if (!sku || sku.isUnlimited === true || !(quantity > 0)) continue;
    returns.push({ skuId: sku.id, quantity });
  }
  return returns;
}

/** The points a void gives back: what the sale redeemed, less what it earned. */
export function pointsReturnOf(sale: Transaction): PointsReturn | null {
  const delta = (Number(sale.pointsRedeemed) || 0) - (Number(sale.pointsEarned) || 0);
  return sale.customerId && delta !== 0 ? { customerId: sale.customerId, delta } : null;
}

function restoredSkus(state: POSState, returns: readonly StockReturn[], now: number): ProductSku[] {
  const added = new Map<string, number>();
  for (const line of returns) added.set(line.skuId, (added.get(line.skuId) ?? 0) + line.quantity);
  return state.skus.filter((sku) => added.has(sku.id)).map((sku) => ({ ...sku, stock: Math.max(0, (Number(sku.stock) || 0) + (added.get(sku.id) ?? 0)), updatedAt: now }));
}

export function createTransactionActions(context: ActionContext, store: TransactionStore, logActivity: LogActivity, now: () => number = Date.now) {
  const { dispatch, getState } = context;
  // Voids on their way; a second press before the first has finished is refused here.
  const voiding = new Set<string>();
  // The fields each action stored, laid over the state's copy: the provider's state is the one
  // of the last render, so two writes in a row (a courier's fee, then its dispatch; a void, then
  // a patch) must not store a copy that lacks the first, least of all an unvoided one.
  const written = new Map<string, Partial<Transaction>>();
  const remember = (id: string, fields: Partial<Transaction>) => written.set(id, { ...written.get(id), ...fields });
  const find = (id: string): Transaction | undefined => {
    const sale = getState().transactions.find((known) => known.id === id);
    const own = written.get(id);
    return sale && own ? { ...sale, ...own } : sale;
  };
  const text = (section: string, key: string) => translate(section, key, selectLocale(getState()));

  return {
    async voidTransaction(id: string, reason: string): Promise<void> {
      const sale = find(id);
      if (!sale) {
        raiseToast(TRANSACTION_TEXTS.notFound, 'error');
        return;
      }
      if (sale.isVoided === true || voiding.has(id)) {
        raiseToast(TRANSACTION_TEXTS.alreadyVoided, 'error');
        return;
      }
      voiding.add(id);
      try {
        const state = getState();
        const at = now();
        const voidedBy = state.currentUser?.name || 'Admin';
        const stock = stockReturnsOf(sale, state.skus);
        const points = pointsReturnOf(sale);
        const voided: Transaction = { ...sale, isVoided: true, voidReason: reason, voidedAt: at, voidedBy };
        const result = await store.applySaleVoid({ voided, stock, points, now: at });
        if (result.status === 'already') {
          // Voided elsewhere (another window, an earlier run): show the stored mark, give nothing back.
          const mark = result.stored ?? voided;
          remember(id, { isVoided: true, voidReason: mark.voidReason, voidedAt: mark.voidedAt, voidedBy: mark.voidedBy });
          dispatch({ type: 'PATCH_TRANSACTION', payload: { transactionId: id, patch: { isVoided: true, voidReason: mark.voidReason, voidedAt: mark.voidedAt, voidedBy: mark.voidedBy } } });
          raiseToast(TRANSACTION_TEXTS.alreadyVoided, 'error');
          return;
        }
        remember(id, { isVoided: true, voidReason: reason, voidedAt: at, voidedBy });
        const latest = getState();
        const skus = restoredSkus(latest, stock, at);
        if (skus.length > 0) dispatch({ type: 'UPDATE_SKUS', payload: skus });
        const customer = points ? latest.customers.find((known) => known.id === points.customerId) : undefined;
        if (customer && points) {
          dispatch({ type: 'UPDATE_CUSTOMER', payload: { ...customer, points: Math.max(0, (Number(customer.points) || 0) + points.delta) } });
        }
        dispatch({ type: 'VOID_TRANSACTION', payload: { transactionId: id, reason, voidedBy } });
        dispatch({ type: 'PATCH_TRANSACTION', payload: { transactionId: id, patch: { voidedAt: at } } });
        await logActivity(ACTIVITY_ACTIONS.voidTransaction, `Voided ${orderLabel(sale)}: ${reason}`);
        raiseToast(text('history', 'voidSuccess'), 'success');
      } catch (error) {
        console.error('Void transaction failed:', error);
        raiseToast(TRANSACTION_TEXTS.voidFailed, 'error');
      } finally {
        voiding.delete(id);
      }
    },

    async updateTransaction(id: string, note: string): Promise<void> {
      const sale = find(id);
      if (!sale) {
        raiseToast(TRANSACTION_TEXTS.notFound, 'error');
        return;
      }
      try {
        await store.saveTransaction({ ...sale, note });
        remember(id, { note });
        dispatch({ type: 'UPDATE_TRANSACTION', payload: { transactionId: id, note } });
        await logActivity(ACTIVITY_ACTIONS.transactionNoteUpdated, `Note updated for ${orderLabel(sale)}`);
        raiseToast(text('modal', 'saved'), 'success');
      } catch (error) {
        console.error('Update transaction failed:', error);
        raiseToast(TRANSACTION_TEXTS.updateFailed, 'error');
      }
    },

    async patchTransaction(id: string, patch: Partial<Transaction>): Promise<void> {
      const sale = find(id);
      if (!sale) return;
      try {
        await store.saveTransaction({ ...sale, ...patch });
        remember(id, patch);
        dispatch({ type: 'PATCH_TRANSACTION', payload: { transactionId: id, patch } });
      } catch (error) {
        console.error('Patch transaction failed:', error);
      }
    },
  };
}

export type TransactionActions = ReturnType<typeof createTransactionActions>;
