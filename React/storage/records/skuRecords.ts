// Sellable variants (SKUs), their stock and their quantity price tiers.
import { generateId } from '../../base/ids';
import { getAll, getById, put, remove } from '../genericOps';
import { isSqliteRouted } from '../storeRouting';
import type { PriceTier, ProductSku } from '../types';
import { idbGetAllByIndex, idbPutAll } from './idbRecords';
import { flagDefaultOff, flagDefaultOn, isNonEmptyText, isNumber, withoutNulls, withoutNullsWith } from './recordShape';

/** Price tiers kept per SKU at most. */
export const MAX_PRICE_TIERS = 5;

export const SELF_SUPPLIER = 'self';

/** The application's form of a stored SKU. */
export function readSku(stored: ProductSku): ProductSku {
  const raw = stored as unknown as Record<string, unknown>;
  return withoutNullsWith<ProductSku>(
    stored,
    new Map<string, unknown>([
      ['isActive', flagDefaultOn(raw.isActive)],
      ['isUnlimited', flagDefaultOff(raw.isUnlimited)],
      ['cost', isNumber(raw.cost) ? raw.cost : 0],
      ['supplierId', isNonEmptyText(raw.supplierId) ? raw.supplierId : SELF_SUPPLIER],
    ]),
  );
}

export async function getProductSKUs(): Promise<ProductSku[]> {
  return (await getAll<ProductSku>('productSKUs')).map(readSku);
}

/** The SKUs of one product, read back. */
export async function getSkusOfProduct(productId: string): Promise<ProductSku[]> {
  if (isSqliteRouted('productSKUs')) {
    return (await getProductSKUs()).filter((sku) => sku.productId === productId);
  }
  return (await idbGetAllByIndex<ProductSku>('productSKUs', 'productId', productId)).map(readSku);
}

/** Stores each SKU, `isUnlimited` defaulting to false. */
export async function saveProductSKUsBatch(skus: readonly ProductSku[]): Promise<void> {
  const shaped = skus.map((sku) => ({ ...sku, isUnlimited: typeof sku.isUnlimited === 'boolean' ? sku.isUnlimited : false }));
  if (isSqliteRouted('productSKUs')) {
    for (const sku of shaped) await put('productSKUs', sku);
    return;
  }
  await idbPutAll('productSKUs', shaped);
}

export function deleteProductSKU(id: string): Promise<void> {
  return remove('productSKUs', id);
}

/** Adds `delta` to a SKU's stock, never going below 0; a missing SKU is left alone. */
export async function updateSKUStock(skuId: string, delta: number): Promise<void> {
  if (!Number.isFinite(delta)) {
    console.warn(`[Storage] updateSKUStock(${skuId}): ignored a stock change that is not a number:`, delta);
    return;
  }
  const stored = await getById<ProductSku>('productSKUs', skuId);
  if (!stored) return;
  const current = Number(stored.stock);
  const stock = Math.max(0, (Number.isFinite(current) ? current : 0) + delta);
  await put('productSKUs', {
    ...stored,
    // SQLite gives the flag back as 0/1: an unlimited SKU must stay unlimited.
    isUnlimited: flagDefaultOff(stored.isUnlimited),
    stock,
    updatedAt: Date.now(),
  });
}

/** Every tier; an empty list on any failure. */
export async function getPriceTiers(): Promise<PriceTier[]> {
  try {
    return (await getAll<PriceTier>('priceTiers')).map(withoutNulls);
  } catch (error) {
    console.warn('[Storage] getPriceTiers failed:', error);
    return [];
  }
}

/** The tiers of one SKU, lowest minimum quantity first. */
async function tiersOfSku(skuId: string): Promise<PriceTier[]> {
  const tiers = isSqliteRouted('priceTiers')
    ? (await getAll<PriceTier>('priceTiers')).filter((tier) => tier.skuId === skuId)
    : await idbGetAllByIndex<PriceTier>('priceTiers', 'skuId', skuId);
  return [...tiers].sort((a, b) => Number(a.minQty) - Number(b.minQty));
}

const errorText = (error: unknown): string => {
  // DOMExceptions are not Errors everywhere, but every one has a message.
  const message = (error as { message?: unknown } | null)?.message;
  return typeof message === 'string' && message !== '' ? message : String(error);
};

/**
 * Removes every tier of the SKU. Fails when a tier cannot be removed or is still there
 * afterwards, so a caller never ends with old and new tiers side by side.
 */
export async function deletePriceTiersOfSku(skuId: string): Promise<void> {
  try {
    for (const tier of await tiersOfSku(skuId)) await remove('priceTiers', tier.id);
    const left = await tiersOfSku(skuId);
    if (left.length > 0) throw new Error(`${left.length} tier(s) still stored`);
  } catch (error) {
    throw new Error(`Failed to remove the price tiers of SKU ${skuId}: ${errorText(error)}`, { cause: error });
  }
}

/** Replaces the SKU's tiers with the first 5 given, each with `skuId` set. */
export async function savePriceTiersForSKU(skuId: string, tiers: readonly PriceTier[]): Promise<void> {
  await deletePriceTiersOfSku(skuId);
  for (const tier of tiers.slice(0, MAX_PRICE_TIERS)) {
    await put('priceTiers', { ...tier, id: tier.id || generateId('tr'), skuId });
  }
}
