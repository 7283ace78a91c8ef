// Many products at once (a large import): the same records as adding or changing them one by
// one, each batch's products written together with their SKUs (so a crash never leaves a
// product without its SKUs), handed to the state in two steps, and the same activity entry
// for each product as one at a time gives, the batch's entries stored together.
import type { ActivityLog, BaseProduct, ProductSku } from '../../storage/types';
import type { ActionContext } from '../session/actionContext';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import { createActivityBatchLogger } from '../session/activityLog';
import { changedProductRecords, newProductRecords, uploadQuietly, type ProductFields, type SkuDraft, type UploadStockSnapshot } from './catalogueActions';

export interface NewProduct {
  fields: ProductFields;
  drafts: readonly SkuDraft[];
}

export interface CatalogueBulkStore {
  /** Stores the products and their SKUs in one transaction: all of them, or none. */
  saveProductsWithSkus(products: readonly BaseProduct[], skus: readonly ProductSku[]): Promise<void>;
  saveActivityLogs(entries: readonly ActivityLog[]): Promise<void>;
}

export function createCatalogueBulkActions(context: ActionContext, store: CatalogueBulkStore, uploadStockSnapshot?: UploadStockSnapshot) {
  const logActivities = createActivityBatchLogger(context, (entries) => store.saveActivityLogs(entries));

  /** Stores new products with their SKUs and answers the stored products. */
  async function addBaseProducts(items: readonly NewProduct[]): Promise<BaseProduct[]> {
    if (items.length === 0) return [];
    const now = Date.now();
    const products: BaseProduct[] = [];
    const skus: ProductSku[] = [];
    const entries: { action: string; details: string }[] = [];
    for (const { fields, drafts } of items) {
      const made = newProductRecords(fields, drafts, now);
      products.push(made.product);
      skus.push(...made.skus);
      entries.push({ action: ACTIVITY_ACTIONS.productAdded, details: `Added product: ${made.product.name} with ${made.skus.length} SKU(s)` });
    }
    await store.saveProductsWithSkus(products, skus);
    context.dispatch({ type: 'ADD_BASE_PRODUCTS', payload: products });
    context.dispatch({ type: 'ADD_SKUS', payload: skus });
    const state = context.getState();
    uploadQuietly(uploadStockSnapshot, state.skus, state.baseProducts);
    void logActivities(entries);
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
    await store.saveProductsWithSkus(products, skus);
    context.dispatch({ type: 'UPDATE_BASE_PRODUCTS', payload: products });
    context.dispatch({ type: 'UPDATE_SKUS', payload: skus });
    const state = context.getState();
    uploadQuietly(uploadStockSnapshot, state.skus, state.baseProducts);
    void logActivities(products.map((product) => ({ action: ACTIVITY_ACTIONS.productUpdated, details: `Updated product: ${product.name}` })));
  }

  return { addBaseProducts, updateBaseProducts };
}

export type CatalogueBulkActions = ReturnType<typeof createCatalogueBulkActions>;
