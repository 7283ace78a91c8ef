// What the open-bills dialog lists: the bill being edited first, then every other stored bill,
// with the filter chips and the groups they are shown in.
import type { POSState } from '../../state/stateTypes';
import type { Draft } from '../../../storage/types';
import { saleText } from '../saleTexts';
import { draftFromCart, loadedBillOf } from './draftShape';
import { fallbackOpenBillName, LIVE_BILL_ID } from './openBillName';

export interface OpenBillEntry {
  bill: Draft;
  /** The bill being edited in the cart. */
  live: boolean;
}

export type OpenBillFilter = 'all' | 'active' | 'dine_in' | 'take_away' | 'delivery';

export const OPEN_BILL_FILTERS: readonly OpenBillFilter[] = ['all', 'active', 'dine_in', 'take_away', 'delivery'];

const ORDER_TYPE_LABELS: Readonly<Record<string, string>> = { dine_in: 'Dine-in', take_away: 'Take Away', delivery: 'Delivery' };

export const orderTypeLabel = (type: string | null | undefined): string | null => (type ? ORDER_TYPE_LABELS[type] ?? null : null);

export function filterLabel(filter: OpenBillFilter, locale: string): string {
  if (filter === 'all') return saleText('filterAll', locale);
  if (filter === 'active') return saleText('filterActive', locale);
  return ORDER_TYPE_LABELS[filter];
}

/** "Meja 5" / "Table 5". */
export const tableTitle = (table: string, locale: string): string => `${saleText('table', locale)} ${table}`;

/** The entry of the bill being edited, or null when the cart holds no bill. */
export function liveBill(state: POSState, now: number): Draft | null {
  const loaded = loadedBillOf(state);
  const editing = loaded || state.cart.length > 0 || state.orderType !== null || Boolean(state.tableNumber) || state.queueNumber !== null;
  if (!editing) return null;
  const locale = state.shopSettings.locale || 'id';
  const fromCart = draftFromCart(state, loaded?.id ?? LIVE_BILL_ID, '', loaded?.timestamp ?? now);
  const bill: Draft = {
    ...fromCart,
    items: state.cart.length > 0 ? state.cart : loaded?.items ?? [],
    customerId: state.selectedCustomer?.id ?? loaded?.customerId,
    manualDiscount: state.manualDiscount || loaded?.manualDiscount || 0,
    orderType: state.orderType ?? loaded?.orderType,
    orderSourceId: state.orderSourceId || loaded?.orderSourceId,
    tableNumber: state.tableNumber ?? loaded?.tableNumber,
    queueNumber: state.queueNumber ?? loaded?.queueNumber,
  };
  const table = bill.tableNumber;
  bill.name = loaded?.name || (table ? tableTitle(table, locale) : fallbackOpenBillName(bill.orderType, locale, { live: true }));
  return bill;
}

export function openBillEntries(state: POSState, now: number = Date.now()): OpenBillEntry[] {
  const live = liveBill(state, now);
  const others = state.drafts.filter((draft) => draft.id !== state.activeDraftId).map((bill) => ({ bill, live: false }));
  return live ? [{ bill: live, live: true }, ...others] : others;
}

export function filterEntries(entries: readonly OpenBillEntry[], filter: OpenBillFilter): OpenBillEntry[] {
  if (filter === 'all') return [...entries];
  if (filter === 'active') return entries.filter((entry) => entry.live);
  return entries.filter((entry) => entry.bill.orderType === filter);
}

export interface OpenBillGroup {
  title: string;
  entries: OpenBillEntry[];
}

export function groupTitle(bill: Draft, locale: string): string {
  if (bill.tableNumber) return tableTitle(bill.tableNumber, locale);
  if (bill.orderType === 'delivery') return 'Delivery';
  if (bill.orderType === 'take_away') return 'Take Away';
  return saleText('otherOpenBills', locale);
}

/** Groups in order of first appearance; newest first inside a group. */
export function groupEntries(entries: readonly OpenBillEntry[], locale: string): OpenBillGroup[] {
  const groups = new Map<string, OpenBillEntry[]>();
  for (const entry of entries) {
    const title = groupTitle(entry.bill, locale);
    const list = groups.get(title);
    if (list) list.push(entry);
    else groups.set(title, [entry]);
  }
  return [...groups].map(([title, list]) => ({
    title,
    entries: [...list].sort((a, b) => b.bill.timestamp - a.bill.timestamp),
  }));
}
