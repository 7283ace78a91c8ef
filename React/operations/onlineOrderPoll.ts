// The online-order poll: one request at a time, rescheduling itself after each result
// (25 s after a success, 60 s after a failure); a forced call during a poll runs right after.
import { pageIsVisible } from '../core/provider/periodicChecker';
import { remoteNumber, remoteText, type RemoteRecord } from '../core/remote/remoteFields';
import { fetchOnlineOrders, hasMerchantCredentials } from '../core/remote/merchantOrders';
import type { OnlineOrder } from '../storage/types';
import { onlineOrderHost } from './onlineOrders/onlineOrderHost';

export const ONLINE_ORDER_POLL_INTERVAL_MS = 25_000;
export const ONLINE_ORDER_RETRY_INTERVAL_MS = 60_000;
export const ONLINE_ORDER_REQUEST_TIMEOUT_MS = 12_000;

let timer: ReturnType<typeof setTimeout> | null = null;
let inFlight: AbortController | null = null;
let running = false;
let forcedMeanwhile = false;

function cancelTimer(): void {
  if (timer !== null) clearTimeout(timer);
  timer = null;
}

/** Scheduling always replaces the pending timer. */
function schedule(delayMs: number, force = false): void {
  cancelTimer();
  timer = setTimeout(() => {
    timer = null;
    void pollOnlineOrders(force);
  }, delayMs);
}

/** Cancels the poll's timer and a request in flight. */
export function stopOnlineOrderPoll(): void {
  cancelTimer();
  inFlight?.abort();
  inFlight = null;
}

/**
 * The received orders with `order_ref` as text, one per reference (the last copy of a reply
 * wins), each keeping the local status override the state already holds for it.
 */
export function prepareReceivedOrders(received: readonly RemoteRecord[], known: readonly OnlineOrder[]): OnlineOrder[] {
  const knownByRef = new Map(known.map((order) => [String(order.order_ref), order]));
  const byRef = new Map<string, OnlineOrder>();
  for (const raw of received) {
    // A reference that is neither a text nor a number names no order.
    const ref = remoteText(raw.order_ref);
    if (ref === '') continue;
    const held = knownByRef.get(ref);
    const order: OnlineOrder = held?.localStatusOverride
      ? { ...raw, order_ref: ref, localStatusOverride: held.localStatusOverride, localStatusUpdatedAt: held.localStatusUpdatedAt }
      : { ...raw, order_ref: ref };
    byRef.delete(ref);
    byRef.set(ref, order);
  }
  return [...byRef.values()];
}

/** One poll (forced: also right after a running one). Never throws. */
export async function pollOnlineOrders(force: boolean): Promise<void> {
  const host = onlineOrderHost();
  if (!host) return;
  const state = host.getState();
  if (!state.isInitialized) return;
  const settings = state.shopSettings;
  if (!settings.onlineOrdersEnabled || !hasMerchantCredentials(settings)) {
    stopOnlineOrderPoll();
    return;
  }
  if (!pageIsVisible()) {
    stopOnlineOrderPoll();
    return;
  }
  if (running) {
    if (force) forcedMeanwhile = true;
    return;
  }

  running = true;
  const controller = new AbortController();
  inFlight = controller;
  const since = Number(settings.lastOnlineSync) > 0 ? Math.floor(Number(settings.lastOnlineSync)) : 0;
  try {
    const received = await fetchOnlineOrders(
      { subscriberId: String(settings.subscriberId), deviceId: settings.deviceId },
      since,
      { signal: controller.signal, timeoutMs: ONLINE_ORDER_REQUEST_TIMEOUT_MS },
    );
    const orders = prepareReceivedOrders(received, host.getState().onlineOrders);
    if (orders.length > 0) {
      await host.store.saveOnlineOrdersBatch(orders);
      host.dispatch({ type: 'ADD_ONLINE_ORDERS', payload: orders });
      const newest = remoteNumber(received[received.length - 1]?.created_at_ms);
      const seconds = newest !== null ? Math.floor(newest / 1000) : 0;
      if (seconds > since) host.dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: { lastOnlineSync: seconds } });
    }
    // A stopped poll (page hidden, feature off) stays stopped until the shell starts it again.
    if (!controller.signal.aborted) schedule(ONLINE_ORDER_POLL_INTERVAL_MS);
  } catch (error) {
    if (!controller.signal.aborted) {
      // A failed poll only delays the next one; the message names no token or id.
      console.warn('[OnlineOrders] Poll failed:', error instanceof Error ? error.message : String(error));
      schedule(ONLINE_ORDER_RETRY_INTERVAL_MS);
    }
  } finally {
    if (inFlight === controller) inFlight = null;
    running = false;
    if (forcedMeanwhile) {
      forcedMeanwhile = false;
      schedule(0, true);
    }
  }
}
