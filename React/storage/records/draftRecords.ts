// Open bills (parked carts). Each is written with the 23 fields that are the columns of its
// SQLite table; its lines are rebuilt field by field on the way in and out.
import { getAll, put, remove } from '../genericOps';
import type { CartLine, DiscountType, Draft } from '../types';
import { isNumber, newestFirst, readJsonList } from './recordShape';

/** The 23 stored fields, in column order. */
export const DRAFT_FIELDS = [
  'id', 'timestamp', 'items', 'customerId', 'name', 'manualDiscount', 'manualDiscountType', 'source',
  'onlineOrderRef', 'adjustmentTotal', 'orderType', 'orderSourceId', 'tableNumber', 'queueNumber',
  'onlineDeliveryMode', 'deliveryFee', 'onlineCustomerAddress', 'onlineCustomerLat', 'onlineCustomerLng',
  'onlineLocationLabel', 'onlineCustomerNote', 'onlineIdentifierType', 'onlineIdentifierValue',
] as const;

/** Fields given special treatment; every other field is the given value, or null when missing. */
const SHAPED_FIELDS = new Set(['items', 'name', 'manualDiscount', 'manualDiscountType', 'source', 'adjustmentTotal', 'deliveryFee']);

/** Fields read back only when they hold numbers. */
const NUMBER_FIELDS = new Set(['adjustmentTotal', 'queueNumber', 'deliveryFee', 'onlineCustomerLat', 'onlineCustomerLng']);

type Line = Record<string, unknown>;

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

function number(value: unknown, fallback = 0): number {
  if (isNumber(value)) return value;
  if (typeof value === 'string' && value.trim() !== '' && Number.isFinite(Number(value))) return Number(value);
  return fallback;
}

/** A line with every field of a cart line, from whatever an older or newer version stored. */
function rebuildLine(line: Line, missingName: string): CartLine {
  const skuId = typeof line.skuId === 'string' ? line.skuId : text(line.id);
  const productName = typeof line.productName === 'string' ? line.productName : text(line.name);
  const price = line.price;
  return {
    skuId,
    productId: text(line.productId),
    productName: productName || missingName,
    variantLabel: text(line.variantLabel),
    price: number(price),
    cost: number(line.cost),
    stock: number(line.stock),
    image_url_1: text(line.image_url_1),
    quantity: number(line.quantity, 1),
    note: text(line.note),
    sendToKitchen: line.sendToKitchen !== false,
    activePrice: isNumber(line.activePrice) ? line.activePrice : number(price),
    discount: number(line.discount),
    discountType: line.discountType === 'percentage' ? 'percentage' : 'nominal',
    isAdjustment: line.isAdjustment === true || line.is_adjustment === true,
    adjustmentType: line.adjustmentType === 'platform_adjustment' ? 'platform_adjustment' : 'manual_adjustment',
    adjustmentLabel: text(line.adjustmentLabel),
  };
}

/** The stored form of a line: a cart line plus the fields that older versions read. */
function writeLine(line: Line): Line {
  const rebuilt = rebuildLine(line, '');
  return { ...rebuilt, id: rebuilt.skuId, name: rebuilt.productName, barcode: text(line.barcode), category: text(line.category) };
}

function readLine(line: Line): CartLine {
  const rebuilt = rebuildLine(line, 'Unknown');
  if (typeof line.sendToKitchen !== 'boolean') delete rebuilt.sendToKitchen;
  return rebuilt;
}

const discountType = (value: unknown): DiscountType => (value === 'percentage' ? 'percentage' : 'nominal');

/** The stored form of an open bill: its 23 fields. */
export function writeDraft(draft: Partial<Draft> & Record<string, unknown>): Record<string, unknown> {
  const stored: Record<string, unknown> = {};
  for (const field of DRAFT_FIELDS) {
    if (!SHAPED_FIELDS.has(field)) stored[field] = draft[field] ?? null;
  }
  const lines = Array.isArray(draft.items) ? (draft.items as unknown[]) : [];
  stored.items = JSON.stringify(lines.filter((l): l is Line => l !== null && typeof l === 'object').map(writeLine));
  stored.name = draft.name === null || draft.name === undefined ? null : String(draft.name);
  stored.manualDiscount = number(draft.manualDiscount);
  stored.manualDiscountType = discountType(draft.manualDiscountType);
  stored.source = draft.source || 'local';
  stored.adjustmentTotal = isNumber(draft.adjustmentTotal) ? draft.adjustmentTotal : null;
  stored.deliveryFee = isNumber(draft.deliveryFee) ? draft.deliveryFee : null;
  // Column order, so both databases hold the fields in the same order.
  return Object.fromEntries(DRAFT_FIELDS.map((field) => [field, stored[field]]));
}

export function saveDraft(draft: Partial<Draft> & Pick<Draft, 'id'>): Promise<void> {
  return put('drafts', writeDraft(draft as Partial<Draft> & Record<string, unknown>));
}

export function deleteDraft(id: string): Promise<void> {
  return remove('drafts', id);
}

/** The application's form of a stored open bill. */
export function readDraft(stored: Record<string, unknown>): Draft {
  const draft: Record<string, unknown> = {};
  for (const field of DRAFT_FIELDS) {
    const value = stored[field];
    if (value === null || value === undefined) continue;
    if (NUMBER_FIELDS.has(field) && !isNumber(value)) continue;
    draft[field] = value;
  }
  draft.items = readJsonList<Line>(stored.items)
    .filter((line) => line !== null && typeof line === 'object')
    .map(readLine);
  draft.name =
    typeof stored.name === 'string' ? stored.name : `Draft ${new Date(Number(stored.timestamp)).toLocaleString()}`;
  draft.manualDiscount = number(stored.manualDiscount);
  draft.manualDiscountType = discountType(stored.manualDiscountType);
  draft.source = stored.source || 'local';
  // A table number is a name; SQLite gives a TEXT column's value back as text, so IndexedDB does too.
  if (typeof draft.tableNumber === 'number') draft.tableNumber = String(draft.tableNumber);
  return draft as unknown as Draft;
}

/** Every open bill, newest first. */
export async function getDrafts(): Promise<Draft[]> {
  const stored = await getAll<Record<string, unknown>>('drafts');
  return newestFirst(stored, 'timestamp').map(readDraft);
}
