// "Clear all data" of the inventory: every product and category deleted, then the catalogue
// stores and the stock-take movements emptied and the state's lists cleared. Suppliers stay.
import type { POSAction } from '../../core/state/actions';
import type { StoreName } from '../../storage/storeNames';
import type { BaseProduct, Category } from '../../storage/types';

export interface ClearInventoryDeps {
  baseProducts: readonly BaseProduct[];
  categories: readonly Category[];
  deleteBaseProduct(id: string): Promise<void>;
  deleteCategory(id: string): Promise<void>;
  clear(store: StoreName): Promise<void>;
  dispatch(action: POSAction): void;
}

export const CLEARED_STORES: readonly StoreName[] = ['baseProducts', 'productSKUs', 'categories', 'priceTiers', 'inventoryMovements'];

export async function clearInventory(deps: ClearInventoryDeps): Promise<void> {
  for (const product of deps.baseProducts) await deps.deleteBaseProduct(product.id);
  for (const category of deps.categories) await deps.deleteCategory(category.id);
  for (const store of CLEARED_STORES) await deps.clear(store);
  deps.dispatch({ type: 'SET_BASE_PRODUCTS', payload: [] });
  deps.dispatch({ type: 'SET_SKUS', payload: [] });
  deps.dispatch({ type: 'SET_CATEGORIES', payload: [] });
  deps.dispatch({ type: 'SET_PRICE_TIERS', payload: [] });
}
