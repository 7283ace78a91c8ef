// What the table board shows: the dining areas with their tables, the occupied tables with
// their bills' running totals, and the texts computed from them.
import { getDeliveryFee } from '../../base/deliveryFee';
import { normalizeDiningAreas } from '../../core/state/diningLayout';
import type { POSState } from '../../core/state/stateTypes';
import type { CartLine, DiningArea, DiningTable, DiscountType, Draft, OrderType } from '../../storage/types';
import { getDiscountedPrice } from '../../core/sale/pricing/itemDiscount';
import { isAdjustmentItem } from '../../core/sale/pricing/lineItems';
import { placeTables } from '../../core/dining/diningLayout';

/** A bill's lines and the fields its running total reads. */
export interface BillTotalInput {
  items?: readonly Partial<CartLine>[] | null;
  deliveryFee?: unknown;
  manualDiscount?: number | null;
  manualDiscountType?: DiscountType | string | null;
}

const finite = (value: unknown): number => {
  const number = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(number) ? number : 0;
};

/**
 * The running total of a bill: its lines at their discounted prices, plus its delivery fee,
 * minus its manual discount (a percentage of the product lines only). Tax, service charge,
 * member discount and points are left out; never below 0.
 */
export function billTotal(bill: BillTotalInput): number {
  let lines = 0;
  let productLines = 0;
  for (const line of bill.items ?? []) {
    const unit = line.activePrice !== undefined && line.activePrice !== null ? finite(line.activePrice) : finite(line.price);
    const quantity = finite(line.quantity);
    // An adjustment keeps its sign: a discounted price never goes below 0, which would drop a
    // negative adjustment from the running total.
    if (isAdjustmentItem(line)) {
      lines += unit * quantity;
      continue;
    }
    const amount = getDiscountedPrice(unit, finite(line.discount), line.discountType) * quantity;
    lines += amount;
    productLines += amount;
  }
  const discount = finite(bill.manualDiscount);
  const discountValue = bill.manualDiscountType === 'percentage' ? (productLines * discount) / 100 : discount;
  return Math.max(0, lines + getDeliveryFee({ deliveryFee: bill.deliveryFee }) - discountValue);
}

/** "Baru buka", "12 mnt", "2j 5m", "2 jam" (English "Just opened", "12 min", "2j 5m", "2 hr"). */
export function formatElapsedTime(start: number | null | undefined, locale: string, now: number = Date.now()): string {
  if (start === null || start === undefined || !Number.isFinite(start)) return '';
  const en = locale === 'en';
  const minutes = Math.max(0, Math.floor((now - start) / 60000));
  if (minutes < 1) return en ? 'Just opened' : 'Baru buka';
  if (minutes < 60) return `${minutes}${en ? ' min' : ' mnt'}`;
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  if (rest > 0) return `${hours}j ${rest}m`;
  return `${hours}${en ? ' hr' : ' jam'}`;
}

const collators = new Map<string, Intl.Collator>();
/** Natural order: numeric parts compared as numbers, case-insensitive, in the shop's locale. */
export function naturalCompare(a: string, b: string, locale: string): number {
  const key = locale === 'en' ? 'en' : 'id';
  let collator = collators.get(key);
  if (!collator) {
    collator = new Intl.Collator(key, { numeric: true, sensitivity: 'base' });
    collators.set(key, collator);
  }
  return collator.compare(a, b);
}

export const tableKey = (name: string | null | undefined): string => (name ?? '').trim().toLowerCase();

export interface BoardArea extends DiningArea {
  tables: DiningTable[];
}

/**
 * The active areas with their active tables (a table without area stands in the first active
 * area), ordered by row, column and name; areas without tables are left out.
 */
export function diningAreasWithTables(config: { areas?: unknown; tables?: unknown } | null | undefined, locale: string): BoardArea[] {
  const areas = normalizeDiningAreas(config?.areas).filter((area) => area.isActive);
  if (areas.length === 0) return [];
  const tables = placeTables(config?.tables, areas).filter((table) => table.isActive);
  const first = areas[0].id;
  return areas
    .map((area) => ({
      ...area,
      gridColumns: area.gridColumns >= 2 && area.gridColumns <= 6 ? area.gridColumns : 4,
      tables: tables
        .filter((table) => (table.areaId || first) === area.id)
        .sort((a, b) => (a.row || 1) - (b.row || 1) || (a.col || 1) - (b.col || 1) || naturalCompare(a.name, b.name, locale)),
    }))
    .filter((area) => area.tables.length > 0);
}

