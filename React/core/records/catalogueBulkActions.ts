// Many new products at once (a large import): the same records as adding them one by one,
// written in batches of few shell calls and handed to the state in two steps, with one
// activity entry for the lot.
import { generateId } from '../../base/ids';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { buildSkuId, SELF_SUPPLIER_ID } from '../catalogue/skuIdentity';
import type { ActionContext } from '../session/actionContext';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { LogActivity } from '../session/activityLog';
import type { ProductFields, SkuDraft, UploadStockSnapshot } from './catalogueActions';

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
      const id = fields.id || generateId('P');
      const product: BaseProduct = {
        ...fields,
        id,
        category: fields.category || 'general',
        isActive: fields.isActive ?? true,
        isFeature: fields.isFeature ?? false,
        onlineVisible: fields.onlineVisible ?? true,
        isUnlimited: fields.isUnlimited ?? false,
        createdAt: now,
        updatedAt: now,
      };
      products.push(product);
      for (const draft of drafts) {
        skus.push({
          cost: 0,
          supplierId: SELF_SUPPLIER_ID,
          ...draft,
          id: buildSkuId(id, draft.variantKey),
          productId: id,
          isUnlimited: typeof draft.isUnlimited === 'boolean' ? draft.isUnlimited : product.isUnlimited,
          createdAt: now,
          updatedAt: now,
        });
      }
    }
    await store.saveBaseProducts(products);
    await store.saveProductSkus(skus);
    context.dispatch({ type: 'ADD_BASE_PRODUCTS', payload: products });
    context.dispatch({ type: 'ADD_SKUS', payload: skus });
    if (uploadStockSnapshot) {
      const state = context.getState();
      try {
        void Promise.resolve(uploadStockSnapshot(state.skus, state.baseProducts)).catch((error: unknown) => console.warn('[Catalog] stock snapshot upload failed:', error));
      } catch (error) {
        console.warn('[Catalog] stock snapshot upload failed:', error);
      }
    }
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
      const product: BaseProduct = { ...item.product, isUnlimited: item.product.isUnlimited ?? false, updatedAt: now };
      products.push(product);
      for (const sku of item.skus) skus.push({ ...sku, isUnlimited: typeof sku.isUnlimited === 'boolean' ? sku.isUnlimited : product.isUnlimited });
    }
    await store.saveBaseProducts(products);
    await store.saveProductSkus(skus);
    context.dispatch({ type: 'UPDATE_BASE_PRODUCTS', payload: products });
    context.dispatch({ type: 'UPDATE_SKUS', payload: skus });
    if (uploadStockSnapshot) {
      const state = context.getState();
      try {
        void Promise.resolve(uploadStockSnapshot(state.skus, state.baseProducts)).catch((error: unknown) => console.warn('[Catalog] stock snapshot upload failed:', error));
      } catch (error) {
        console.warn('[Catalog] stock snapshot upload failed:', error);
      }
    }
    void logActivity(ACTIVITY_ACTIONS.productUpdated, `Updated ${products.length} product(s)`);
  }

  return { addBaseProducts, updateBaseProducts };
}

export type CatalogueBulkActions = ReturnType<typeof createCatalogueBulkActions>;
