// The product form's state: opening it on a product, the SKU list its variants produce, the
// checks before a save and the save request handed to the caller.
import { generateId } from '../../base/ids';
import { normalizeBarcode } from '../../core/barcodeText';
import {
  buildSkuId,
  DEFAULT_VARIANT_KEY,
  generateSkus,
  regenerateSkus,
  SELF_SUPPLIER_ID,
  variantOptionValue,
} from '../../core/catalogue/skuIdentity';
import { validatePriceTiers } from '../../core/sale/pricing/tierValidation';
import type { BaseProduct, PriceTier, ProductSku, VariantGroup } from '../../storage/types';
import { parseDecimalText, parseWholeText } from './numberText';
import type { ProductRow } from './productRows';

/** A variant group as the form edits it: every option an object with an id. */
export interface FormVariantGroup {
  id: string;
  name: string;
  options: { id: string; value: string }[];
}

export interface ProductFormState {
  image: string | null;
  imageFile: File | null;
  name: string;
  category: string;
  barcode: string;
  priceText: string;
  costText: string;
  stockText: string;
  supplierId: string;
  isActive: boolean;
  onlineVisible: boolean;
  trackStock: boolean;
  quickInput: boolean;
  hasVariants: boolean;
  groups: FormVariantGroup[];
  skus: ProductSku[];
  visibleKeys: string[];
  tiers: Record<string, PriceTier[]>;
  /** Barcodes the form opened with: only codes typed since are held to the length rule. */
  openedBarcodes: string[];
}

/** The save request's data (see `ProductSaveRequest`). */
export interface ProductSaveData {
  barcode?: string;
  name: string;
  price: number;
  category: string;
  stock: number;
  cost?: number;
  supplierId: string;
  isActive: boolean;
  onlineVisible: boolean;
  isUnlimited: boolean;
  hasVariants: boolean;
  variantGroups: VariantGroup[];
  priceTiers: Record<string, PriceTier[]>;
  skus?: ProductSku[];
}

export interface ProductSaveImage {
  imageFile?: File;
  image_url_1?: string;
}

export interface ProductSaveRequest {
  data: ProductSaveData;
  image: ProductSaveImage;
  options: { keepOpen: boolean };
}

export const MIN_TYPED_BARCODE = 6;

export function emptyFormState(): ProductFormState {
  return {
    image: null,
    imageFile: null,
    name: '',
    category: 'general',
    barcode: '',
    priceText: '',
    costText: '',
    stockText: '',
    supplierId: SELF_SUPPLIER_ID,
    isActive: true,
    onlineVisible: true,
    trackStock: true,
    quickInput: false,
    hasVariants: false,
    groups: [],
    skus: [],
    visibleKeys: [],
    tiers: {},
    openedBarcodes: [],
  };
}

export function normalizeGroups(groups: readonly (VariantGroup | string)[] | null | undefined): FormVariantGroup[] {
  return (groups ?? []).map((group) => {
    if (typeof group === 'string') return { id: generateId('vg'), name: group, options: [] };
    return {
      id: group.id || generateId('vg'),
      name: group.name ?? '',
      options: (group.options ?? []).map((option) =>
        typeof option === 'string'
          ? { id: generateId('vo'), value: option }
          : { id: typeof option.id === 'string' && option.id ? option.id : generateId('vo'), value: variantOptionValue(option) },
      ),
    };
  });
}

export const tierKeyOf = (sku: Pick<ProductSku, 'variantKey' | 'id'>): string => sku.variantKey || sku.id;

function variantsOn(row: ProductRow): boolean {
  if (typeof row.hasVariants === 'boolean' || typeof row.hasVariants === 'number') {
    if (row.hasVariants) return true;
  }
  return (row.variantGroups ?? []).length > 0;
}

const amountText = (value: number | undefined | null): string => (typeof value === 'number' && Number.isFinite(value) ? String(value) : '');

