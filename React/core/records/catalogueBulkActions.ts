// Many new products at once (a large import): the same records as adding them one by one,
// written in batches of few shell calls and handed to the state in two steps, with one
// activity entry for the lot.
import type { BaseProduct, ProductSku } from '../../storage/types';
import type { ActionContext } from '../session/actionContext';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { LogActivity } from '../session/activityLog';
import { changedProductRecords, newProductRecords, uploadQuietly, type ProductFields, type SkuDraft, type UploadStockSnapshot } from './catalogueActions';

export interface NewProduct {
  fields: ProductFields;
  drafts: readonly SkuDraft[];
}

export interface CatalogueBulkStore {
  saveBaseProducts(products: readonly BaseProduct[]): Promise<void>;
  saveProductSkus(skus: readonly ProductSku[]): Promise<void>;
}

export function createCatalogueBulkActions(context: ActionContext, store: CatalogueBulkStore, logActivity: LogActivity, uploadStockSnapshot?: UploadStockSnapshot) {
  /** Stores new products with their SKUs (products first) and answers the stored products. */
  async function addBaseProducts(items: readonly NewProduct[]): Promise<BaseProduct[]> {
    if (items.length === 0) return [];
    const now = Date.now();
    const products: BaseProduct[] = [];
    const skus: ProductSku[] = [];
    for (const { fields, drafts } of items) {
      const made = newProductRecords(fields, drafts, now);
      products.push(made.product);
      skus.push(...made.skus);
    }
    await store.saveBaseProducts(products);
    await store.saveProductSkus(skus);
    context.dispatch({ type: 'ADD_BASE_PRODUCTS', payload: products });
    context.dispatch({ type: 'ADD_SKUS', payload: skus });
    const state = context.getState();
    uploadQuietly(uploadStockSnapshot, state.skus, state.baseProducts);
    void logActivity(ACTIVITY_ACTIONS.productAdded, `Added ${products.length} product(s) with ${skus.length} SKU(s)`);
    return products;
  }
  /** Stores changed products with their SKUs (price tiers untouched), as `updateBaseProduct` does for one. */
  async function updateBaseProducts(items: readonly { product: BaseProduct; skus: readonly ProductSku[] }[]): Promise<void> {
    if (items.length === 0) return;
    const now = Date.now();
    const products: BaseProduct[] = [];
    const skus: ProductSku[] = [];
    for (const item of items) {
      const changed = changedProductRecords(item.product, item.skus, now);
      products.push(changed.product);
      skus.push(...changed.skus);
    }
    await store.saveBaseProducts(products);
    await store.saveProductSkus(skus);
    context.dispatch({ type: 'UPDATE_BASE_PRODUCTS', payload: products });
    context.dispatch({ type: 'UPDATE_SKUS', payload: skus });
    const state = context.getState();
    uploadQuietly(uploadStockSnapshot, state.skus, state.baseProducts);
    void logActivity(ACTIVITY_ACTIONS.productUpdated, `Updated ${products.length} product(s)`);
  }

  return { addBaseProducts, updateBaseProducts };
}

export type CatalogueBulkActions = ReturnType<typeof createCatalogueBulkActions>;
