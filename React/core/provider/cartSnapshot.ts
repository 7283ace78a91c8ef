// The cart's crash copy in local storage: only the lines, never the customer or discounts.
import type { CartLine } from '../../storage/types';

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

/** The stored lines, or null when there is nothing to restore; unreadable text throws. */
export function readCartSnapshot(localStore: Storage, deviceId: string): CartLine[] | null {
  const text = localStore.getItem(cartSnapshotKey(deviceId));
  if (text === null) return null;
  const parsed: unknown = JSON.parse(text);
  const items = parsed && typeof parsed === 'object' ? (parsed as Partial<CartSnapshot>).items : undefined;
  return Array.isArray(items) && items.length > 0 ? (items as CartLine[]) : null;
}
