// The cart's crash copy in local storage: only the lines, never the customer or discounts.
import type { CartLine, Transaction } from '../../storage/types';

export const CART_SNAPSHOT_PREFIX = 'morvel_cart_snapshot_v1:';

/** A change of the cart is written this long after the last one. */
export const CART_SNAPSHOT_DELAY_MS = 200;

export interface CartSnapshot {
  v: 1;
  updatedAt: number;
  items: CartLine[];
}

export const cartSnapshotKey = (deviceId: string): string => `${CART_SNAPSHOT_PREFIX}${deviceId}`;

export function writeCartSnapshot(localStore: Storage, deviceId: string, cart: readonly CartLine[], now = Date.now()): void {
  const snapshot: CartSnapshot = { v: 1, updatedAt: now, items: [...cart] };
  localStore.setItem(cartSnapshotKey(deviceId), JSON.stringify(snapshot));
}

/** The stored copy, or null when there is nothing to restore; unreadable text throws. */
export function readCartSnapshot(localStore: Storage, deviceId: string): CartSnapshot | null {
  const text = localStore.getItem(cartSnapshotKey(deviceId));
  if (text === null) return null;
  const parsed: unknown = JSON.parse(text);
  const snapshot = parsed && typeof parsed === 'object' ? (parsed as Partial<CartSnapshot>) : {};
  const items = snapshot.items;
  if (!Array.isArray(items) || items.length === 0) return null;
  const updatedAt = Number(snapshot.updatedAt);
  return { v: 1, updatedAt: Number.isFinite(updatedAt) ? updatedAt : 0, items: items as CartLine[] };
}

/**
 * A sale created at or after the copy was written paid for its cart: the copy is written when
 * a payment starts, with the sale's own `createdAt`, and not again until the payment ends, so
 * a crash after the sale was stored finds a copy no newer than the sale.
 */
export function paidBySale(snapshot: CartSnapshot, transactions: readonly Pick<Transaction, 'createdAt' | 'timestamp'>[]): boolean {
  return transactions.some((sale) => Number(sale.createdAt ?? sale.timestamp) >= snapshot.updatedAt);
}
