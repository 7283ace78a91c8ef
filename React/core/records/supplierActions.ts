// Supplier actions: store first, then the state, then the activity entry. The built-in
// supplier "self" is never changed or deleted here.
import { generateId } from '../../base/ids';
import { localTexts } from '../../i18n/localTexts';
import type { Supplier } from '../../storage/types';
import type { ActionContext } from '../session/actionContext';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { LogActivity } from '../session/activityLog';
import { selectLocale } from '../state/selectors';
import { raiseToast } from '../toast/toastEvent';

export const SELF_SUPPLIER = 'self';

/** What the supplier form hands over; an import may give its own id. */
export interface SupplierInput {
  id?: string;
  name: string;
  phone?: string | null;
  address?: string | null;
  notes?: string | null;
}

/** The store operations the supplier actions write through. */
export interface SupplierStore {
  saveSupplier(supplier: Supplier): Promise<void>;
  deleteSupplier(id: string): Promise<void>;
}

const refusalText = localTexts({
  linked: { id: 'Tidak dapat menghapus, {n} SKU masih terkait', en: 'Cannot delete, {n} SKU(s) still linked' },
  builtIn: { id: 'Supplier default tidak dapat dihapus', en: 'Default supplier cannot be deleted' },
});

export function createSupplierActions(context: ActionContext, store: SupplierStore, logActivity: LogActivity) {
  return {
    /** Stores a new supplier (the given id, else a fresh "SUP" id) and returns it. */
    async addSupplier(input: SupplierInput): Promise<Supplier> {
      const now = Date.now();
      const supplier: Supplier = {
        id: input.id || generateId('SUP'),
        name: input.name,
        phone: input.phone ?? '',
        address: input.address ?? '',
        notes: input.notes ?? '',
        createdAt: now,
        updatedAt: now,
      };
      await store.saveSupplier(supplier);
      context.dispatch({ type: 'ADD_SUPPLIER', payload: supplier });
      void logActivity(ACTIVITY_ACTIONS.supplierAdded, `Added supplier: ${supplier.name}`);
      return supplier;
    },

    /** Stores the whole supplier with `updatedAt` now; the built-in supplier is left alone. */
    async updateSupplier(supplier: Supplier): Promise<void> {
      if (supplier.id === SELF_SUPPLIER) return;
      const stored: Supplier = { ...supplier, updatedAt: Date.now() };
      await store.saveSupplier(stored);
      context.dispatch({ type: 'UPDATE_SUPPLIER', payload: stored });
      void logActivity(ACTIVITY_ACTIONS.supplierUpdated, `Updated supplier: ${stored.name}`);
    },

    /** True when deleted; false (with an error toast) while SKUs name it, and for "self". */
    async deleteSupplier(id: string): Promise<boolean> {
      const state = context.getState();
      const locale = selectLocale(state);
      const linked = state.skus.filter((sku) => sku.supplierId === id).length;
      if (linked > 0) {
        raiseToast(refusalText('linked', locale).replace('{n}', String(linked)), 'error');
        return false;
      }
      if (id === SELF_SUPPLIER) {
        raiseToast(refusalText('builtIn', locale), 'error');
        return false;
      }
      await store.deleteSupplier(id);
      context.dispatch({ type: 'DELETE_SUPPLIER', payload: id });
      void logActivity(ACTIVITY_ACTIONS.supplierDeleted, `Deleted supplier ID: ${id}`);
      return true;
    },
  };
}

export type SupplierActions = ReturnType<typeof createSupplierActions>;
