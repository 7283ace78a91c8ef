// What the sale engine's actions work with: the reducer's dispatch, the latest state, the store
// operations of a sale, the activity log and a way to raise a toast.
import type { LogActivity } from '../session/activityLog';
import type { POSAction } from '../state/actions';
import type { POSState } from '../state/stateTypes';
import { storage } from '../../storage/storage';
import type { Draft, OnlineOrder, ShopSettings } from '../../storage/types';
import type { SaleCompletion } from '../../storage/records/saleCompletionRecords';

/** The store operations a sale, an open bill or a cart discount needs. */
export interface SaleStore {
  /** Stores a sale with its stock changes, customer and open-bill removal, or nothing. */
  completeSale(completion: SaleCompletion): Promise<void>;
  saveDraft(draft: Draft): Promise<void>;
  deleteDraft(id: string): Promise<void>;
  saveSettings(patch: Partial<ShopSettings>): Promise<void>;
  saveOnlineOrder(order: OnlineOrder): Promise<void>;
}

export const defaultSaleStore: SaleStore = {
  completeSale: (completion) => storage.storeSaleCompletion(completion),
  saveDraft: (draft) => storage.saveDraft(draft),
  deleteDraft: (id) => storage.deleteDraft(id),
  saveSettings: (patch) => storage.saveSettings(patch),
  saveOnlineOrder: (order) => storage.saveOnlineOrder(order),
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
