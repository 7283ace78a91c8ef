// SKU identity: ids, variant keys and labels, and the SKU list a product's variants produce.
import type { BaseProduct, ProductSku, VariantGroup, VariantOption } from '../../storage/types';

export const DEFAULT_VARIANT_KEY = 'default';
export const SELF_SUPPLIER_ID = 'self';

type OptionValue = string | number | null | undefined;

export function buildSkuId(productId: string, variantKey: string): string {
  return `${productId}_${variantKey}`;
}

/** The key of one option value: lower case, each run of white space one "_". */
export function variantValueKey(value: OptionValue): string {
  return String(value ?? '').toLowerCase().replace(/\s+/g, '_');
}

export function buildVariantKey(values?: readonly OptionValue[] | null): string {
  if (!values || values.length === 0) return DEFAULT_VARIANT_KEY;
  return values.map(variantValueKey).join('_');
}

export function buildVariantLabel(values?: readonly OptionValue[] | null): string {
  if (!values || values.length === 0) return '';
  return values.map((value) => String(value ?? '')).join(' - ');
}

/** Every combination, one value per group in group order; the first group varies slowest. */
export function combineVariantOptions<T>(groups: readonly (readonly T[])[]): T[][] {
  let combinations: T[][] = [[]];
  for (const group of groups) {
    const next: T[][] = [];
    for (const prefix of combinations) {
      for (const value of group) next.push([...prefix, value]);
    }
    combinations = next;
  }
  return combinations;
}

/** Older records hold plain strings as options; a string stands for its own value. */
export function variantOptionValue(option: VariantOption): string {
  return typeof option === 'string' ? option : String(option?.value ?? '');
}

export function groupOptionValues(group: VariantGroup): string[] {
  return (group.options ?? []).map(variantOptionValue);
}

/** Options of one group whose values give the same key as an earlier option of that group. */
export interface DuplicateVariantOption {
  groupIndex: number;
  groupName: string;
  value: string;
  /** The earlier value it collides with. */
  existing: string;
}

export function findDuplicateVariantOptions(groups: readonly VariantGroup[]): DuplicateVariantOption[] {
  const duplicates: DuplicateVariantOption[] = [];
  groups.forEach((group, groupIndex) => {
    const seen = new Map<string, string>();
    for (const value of groupOptionValues(group)) {
      const key = variantValueKey(value.trim());
      const existing = seen.get(key);
      if (existing !== undefined) duplicates.push({ groupIndex, groupName: group.name, value, existing });
      else seen.set(key, value);
    }
  });
  return duplicates;
}

/** True when `value` would collide with an option already in the list (case and blanks ignored). */
export function isDuplicateVariantOption(options: readonly VariantOption[], value: string): boolean {
  const key = variantValueKey(value.trim());
  return options.some((option) => variantValueKey(variantOptionValue(option).trim()) === key);
}

export function productHasVariants(product: Pick<BaseProduct, 'hasVariants' | 'variantGroups'>): boolean {
  return Boolean(product.hasVariants) && (product.variantGroups ?? []).length > 0;
}

type SkuSource = Pick<BaseProduct, 'id' | 'hasVariants' | 'variantGroups'>;

function newSku(productId: string, variantKey: string, variantLabel: string, price: number, stock: number, now: number): ProductSku {
  return {
    id: buildSkuId(productId, variantKey),
    productId,
    variantKey,
    variantLabel,
    price,
    cost: 0,
    stock,
    isActive: true,
    isUnlimited: false,
    supplierId: SELF_SUPPLIER_ID,
    createdAt: now,
    updatedAt: now,
  };
}

/**
 * The SKU list of a product: one "default" SKU without variants, else one per combination.
 * Options that collapse onto one key yield one SKU (the first), so SKU ids stay unique;
 * the form refuses such options before they get here.
 */
export function generateSkus(product: SkuSource, price = 0, stock = 0): ProductSku[] {
  const now = Date.now();
  if (!productHasVariants(product)) return [newSku(product.id, DEFAULT_VARIANT_KEY, '', price, stock, now)];
  const combinations = combineVariantOptions(product.variantGroups.map(groupOptionValues));
  const seen = new Set<string>();
  const skus: ProductSku[] = [];
  for (const combination of combinations) {
    const key = buildVariantKey(combination);
    if (seen.has(key)) continue;
    seen.add(key);
    skus.push(newSku(product.id, key, buildVariantLabel(combination), price, stock, now));
  }
  return skus;
}

/**
 * The SKU list after a change of variants: existing SKUs keep everything under their key (only the
 * label is refreshed); new combinations start at price 0 and stock 0; a SKU whose key dropped out
 * stays, deactivated. Nothing is deleted.
 */
export function regenerateSkus(_previous: SkuSource | null | undefined, next: SkuSource, existing: readonly ProductSku[]): ProductSku[] {
  const now = Date.now();
  const byKey = new Map<string, ProductSku>();
  for (const sku of existing) byKey.set(sku.variantKey, sku);
  const generated = generateSkus(next, 0, 0);
  const generatedKeys = new Set(generated.map((sku) => sku.variantKey));
  const result = generated.map((sku) => {
    const kept = byKey.get(sku.variantKey);
    return kept ? { ...kept, variantLabel: sku.variantLabel, updatedAt: now } : sku;
  });
  const appended = new Set<string>();
  for (const sku of existing) {
    if (generatedKeys.has(sku.variantKey) || appended.has(sku.id)) continue;
    appended.add(sku.id);
    result.push({ ...sku, isActive: false, updatedAt: now });
  }
  return result;
}
