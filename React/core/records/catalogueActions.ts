// Product, SKU, tier and category actions: store first, then the state, then the activity entry.
import { generateId } from '../../base/ids';
import type { BaseProduct, Category, PriceTier, ProductSku } from '../../storage/types';
import { buildSkuId, DEFAULT_VARIANT_KEY, SELF_SUPPLIER_ID } from '../catalogue/skuIdentity';
import type { ActionContext } from '../session/actionContext';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { LogActivity } from '../session/activityLog';

/** A SKU as the form or an import hands it over: the id and product id are made here. */
export type SkuDraft = Omit<ProductSku, 'id' | 'productId' | 'createdAt' | 'updatedAt' | 'isUnlimited' | 'cost' | 'supplierId'> &
  Partial<Pick<ProductSku, 'id' | 'isUnlimited' | 'cost' | 'supplierId' | 'createdAt'>>;

export type ProductFields = Omit<BaseProduct, 'id' | 'category' | 'isActive' | 'isFeature' | 'onlineVisible' | 'isUnlimited' | 'createdAt' | 'updatedAt'> &
  Partial<Pick<BaseProduct, 'id' | 'category' | 'isActive' | 'isFeature' | 'onlineVisible' | 'isUnlimited' | 'createdAt'>>;

/** Tier lists by tier key: a variant key, a SKU id, or "default". */
export type TiersByKey = Record<string, PriceTier[]>;

/** Everything a deleted product was, so an undo can put it back under its own ids. */
export interface ProductSnapshot {
  product: BaseProduct;
  skus: ProductSku[];
  tiers: PriceTier[];
}

export type UploadStockSnapshot = (skus: readonly ProductSku[], products: readonly BaseProduct[]) => unknown;

/** The store operations the catalogue actions write through. */
export interface CatalogueStore {
  saveBaseProduct(product: BaseProduct): Promise<void>;
  saveProductSKUsBatch(skus: readonly ProductSku[]): Promise<void>;
  deleteBaseProduct(id: string): Promise<void>;
  deleteProductSKU(id: string): Promise<void>;
  savePriceTiersForSKU(skuId: string, tiers: readonly PriceTier[]): Promise<void>;
  saveCategory(category: Category): Promise<void>;
  deleteCategory(id: string): Promise<void>;
}

/**
 * The SKU id a tier key stands for within the saved SKU list. The tests run one after another
 * over the whole list, the exact ones first: a loose "contains" match tried per SKU would hand
 * the tiers of "m" to a SKU whose generated id merely contains an "m".
 */
export function resolveTierKey(key: string, skus: readonly ProductSku[]): string {
  if (key === DEFAULT_VARIANT_KEY && skus.length > 0) return skus[0].id;
  const tests: ((sku: ProductSku) => boolean)[] = [
    (sku) => sku.id === key,
    (sku) => sku.variantKey === key,
    (sku) => sku.id.endsWith(`_${key}`),
    (sku) => key.endsWith(`_${sku.variantKey}`),
    (sku) => sku.id.includes(key),
  ];
  for (const test of tests) {
    const match = skus.find(test);
    if (match) return match.id;
  }
  return key;
}

/** Category names compare trimmed and ignoring letter case. */
export function categoryNameKey(name: string): string {
  return name.trim().toLocaleLowerCase();
}

export function findCategoryByName(categories: readonly Category[], name: string): Category | undefined {
  const key = categoryNameKey(name);
  return key === '' ? undefined : categories.find((category) => categoryNameKey(category.name) === key);
}

/** A new product's records: the product with its defaults and one SKU per draft, all stamped `now`. */
export function newProductRecords(fields: ProductFields, drafts: readonly SkuDraft[], now: number): { product: BaseProduct; skus: ProductSku[] } {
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
  const skus: ProductSku[] = drafts.map((draft) => ({
    cost: 0,
    supplierId: SELF_SUPPLIER_ID,
    ...draft,
    id: buildSkuId(id, draft.variantKey),
    productId: id,
    isUnlimited: typeof draft.isUnlimited === 'boolean' ? draft.isUnlimited : product.isUnlimited,
    createdAt: now,
    updatedAt: now,
  }));
  return { product, skus };
}

/** A changed product's records: stamped `now`, a SKU without its own limit taking the product's. */
export function changedProductRecords(given: BaseProduct, givenSkus: readonly ProductSku[], now: number): { product: BaseProduct; skus: ProductSku[] } {
  const product: BaseProduct = { ...given, isUnlimited: given.isUnlimited ?? false, updatedAt: now };
  const skus = givenSkus.map((sku) => ({ ...sku, isUnlimited: typeof sku.isUnlimited === 'boolean' ? sku.isUnlimited : product.isUnlimited }));
  return { product, skus };
}