/** The form opened on a product (its row summary), with the state's SKUs and tiers. */
export function openFormState(
  editing: ProductRow | null,
  product: BaseProduct | null,
  allSkus: readonly ProductSku[],
  allTiers: readonly PriceTier[],
): ProductFormState {
  const base = emptyFormState();
  if (!editing) return base;
  const skus = allSkus
    .filter((sku) => sku.productId === editing.id)
    .map((sku) => ({ ...sku, isUnlimited: sku.isUnlimited ?? false, cost: sku.cost ?? 0, supplierId: sku.supplierId || SELF_SUPPLIER_ID }));
  const hasVariants = variantsOn(editing);
  const groups = normalizeGroups(product?.variantGroups ?? editing.variantGroups);
  const defaultSku = skus.find((sku) => sku.variantKey === DEFAULT_VARIANT_KEY) ?? skus[0];
  const productUnlimited = typeof product?.isUnlimited === 'boolean' ? product.isUnlimited : undefined;
  const isUnlimited = hasVariants
    ? (productUnlimited ?? skus.some((sku) => sku.isUnlimited))
    : (productUnlimited ?? defaultSku?.isUnlimited ?? false);
  const tierOwners = hasVariants ? skus : defaultSku ? [defaultSku] : [];
  const tiers: Record<string, PriceTier[]> = {};
  for (const sku of tierOwners) {
    const own = allTiers.filter((tier) => tier.skuId === sku.id);
    if (own.length > 0) tiers[hasVariants ? tierKeyOf(sku) : DEFAULT_VARIANT_KEY] = own.map((tier) => ({ ...tier }));
  }
  const state: ProductFormState = {
    ...base,
    image: editing.image_url_1 ?? null,
    name: editing.name ?? '',
    category: editing.category || 'general',
    barcode: hasVariants ? '' : (editing.barcode ?? defaultSku?.barcode ?? ''),
    priceText: amountText(editing.price),
    costText: hasVariants ? '' : amountText(defaultSku?.cost ?? 0),
    stockText: isUnlimited ? '' : String(editing.stock ?? 0),
    supplierId: (hasVariants ? skus[0]?.supplierId : defaultSku?.supplierId) || SELF_SUPPLIER_ID,
    isActive: editing.isActive ?? true,
    onlineVisible: editing.onlineVisible ?? true,
    trackStock: !isUnlimited,
    hasVariants,
    groups,
    skus: hasVariants ? skus : [],
    tiers,
    openedBarcodes: [],
  };
  state.visibleKeys = hasVariants ? visibleKeysOf(editing.id, groups) : [];
  state.openedBarcodes = [editing.barcode, ...skus.map((sku) => sku.barcode)].map(normalizeBarcode).filter((code) => code !== '');
  return state;
}

function groupsAsStored(groups: readonly FormVariantGroup[]): VariantGroup[] {
  return groups.map((group) => ({ id: group.id, name: group.name, options: group.options.map((option) => ({ ...option })) }));
}

const canGenerate = (hasVariants: boolean, groups: readonly FormVariantGroup[]): boolean =>
  hasVariants && groups.length > 0 && groups.every((group) => group.options.length > 0);

function visibleKeysOf(productId: string, groups: readonly FormVariantGroup[]): string[] {
  if (!canGenerate(true, groups)) return [];
  return generateSkus({ id: productId, hasVariants: true, variantGroups: groupsAsStored(groups) }).map((sku) => sku.variantKey);
}

/**
 * The SKU list after the groups or the variants toggle changed: emptied when nothing can be
 * generated; regenerated over the current SKUs when editing; generated at the basic price and
 * stock when creating.
 */
export function withRegeneratedSkus(
  state: ProductFormState,
  editing: { id: string; product: BaseProduct | null; storedSkus: readonly ProductSku[] } | null,
): ProductFormState {
  if (!canGenerate(state.hasVariants, state.groups)) return { ...state, skus: [], visibleKeys: [] };
  const variantGroups = groupsAsStored(state.groups);
  if (editing) {
    const next = { id: editing.id, hasVariants: true, variantGroups };
    const own = state.skus.length > 0 && state.skus.every((sku) => sku.productId === editing.id);
    const skus = regenerateSkus(editing.product, next, own ? state.skus : editing.storedSkus);
    return { ...state, skus, visibleKeys: generateSkus(next).map((sku) => sku.variantKey) };
  }
  const skus = generateSkus({ id: 'new', hasVariants: true, variantGroups }, parseDecimalText(state.priceText), parseWholeText(state.stockText));
  return { ...state, skus, visibleKeys: skus.map((sku) => sku.variantKey) };
}

