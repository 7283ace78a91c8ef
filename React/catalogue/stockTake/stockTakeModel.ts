// A stock take's session: the items snapshotted from the SKUs, counting, and the differences.
import type { BaseProduct, ProductSku, StockOpnameItem, StockOpnameSession } from '../../storage/types';
import type { StockTakeChange } from '../../storage/records/stockTakeAdjust';

/** One item per SKU whose product exists; inactive and unlimited SKUs included. */
export function buildSessionItems(skus: readonly ProductSku[], products: readonly BaseProduct[]): StockOpnameItem[] {
  const byId = new Map(products.map((product) => [product.id, product]));
  const items: StockOpnameItem[] = [];
  for (const sku of skus) {
    const product = byId.get(sku.productId);
    if (!product) continue;
    const productBarcode = (product as { barcode?: string | null }).barcode;
    items.push({
      skuId: sku.id,
      productId: product.id,
      productName: product.name,
      variantLabel: sku.variantLabel ?? '',
      barcode: (sku.barcode ?? '').trim() || (productBarcode ?? '').trim(),
      isActive: sku.isActive !== false && product.isActive !== false,
      systemStock: Number(sku.stock) || 0,
      actualStock: null,
    });
  }
  return items;
}

/** The typed count: empty is "not counted", a whole number in base 10 is the count, anything else changes nothing. */
export function readCountText(text: string): number | null | undefined {
  if (text.trim() === '') return null;
  const value = Number.parseInt(text, 10);
  return Number.isFinite(value) ? Math.max(0, value) : undefined;
}

export function withCount(session: StockOpnameSession, skuId: string, actualStock: number | null): StockOpnameSession {
  return { ...session, items: session.items.map((item) => (item.skuId === skuId ? { ...item, actualStock } : item)) };
}

/** The first item whose barcode equals the code (trimmed, ignoring case), counted one more. */
export function countScan(session: StockOpnameSession, code: string): { session: StockOpnameSession; item: StockOpnameItem } | null {
  const wanted = code.trim().toLowerCase();
  if (wanted === '') return null;
  const item = session.items.find((candidate) => (candidate.barcode ?? '').trim().toLowerCase() === wanted);
  if (!item) return null;
  const counted = { ...item, actualStock: (item.actualStock ?? 0) + 1 };
  return { session: withCount(session, item.skuId, counted.actualStock), item: counted };
}

export const isCounted = (item: StockOpnameItem): boolean => item.actualStock !== null && item.actualStock !== undefined;
export const hasDifference = (item: StockOpnameItem): boolean => isCounted(item) && item.actualStock !== item.systemStock;
export const differenceOf = (item: StockOpnameItem): number => (item.actualStock ?? 0) - item.systemStock;

export interface SessionSummary {
  total: number;
  active: number;
  inactive: number;
  counted: number;
  differences: number;
}

export function summarizeSession(session: Pick<StockOpnameSession, 'items'>): SessionSummary {
  let active = 0;
  let counted = 0;
  let differences = 0;
  for (const item of session.items) {
    if (item.isActive) active += 1;
    if (isCounted(item)) counted += 1;
    if (hasDifference(item)) differences += 1;
  }
  return { total: session.items.length, active, inactive: session.items.length - active, counted, differences };
}

export function changesOf(session: StockOpnameSession): StockTakeChange[] {
  return session.items.filter(hasDifference).map((item) => ({
    skuId: item.skuId,
    productId: item.productId,
    productName: item.productName,
    variantLabel: item.variantLabel,
    difference: differenceOf(item),
  }));
}

export type DifferenceFilter = 'all' | 'diff';
export type StatusFilter = 'all' | 'active' | 'inactive';

export function filterItems(items: readonly StockOpnameItem[], search: string, difference: DifferenceFilter, status: StatusFilter): StockOpnameItem[] {
  const needle = search.trim().toLowerCase();
  return items.filter((item) => {
    if (difference === 'diff' && !hasDifference(item)) return false;
    if (status === 'active' && !item.isActive) return false;
    if (status === 'inactive' && item.isActive) return false;
    if (needle === '') return true;
    return [item.productName, item.variantLabel, item.barcode].some((text) => (text ?? '').toLowerCase().includes(needle));
  });
}

/** The dictionary key of a movement type: "movement" and its parts capitalised ("stock_opname" → movementStockOpname). */
export function movementTypeKey(type: string): string {
  return 'movement' + type.split('_').map((part) => part.charAt(0).toUpperCase() + part.slice(1)).join('');
}