export function uploadQuietly(upload: UploadStockSnapshot | undefined, skus: readonly ProductSku[], products: readonly BaseProduct[]): void {
  if (!upload) return;
  try {
    void Promise.resolve(upload(skus, products)).catch((error: unknown) => console.warn('[Catalog] stock snapshot upload failed:', error));
  } catch (error) {
    console.warn('[Catalog] stock snapshot upload failed:', error);
  }
}

function overlaySkus(current: readonly ProductSku[], given: readonly ProductSku[]): ProductSku[] {
  const byId = new Map(given.map((sku) => [sku.id, sku]));
  const result = current.map((sku) => byId.get(sku.id) ?? sku);
  const present = new Set(current.map((sku) => sku.id));
  for (const sku of given) if (!present.has(sku.id)) result.push(sku);
  return result;
}

export function createCatalogueActions(
  context: ActionContext,
  store: CatalogueStore,
  logActivity: LogActivity,
  uploadStockSnapshot?: UploadStockSnapshot,
) {
  const log = (action: string, details: string) => {
    void logActivity(action, details);
  };

  /** Stores the tiers of each given key; answers the state's tiers with the resolved SKUs' replaced. */
  async function storeTiers(tiersByKey: TiersByKey, skus: readonly ProductSku[], replace: boolean): Promise<PriceTier[] | null> {
    const keys = Object.keys(tiersByKey);
    if (keys.length === 0) return null;
    const added: PriceTier[] = [];
    const resolved = new Set<string>();
    for (const key of keys) {
      const skuId = resolveTierKey(key, skus);
      const tiers = (tiersByKey[key] ?? []).map((tier) => ({ ...tier, skuId }));
      await store.savePriceTiersForSKU(skuId, tiers);
      resolved.add(skuId);
      added.push(...tiers.slice(0, 5));
    }
    const kept = replace ? context.getState().priceTiers.filter((tier) => !resolved.has(tier.skuId)) : context.getState().priceTiers;
    return [...kept, ...added];
  }

  async function addBaseProduct(fields: ProductFields, drafts: readonly SkuDraft[], tiersByKey?: TiersByKey): Promise<BaseProduct> {
    const { product, skus } = newProductRecords(fields, drafts, Date.now());
    await store.saveBaseProduct(product);
    await store.saveProductSKUsBatch(skus);
    const tiers = tiersByKey ? await storeTiers(tiersByKey, skus, false) : null;
    if (tiers) context.dispatch({ type: 'SET_PRICE_TIERS', payload: tiers });
    context.dispatch({ type: 'ADD_BASE_PRODUCT', payload: product });
    context.dispatch({ type: 'ADD_SKUS', payload: skus });
    const state = context.getState();
    uploadQuietly(uploadStockSnapshot, [...state.skus, ...skus], [...state.baseProducts, product]);
    log(ACTIVITY_ACTIONS.productAdded, `Added product: ${product.name} with ${skus.length} SKU(s)`);
    return product;
  }

  async function updateBaseProduct(given: BaseProduct, givenSkus: readonly ProductSku[], tiersByKey?: TiersByKey): Promise<void> {
    const { product, skus } = changedProductRecords(given, givenSkus, Date.now());
    await store.saveBaseProduct(product);
    await store.saveProductSKUsBatch(skus);
    const tiers = tiersByKey ? await storeTiers(tiersByKey, skus, true) : null;
    if (tiers) context.dispatch({ type: 'SET_PRICE_TIERS', payload: tiers });
    context.dispatch({ type: 'UPDATE_BASE_PRODUCT', payload: product });
    context.dispatch({ type: 'UPDATE_SKUS', payload: skus });
    const state = context.getState();
    uploadQuietly(uploadStockSnapshot, overlaySkus(state.skus, skus), state.baseProducts.map((p) => (p.id === product.id ? product : p)));
    log(ACTIVITY_ACTIONS.productUpdated, `Updated product: ${product.name}`);
  }

  async function deleteBaseProduct(id: string): Promise<void> {
    const state = context.getState();
    const known = state.baseProducts.find((product) => product.id === id);
    await store.deleteBaseProduct(id);
    context.dispatch({ type: 'DELETE_BASE_PRODUCT', payload: id });
    uploadQuietly(
      uploadStockSnapshot,
      state.skus.filter((sku) => sku.productId !== id),
      state.baseProducts.filter((product) => product.id !== id),
    );
    if (known) log(ACTIVITY_ACTIONS.productDeleted, `Deleted product: ${known.name}`);
  }

  /** Deletes one SKU of a product (a SKU the form's save no longer lists). */
  async function deleteProductSku(id: string): Promise<void> {
    await store.deleteProductSKU(id);
    context.dispatch({ type: 'DELETE_SKU', payload: id });
  }

  /** What the state holds of a product, for an undo of its deletion. */
  function snapshotProduct(id: string): ProductSnapshot | null {
    const state = context.getState();
    const product = state.baseProducts.find((candidate) => candidate.id === id);
    if (!product) return null;
    const skus = state.skus.filter((sku) => sku.productId === id);
    const skuIds = new Set(skus.map((sku) => sku.id));
    return { product, skus, tiers: state.priceTiers.filter((tier) => skuIds.has(tier.skuId)) };
  }

  /** Puts a deleted product back exactly as it was: same ids, images, variants, costs, suppliers and tiers. */
  async function restoreBaseProduct(snapshot: ProductSnapshot): Promise<void> {
    const { product, skus, tiers } = snapshot;
    await store.saveBaseProduct(product);
    await store.saveProductSKUsBatch(skus);
    for (const sku of skus) {
      const own = tiers.filter((tier) => tier.skuId === sku.id);
      if (own.length > 0) await store.savePriceTiersForSKU(sku.id, own);
    }
    const state = context.getState();
    if (tiers.length > 0) context.dispatch({ type: 'SET_PRICE_TIERS', payload: [...state.priceTiers, ...tiers] });
    context.dispatch({ type: 'ADD_BASE_PRODUCT', payload: product });
    context.dispatch({ type: 'ADD_SKUS', payload: skus });
    uploadQuietly(uploadStockSnapshot, [...state.skus, ...skus], [...state.baseProducts, product]);
    log(ACTIVITY_ACTIONS.productAdded, `Added product: ${product.name} with ${skus.length} SKU(s)`);
  }

  /** A copy under a new id: same variants and prices, no barcodes, costs, suppliers or tiers. */
  async function duplicateBaseProduct(id: string): Promise<BaseProduct | null> {
    const state = context.getState();
    const source = state.baseProducts.find((product) => product.id === id);
    if (!source) return null;
    const fields: ProductFields = {
      name: `${source.name} (Copy)`,
      category: source.category,
      image_url_1: source.image_url_1,
      image_url_2: source.image_url_2,
      image_url_3: source.image_url_3,
      image_url_4: source.image_url_4,
      image_url_5: source.image_url_5,
      description: source.description,
      isActive: source.isActive ?? true,
      onlineVisible: source.onlineVisible ?? true,
      isUnlimited: source.isUnlimited ?? false,
      isFeature: false,
      hasVariants: source.hasVariants,
      variantGroups: source.variantGroups,
    };
    const drafts: SkuDraft[] = state.skus
      .filter((sku) => sku.productId === id)
      .map((sku) => ({
        variantKey: sku.variantKey,
        variantLabel: sku.variantLabel,
        price: sku.price,
        stock: sku.stock,
        isActive: sku.isActive,
        isUnlimited: typeof sku.isUnlimited === 'boolean' ? sku.isUnlimited : (source.isUnlimited ?? false),
      }));
    return addBaseProduct(fields, drafts);
  }

  /**
   * Stores a new category; a name that an existing category already has (ignoring letter case
   * and outer blanks) answers that category instead of making a second one.
   */
  async function addCategory(name: string, id?: string): Promise<Category> {
    const existing = findCategoryByName(context.getState().categories, name);
    if (existing) return existing;
    const category: Category = { id: id || generateId('C'), name };
    await store.saveCategory(category);
    context.dispatch({ type: 'ADD_CATEGORY', payload: category });
    log(ACTIVITY_ACTIONS.categoryAdded, `New category created: ${name}`);
    return category;
  }

  /**
   * Stores a category's new name; a name that another category already has (ignoring letter
   * case and outer blanks) is not taken, so no two categories share a name, as on adding.
   */
  async function updateCategory(category: Category): Promise<void> {
    const holder = findCategoryByName(context.getState().categories, category.name);
    if (holder && holder.id !== category.id) return;
    const record: Category = { id: category.id, name: category.name };
    await store.saveCategory(record);
    context.dispatch({ type: 'UPDATE_CATEGORY', payload: record });
    log(ACTIVITY_ACTIONS.categoryUpdated, `Category updated: ${record.name}`);
  }

  async function deleteCategory(id: string): Promise<void> {
    const known = context.getState().categories.find((category) => category.id === id);
    await store.deleteCategory(id);
    context.dispatch({ type: 'DELETE_CATEGORY', payload: id });
    if (known) log(ACTIVITY_ACTIONS.categoryDeleted, `Category deleted: ${known.name}`);
  }

  return {
    addBaseProduct,
    updateBaseProduct,
    deleteBaseProduct,
    deleteProductSku,
    snapshotProduct,
    restoreBaseProduct,
    duplicateBaseProduct,
    addCategory,
    updateCategory,
    deleteCategory,
  };
}

export type CatalogueActions = ReturnType<typeof createCatalogueActions>;
