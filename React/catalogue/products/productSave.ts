// Turns the product form's save request into stored records: the image, the merged product,
// its SKU list (SKUs the list no longer holds are deleted) and its tiers.
import { generateId } from '../../base/ids';
import type { ProductFields, SkuDraft, TiersByKey } from '../../core/records/catalogueActions';
import { buildSkuId, DEFAULT_VARIANT_KEY, SELF_SUPPLIER_ID } from '../../core/catalogue/skuIdentity';
import type { BaseProduct, ProductSku } from '../../storage/types';
import type { StoreProductImage } from './productImage';
import type { ProductSaveRequest } from './productFormModel';
import { defaultSkuOf } from './productRows';

export interface ProductSaveDeps {
  products: readonly BaseProduct[];
  skus: readonly ProductSku[];
  addBaseProduct: (fields: ProductFields, drafts: readonly SkuDraft[], tiers?: TiersByKey) => Promise<BaseProduct>;
  updateBaseProduct: (product: BaseProduct, skus: readonly ProductSku[], tiers?: TiersByKey) => Promise<void>;
  deleteProductSku: (id: string) => Promise<void>;
  storeImage: StoreProductImage;
  /**
   * "reject": a failing image store rejects the save (the inventory screen); "drop": the product
   * is saved without the new image (the sales screen's editor).
   */
  imageFailure: 'reject' | 'drop';
}

/** A save the records could not take without losing data. */
export class ProductSaveRefused extends Error {}

async function imageReference(request: ProductSaveRequest, ownerId: string, deps: ProductSaveDeps): Promise<string | undefined> {
  const { imageFile, image_url_1 } = request.image;
  if (!imageFile) return image_url_1;
  try {
    return await deps.storeImage(imageFile, ownerId);
  } catch (error) {
    if (deps.imageFailure === 'reject') throw error;
    console.warn('[Product] image could not be stored, saved without it:', error);
    return undefined;
  }
}

const numberOr = (value: unknown, fallback: number): number => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);

/** Stores the request for the product `editingId` (null: a new product). */
export async function saveProductRequest(request: ProductSaveRequest, editingId: string | null, deps: ProductSaveDeps): Promise<void> {
  const { data } = request;
  if (data.hasVariants && (data.skus ?? []).length === 0) {
    // Without a SKU list the prune below would delete every stored SKU of the product.
    throw new ProductSaveRefused('A product with variants needs at least one variant combination');
  }
  const stored = editingId ? deps.products.find((product) => product.id === editingId) : undefined;
  if (!editingId || !stored) return createProduct(request, deps);

  const image = await imageReference(request, stored.id, deps);
  const product: BaseProduct = {
    ...stored,
    name: data.name,
    category: data.category,
    // The inventory keeps the stored image when the form passes none; the sales editor drops it.
    image_url_1: image ?? (deps.imageFailure === 'reject' ? stored.image_url_1 : null),
    isActive: data.isActive ?? stored.isActive ?? true,
    onlineVisible: data.onlineVisible ?? stored.onlineVisible ?? true,
    isUnlimited: data.isUnlimited ?? stored.isUnlimited ?? false,
    variantGroups: data.variantGroups ?? [],
    hasVariants: data.hasVariants ?? false,
    updatedAt: Date.now(),
  };
  const storedSkus = deps.skus.filter((sku) => sku.productId === stored.id);
  let list: ProductSku[] = data.skus ?? [];
  if (list.length === 0 && !data.hasVariants) {
    const base = defaultSkuOf(storedSkus) ?? {
      id: buildSkuId(stored.id, DEFAULT_VARIANT_KEY),
      productId: stored.id,
      variantKey: DEFAULT_VARIANT_KEY,
      variantLabel: '',
      price: 0,
      cost: 0,
      stock: 0,
      supplierId: SELF_SUPPLIER_ID,
      isUnlimited: false,
      isActive: true,
    };
    list = [{ ...base, price: numberOr(data.price, 0), stock: numberOr(data.stock, 0), cost: numberOr(data.cost, 0), barcode: data.barcode ?? null, isActive: true }];
  }
  const now = Date.now();
  const skus = list.map((sku) => ({
    ...sku,
    id: sku.id || buildSkuId(stored.id, sku.variantKey),
    productId: stored.id,
    cost: data.hasVariants ? numberOr(sku.cost, 0) : numberOr(data.cost, 0),
    supplierId: data.supplierId || SELF_SUPPLIER_ID,
    isUnlimited: typeof sku.isUnlimited === 'boolean' ? sku.isUnlimited : product.isUnlimited,
    updatedAt: now,
  }));
  const kept = new Set(skus.map((sku) => sku.id));
  for (const old of storedSkus) if (!kept.has(old.id)) await deps.deleteProductSku(old.id);
  await deps.updateBaseProduct(product, skus, data.priceTiers);
}

async function createProduct(request: ProductSaveRequest, deps: ProductSaveDeps): Promise<void> {
  const { data } = request;
  const image = await imageReference(request, generateId('prod'), deps);
  const fields: ProductFields = {
    name: data.name,
    category: data.category,
    image_url_1: image ?? null,
    isActive: data.isActive ?? true,
    onlineVisible: data.onlineVisible ?? true,
    isUnlimited: data.isUnlimited ?? false,
    hasVariants: data.hasVariants,
    variantGroups: data.variantGroups,
  };
  const given = data.skus ?? [];
  const base: Partial<ProductSku>[] =
    given.length === 0 && !data.hasVariants
      ? [{ variantKey: DEFAULT_VARIANT_KEY, variantLabel: '', price: data.price, stock: data.stock, barcode: data.barcode, cost: data.cost, supplierId: data.supplierId, isUnlimited: data.isUnlimited, isActive: true }]
      : given;
  const drafts: SkuDraft[] = base.map((sku) => ({
    variantKey: sku.variantKey ?? DEFAULT_VARIANT_KEY,
    variantLabel: sku.variantLabel ?? '',
    barcode: sku.barcode ? sku.barcode : undefined,
    price: numberOr(sku.price, 0),
    stock: numberOr(sku.stock, 0),
    cost: numberOr(sku.cost, numberOr(data.cost, 0)),
    supplierId: sku.supplierId || data.supplierId || SELF_SUPPLIER_ID,
    isUnlimited: typeof sku.isUnlimited === 'boolean' ? sku.isUnlimited : (data.isUnlimited ?? false),
    isActive: sku.isActive ?? true,
  }));
  await deps.addBaseProduct(fields, drafts, data.priceTiers);
}