export interface TableBoardEntry {
  tableNumber: string;
  draftId: string | null;
  itemCount: number;
  totalAmount: number;
  startedAt: number;
  updatedAt: number;
  isActive: boolean;
  isUnsaved: boolean;
}

const quantityOf = (items: readonly Partial<CartLine>[] | null | undefined): number =>
  (items ?? []).reduce((sum, line) => sum + finite(line.quantity), 0);

export type BoardState = Pick<
  POSState,
  'drafts' | 'activeDraftId' | 'tableNumber' | 'cart' | 'manualDiscount' | 'manualDiscountType' | 'onlineOrderContext'
>;

export const activeDraftOf = (state: Pick<POSState, 'drafts' | 'activeDraftId'>): Draft | null =>
  state.activeDraftId ? state.drafts.find((bill) => bill.id === state.activeDraftId) ?? null : null;

/** The table the cart stands on: the state's, else the loaded bill's, trimmed; null when none. */
export function currentTableOf(state: Pick<POSState, 'drafts' | 'activeDraftId' | 'tableNumber'>): string | null {
  const name = (state.tableNumber ?? activeDraftOf(state)?.tableNumber ?? '').trim();
  return name === '' ? null : name;
}

/** One entry per occupied table, in natural order of the table names. */
export function buildTableBoard(state: BoardState, effectiveOrderType: OrderType | null, locale: string, now: number = Date.now()): TableBoardEntry[] {
  const byTable = new Map<string, TableBoardEntry>();
  for (const bill of state.drafts) {
    const tagged = bill.orderType === 'dine_in' || Boolean(bill.tableNumber);
    const name = (bill.tableNumber ?? '').trim();
    if (!tagged || name === '') continue;
    // Bills are newest first: a later (older) bill on the same table replaces an earlier one.
    byTable.set(tableKey(name), {
      tableNumber: name,
      draftId: bill.id,
      itemCount: quantityOf(bill.items),
      totalAmount: billTotal(bill),
      startedAt: Number.isFinite(bill.timestamp) ? bill.timestamp : now,
      updatedAt: Number.isFinite(bill.timestamp) ? bill.timestamp : now,
      isActive: bill.id === state.activeDraftId,
      isUnsaved: false,
    });
  }
  const current = currentTableOf(state);
  if (current && effectiveOrderType === 'dine_in') {
    const loaded = activeDraftOf(state);
    const replaced = byTable.get(tableKey(current));
    const items = state.cart.length > 0 ? state.cart : loaded?.items ?? [];
    byTable.set(tableKey(current), {
      tableNumber: current,
      draftId: state.activeDraftId ?? replaced?.draftId ?? null,
      itemCount: quantityOf(items),
      totalAmount: billTotal({
        items,
        deliveryFee: getDeliveryFee({ onlineOrderContext: state.onlineOrderContext }),
        manualDiscount: state.manualDiscount,
        manualDiscountType: state.manualDiscountType,
      }),
      startedAt: loaded?.timestamp ?? replaced?.startedAt ?? now,
      updatedAt: now,
      isActive: true,
      isUnsaved: state.activeDraftId === null,
    });
  }
  return [...byTable.values()].sort((a, b) => naturalCompare(a.tableNumber, b.tableNumber, locale));
}

export type TileStatus = 'current' | 'occupied' | 'free';

export function tileStatus(entry: TableBoardEntry | undefined): TileStatus {
  if (!entry) return 'free';
  return entry.isActive ? 'current' : 'occupied';
}

/** Shown area: the chosen one while it is still listed, else the selected table's, else the first. */
export function shownAreaId(areas: readonly BoardArea[], chosenId: string | null, selectedTableAreaId: string | null): string | null {
  if (chosenId && areas.some((area) => area.id === chosenId)) return chosenId;
  if (selectedTableAreaId && areas.some((area) => area.id === selectedTableAreaId)) return selectedTableAreaId;
  return areas[0]?.id ?? null;
}

/** The queue number as the board shows it: "#" and three digits. */
export const queueLabel = (queueNumber: number): string => `#${String(queueNumber).padStart(3, '0')}`;