/** Keeps tiers with minQty ≥ 2 and price > 0, by ascending minQty, without repeated minQty. */
export function cleanTierList(tiers: readonly PriceTier[]): PriceTier[] {
  const sorted = tiers.filter((tier) => tier.minQty >= 2 && tier.price > 0).sort((a, b) => a.minQty - b.minQty);
  return sorted.filter((tier, index) => index === 0 || tier.minQty !== sorted[index - 1].minQty);
}

export type FormProblem =
  | { kind: 'name' }
  | { kind: 'price' }
  | { kind: 'stock' }
  | { kind: 'shortBarcode'; code: string }
  | { kind: 'noSkus' }
  | { kind: 'tiers'; message: string };

/** The first reason the form cannot be saved (barcode clashes are checked apart). */
export function findFormProblem(state: ProductFormState): FormProblem | null {
  if (state.name.trim() === '') return { kind: 'name' };
  if (!state.hasVariants && state.priceText.trim() === '') return { kind: 'price' };
  if (!state.hasVariants && state.trackStock && state.stockText.trim() === '') return { kind: 'stock' };
  // Variants on but no combination: saving would leave the product without any SKU.
  if (state.hasVariants && state.skus.length === 0) return { kind: 'noSkus' };
  const typed = state.hasVariants ? state.skus.map((sku) => sku.barcode ?? '') : [state.barcode];
  for (const raw of typed) {
    const code = raw.trim();
    if (code !== '' && code.length < MIN_TYPED_BARCODE && !state.openedBarcodes.includes(normalizeBarcode(code))) {
      return { kind: 'shortBarcode', code };
    }
  }
  for (const list of Object.values(tierMapOf(state))) {
    const message = validatePriceTiers(list);
    if (message) return { kind: 'tiers', message };
  }
  return null;
}

function tierMapOf(state: ProductFormState): Record<string, PriceTier[]> {
  if (state.hasVariants && state.skus.length > 0) {
    return Object.fromEntries(Object.entries(state.tiers).map(([key, list]) => [key, cleanTierList(list)]));
  }
  return { [DEFAULT_VARIANT_KEY]: cleanTierList(state.tiers[DEFAULT_VARIANT_KEY] ?? []) };
}

/** The request handed to `onSave`. */
export function buildSaveRequest(state: ProductFormState, editingId: string | null, now = Date.now()): ProductSaveRequest {
  const isUnlimited = !state.trackStock;
  const barcode = state.barcode.trim();
  const skus: ProductSku[] = state.skus.map((sku) =>
    editingId
      ? {
          ...sku,
          id: sku.id || buildSkuId(editingId, sku.variantKey),
          productId: editingId,
          supplierId: state.supplierId,
          isUnlimited,
          updatedAt: now,
        }
      : ({
          variantKey: sku.variantKey,
          variantLabel: sku.variantLabel,
          barcode: (sku.barcode ?? '').trim(),
          price: sku.price,
          cost: Number.isFinite(sku.cost) ? sku.cost : 0,
          supplierId: state.supplierId,
          stock: sku.stock,
          isUnlimited,
          isActive: sku.isActive,
        } as ProductSku),
  );
  const data: ProductSaveData = {
    name: state.name,
    price: parseDecimalText(state.priceText),
    category: state.category,
    stock: isUnlimited ? 0 : parseWholeText(state.stockText),
    supplierId: state.supplierId,
    isActive: state.isActive,
    onlineVisible: state.onlineVisible,
    isUnlimited,
    hasVariants: state.hasVariants,
    variantGroups: state.hasVariants ? groupsAsStored(state.groups) : [],
    priceTiers: tierMapOf(state),
  };
  if (!state.hasVariants) {
    if (barcode !== '') data.barcode = barcode;
    data.cost = parseDecimalText(state.costText);
  }
  if (skus.length > 0) data.skus = skus;
  const image: ProductSaveImage = {};
  if (state.imageFile) image.imageFile = state.imageFile;
  else if (state.image) image.image_url_1 = state.image;
  return { data, image, options: { keepOpen: state.quickInput } };
}

/** After a quick-input save: the fields of the next product cleared, tracking and active on. */
export function clearedForNextProduct(state: ProductFormState): ProductFormState {
  return { ...state, name: '', category: 'general', stockText: '', image: null, imageFile: null, barcode: '', priceText: '', costText: '', isActive: true, trackStock: true };
}
