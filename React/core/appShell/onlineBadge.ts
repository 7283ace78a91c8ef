// The header's pending online-order count: first occurrence of each reference, pending by its
// effective status, and not already taken into a sale.
import type { OnlineOrder, Transaction } from '../../storage/types';

export function countPendingOnlineOrders(orders: readonly OnlineOrder[], transactions: readonly Transaction[]): number {
  const sold = new Set(transactions.map((sale) => sale.onlineOrderRef).filter((ref): ref is string => !!ref));
  const seen = new Set<string>();
  let pending = 0;
  for (const order of orders) {
    const ref = order.order_ref;
    if (!ref || seen.has(String(ref))) continue;
    seen.add(String(ref));
    const status = order.localStatusOverride || order.status;
    if (status === 'pending' && !sold.has(String(ref))) pending += 1;
  }
  return pending;
}
