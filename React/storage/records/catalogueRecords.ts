// Categories, products and suppliers.
import { getAll, put, remove } from '../genericOps';
import type { BaseProduct, Category, Supplier, VariantGroup } from '../types';
import { deletePriceTiersOfSku, getSkusOfProduct } from './skuRecords';
import { flagDefaultOff, flagDefaultOn, readJsonList, withoutNulls } from './recordShape';

export async function getCategories(): Promise<Category[]> {
  return (await getAll<Category>('categories')).map(({ id, name }) => ({ id, name }));
}

export function saveCategory(category: Category): Promise<void> {
  return put('categories', { id: category.id, name: category.name });
}

export function deleteCategory(id: string): Promise<void> {
  return remove('categories', id);
}

const IMAGE_ALIASES_1 = ['image_url_1', 'image_1', 'imageUrl', 'image_url', 'image'] as const;
const OLD_IMAGE_KEYS = ['imageUrl', 'image_url', 'image', 'image_1', 'image_2', 'image_3', 'image_4', 'image_5'];

const firstText = (record: Record<string, unknown>, keys: readonly string[]): string | undefined => {
  for (const key of keys) {
    const value = record[key];
    if (typeof value === 'string' && value.trim() !== '') return value;
  }
  return undefined;
};

/** A copy whose pictures are under image_url_1 … image_url_5 only (older keys moved there and removed). */
export function normalizeProductImages<T extends object>(product: T): T {
  const copy = { ...product } as Record<string, unknown>;
  const first = firstText(copy, IMAGE_ALIASES_1);
  if (first !== undefined) copy.image_url_1 = first.trim();
  for (let n = 2; n <= 5; n += 1) {
    const value = firstText(copy, [`image_url_${n}`, `image_${n}`]);
    if (value !== undefined) copy[`image_url_${n}`] = value.trim();
  }
  for (const key of OLD_IMAGE_KEYS) delete copy[key];
  return copy as T;
}

const OLD_IMAGE_KEY_SET = new Set(OLD_IMAGE_KEYS);
const IMAGE_SLOTS = ['image_url_1', 'image_url_2', 'image_url_3', 'image_url_4', 'image_url_5'] as const;
const LATER_SLOT_ALIASES = [2, 3, 4, 5].map((n) => [`image_url_${n}`, [`image_url_${n}`, `image_${n}`]] as const);

/** The picture of each slot as `normalizeProductImages` gives it; a slot not named keeps what it holds. */
function slotPictures(raw: Record<string, unknown>): Map<string, string> {
  const pictures = new Map<string, string>();
  const first = firstText(raw, IMAGE_ALIASES_1);
  if (first !== undefined) pictures.set('image_url_1', first.trim());
  for (const [slot, aliases] of LATER_SLOT_ALIASES) {
    const value = firstText(raw, aliases);
    if (value !== undefined) pictures.set(slot, value);
  }
  return pictures;
}

/**
 * The application's form of a stored product: the fields that hold a value in stored order
 * (pictures under image_url_1 … image_url_5 only, flags as booleans), then the pictures and
 * flags that were not stored. Built in one pass, as it runs for every product at each start.
 */
export function readBaseProduct(stored: BaseProduct): BaseProduct {
  const raw = stored as unknown as Record<string, unknown>;
  const pictures = slotPictures(raw);
  const flags = new Map<string, unknown>([
    ['variantGroups', readJsonList<VariantGroup>(raw.variantGroups)],
    ['isActive', flagDefaultOn(raw.isActive)],
    ['onlineVisible', flagDefaultOn(raw.onlineVisible)],
    ['isFeature', flagDefaultOff(raw.isFeature)],
    ['isUnlimited', flagDefaultOff(raw.isUnlimited)],
    // 0/1 from SQLite; both databases give the boolean.
    ['hasVariants', raw.hasVariants === true || raw.hasVariants === 1],
  ]);
  const product: Record<string, unknown> = {};
  for (const key of Object.keys(raw)) {
    const value = raw[key];
    if (value === null || value === undefined || OLD_IMAGE_KEY_SET.has(key)) continue;
    if (flags.has(key)) product[key] = flags.get(key);
    else product[key] = pictures.get(key) ?? value;
  }
  const held = (key: string) => Object.prototype.hasOwnProperty.call(product, key);
  for (const slot of IMAGE_SLOTS) {
    const picture = pictures.get(slot);
    if (picture !== undefined && !held(slot)) product[slot] = picture;
  }
  for (const [key, value] of flags) {
    if (!held(key)) product[key] = value;
  }
  return product as unknown as BaseProduct;
}

export async function getBaseProducts(): Promise<BaseProduct[]> {
  return (await getAll<BaseProduct>('baseProducts')).map(readBaseProduct);
}

const flagOr = (value: unknown, fallback: boolean): boolean => (typeof value === 'boolean' ? value : fallback);

/** The stored form of a product: flags defaulted, pictures normalised. */
export function writeBaseProduct(product: BaseProduct): BaseProduct {
  return normalizeProductImages({
    ...product,
    isActive: flagOr(product.isActive, true),
    isFeature: flagOr(product.isFeature, false),
    onlineVisible: flagOr(product.onlineVisible, true),
    isUnlimited: flagOr(product.isUnlimited, false),
  });
}

export function saveBaseProduct(product: BaseProduct): Promise<void> {
  return put('baseProducts', writeBaseProduct(product));
}

/** Deletes the tiers of each of the product's SKUs, each SKU, then the product. */
export async function deleteBaseProduct(id: string): Promise<void> {
  for (const sku of await getSkusOfProduct(id)) {
    await deletePriceTiersOfSku(sku.id);
    await remove('productSKUs', sku.id);
  }
  await remove('baseProducts', id);
}

export async function getSuppliers(): Promise<Supplier[]> {
  return (await getAll<Supplier>('suppliers')).map(withoutNulls);
}

export function saveSupplier(supplier: Supplier): Promise<void> {
  return put('suppliers', supplier);
}

export function deleteSupplier(id: string): Promise<void> {
  return remove('suppliers', id);
}
