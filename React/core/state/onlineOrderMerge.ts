// Merging online orders received from the catalogue into the state's list.
import type { OnlineOrder } from '../../storage/types';

const refText = (order: OnlineOrder): string => String(order.order_ref);
const createdAt = (order: OnlineOrder): number => {
  const value = Number(order.created_at_ms);
  return Number.isFinite(value) ? value : 0;
};

/** Newest `created_at_ms` first; the sort is stable, so equal times keep their list order. */
const newestFirst = (orders: OnlineOrder[]): OnlineOrder[] => orders.sort((a, b) => createdAt(b) - createdAt(a));

/** Existing orders overlaid by the received ones of the same reference; new ones after them. */
export function mergeOnlineOrders(existing: readonly OnlineOrder[], received: readonly OnlineOrder[]): OnlineOrder[] {
  const merged = [...existing];
  const indexByRef = new Map(merged.map((order, index) => [refText(order), index]));
  for (const order of received) {
    const ref = refText(order);
    const index = indexByRef.get(ref);
    if (index === undefined) {
      indexByRef.set(ref, merged.length);
      merged.push({ ...order, order_ref: ref });
    } else {
      merged[index] = { ...merged[index], ...order, order_ref: ref };
    }
  }
  return newestFirst(merged);
}

/** One order put first when new, overlaid in place when known. */
export function upsertOnlineOrder(existing: readonly OnlineOrder[], order: OnlineOrder): OnlineOrder[] {
  const ref = refText(order);
  const index = existing.findIndex((known) => refText(known) === ref);
  const next =
    index < 0
      ? [{ ...order, order_ref: ref }, ...existing]
      : existing.map((known, i) => (i === index ? { ...known, ...order, order_ref: ref } : known));
  return newestFirst(next);
}
