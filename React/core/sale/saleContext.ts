// What the sale engine's actions work with: the reducer's dispatch, the latest state, the store
// operations of a sale, the activity log and a way to raise a toast.
import type { LogActivity } from '../session/activityLog';
import type { POSAction } from '../state/actions';
import type { POSState } from '../state/stateTypes';
import { storage } from '../../storage/storage';
import type { Customer, Draft, OnlineOrder, ProductSku, ShopSettings } from '../../storage/types';
import type { TransactionInput } from '../../storage/records/transactionRecords';

/** The store operations a sale, an open bill or a cart discount needs. */
export interface SaleStore {
  /** The stored stock of a SKU; undefined when the SKU is not stored. */
  getSkuStock(skuId: string): Promise<number | undefined>;
  updateSKUStock(skuId: string, delta: number): Promise<void>;
  saveTransaction(transaction: TransactionInput): Promise<void>;
  saveDraft(draft: Draft): Promise<void>;
  deleteDraft(id: string): Promise<void>;
  saveSettings(patch: Partial<ShopSettings>): Promise<void>;
  saveOnlineOrder(order: OnlineOrder): Promise<void>;
  saveCustomer(customer: Customer): Promise<void>;
}

export const defaultSaleStore: SaleStore = {
  getSkuStock: async (skuId) => {
    const sku = await storage.getById<ProductSku>('productSKUs', skuId);
    if (!sku) return undefined;
    const stock = Number(sku.stock);
    return Number.isFinite(stock) ? stock : 0;
  },
  updateSKUStock: (skuId, delta) => storage.updateSKUStock(skuId, delta),
  saveTransaction: (transaction) => storage.saveTransaction(transaction),
  saveDraft: (draft) => storage.saveDraft(draft),
  deleteDraft: (id) => storage.deleteDraft(id),
  saveSettings: (patch) => storage.saveSettings(patch),
  saveOnlineOrder: (order) => storage.saveOnlineOrder(order),
  saveCustomer: (customer) => storage.saveCustomer(customer),
};

export type ToastType = 'info' | 'success' | 'warning' | 'error';

export interface SaleContext {
  dispatch: (action: POSAction) => void;
  getState: () => POSState;
  store: SaleStore;
  logActivity: LogActivity;
  /** Raises a toast; the page's toast provider listens to the window event. */
  notify?: (message: string, type: ToastType) => void;
}

/** A toast through the window event every toast provider listens to. */
export function raiseToast(message: string, type: ToastType): void {
  if (typeof window === 'undefined') return;
  window.dispatchEvent(new CustomEvent('morvel-toast', { detail: { message, type } }));
}

export const notifyOf = (context: SaleContext) => context.notify ?? raiseToast;

export const localeOf = (state: POSState): string => state.shopSettings.locale || 'id';
