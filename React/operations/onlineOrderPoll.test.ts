import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { POS_IDENTITY_BASE } from '../base/config';
import type { POSAction } from '../core/state/actions';
import { createInitialState } from '../core/state/initialState';
import { posReducer } from '../core/state/reducer';
import type { POSState } from '../core/state/stateTypes';
import type { OnlineOrder } from '../storage/types';
import {
  ONLINE_ORDER_POLL_INTERVAL_MS,
  ONLINE_ORDER_REQUEST_TIMEOUT_MS,
  ONLINE_ORDER_RETRY_INTERVAL_MS,
  pollOnlineOrders,
  stopOnlineOrderPoll,
} from './onlineOrderPoll';
import { attachOnlineOrderHost, type OnlineOrderStore } from './onlineOrders/onlineOrderHost';

type Answer = Response | 'hang';

const order = (ref: string | number, createdAtMs: number, extra: Partial<OnlineOrder> = {}): OnlineOrder =>
  ({ order_ref: ref as string, status: 'pending', items: [], created_at_ms: createdAtMs, ...extra });

function setUp(settings: Partial<POSState['shopSettings']> = {}) {
  let state: POSState = {
    ...createInitialState(),
    isInitialized: true,
  };
  state = { ...state, shopSettings: { ...state.shopSettings, onlineOrdersEnabled: true, subscriberId: '42', deviceId: 'DEV-1', ...settings } };
  const saved: OnlineOrder[][] = [];
  const store: OnlineOrderStore = {
    saveOnlineOrder: vi.fn(async () => undefined),
    saveOnlineOrdersBatch: vi.fn(async (orders: readonly OnlineOrder[]) => void saved.push([...orders])),
    getSettings: vi.fn(async () => undefined),
    saveSettings: vi.fn(async () => undefined),
  };
  const answers: Answer[] = [];
  const fetch = vi.fn((url: string, init: RequestInit) => {
    const next = answers.shift() ?? new Response('{"orders":[]}');
    if (next === 'hang') {
      return new Promise<Response>((_resolve, reject) =>
        init.signal?.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError'))),
      );
    }
    void url;
    return Promise.resolve(next);
  });
  vi.stubGlobal('fetch', fetch);
  const dispatch = (action: POSAction) => void (state = posReducer(state, action));
  const detach = attachOnlineOrderHost({ getState: () => state, dispatch, store });
  return { fetch, answers, saved, store, detach, dispatch, state: () => state };
}

const json = (body: unknown, status = 200) => new Response(JSON.stringify(body), { status });
const pollQuery = (fetch: ReturnType<typeof setUp>['fetch'], call: number) => new URL(fetch.mock.calls[call][0]).searchParams;

let detach: (() => void) | null = null;

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

afterEach(() => {
  stopOnlineOrderPoll();
  detach?.();
  detach = null;
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('pollOnlineOrders', () => {
  it('asks the catalogue endpoint with since=0 and the token, then polls again 25 s later', async () => {
    const t = setUp();
    detach = t.detach;
    await pollOnlineOrders(true);
    const [url, init] = t.fetch.mock.calls[0];
    expect(url.startsWith(`${POS_IDENTITY_BASE}/merchant/catalog.php?`)).toBe(true);
    expect(Object.fromEntries(pollQuery(t.fetch, 0))).toEqual({ action: 'poll_orders', status: 'all', since: '0' });
    expect(init.headers).toMatchObject({ 'X-Morvel-Token': btoa('42:DEV-1'), 'Content-Type': 'application/json' });
    await vi.advanceTimersByTimeAsync(ONLINE_ORDER_POLL_INTERVAL_MS - 1);
    expect(t.fetch).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(t.fetch).toHaveBeenCalledTimes(2);
  });

  it('moves the next poll to 60 s after a 500 answer, without logging the token', async () => {
    const t = setUp();
    detach = t.detach;
    t.answers.push(json({ error: 'boom' }, 500));
    await pollOnlineOrders(true);
    await vi.advanceTimersByTimeAsync(ONLINE_ORDER_POLL_INTERVAL_MS);
    expect(t.fetch).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(ONLINE_ORDER_RETRY_INTERVAL_MS - ONLINE_ORDER_POLL_INTERVAL_MS);
    expect(t.fetch).toHaveBeenCalledTimes(2);
    const logged = JSON.stringify(vi.mocked(console.warn).mock.calls);
    expect(logged).toContain('HTTP 500');
    expect(logged).not.toContain(btoa('42:DEV-1'));
    expect(logged).not.toContain('DEV-1');
  });

  it('aborts a service that never answers after 12 s and retries 60 s later', async () => {
    const t = setUp();
    detach = t.detach;
    t.answers.push('hang');
    const poll = pollOnlineOrders(true);
    await vi.advanceTimersByTimeAsync(ONLINE_ORDER_REQUEST_TIMEOUT_MS);
    await poll;
    expect(t.fetch.mock.calls[0][1].signal?.aborted).toBe(true);
    await vi.advanceTimersByTimeAsync(ONLINE_ORDER_RETRY_INTERVAL_MS - 1);
    expect(t.fetch).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(t.fetch).toHaveBeenCalledTimes(2);
  });

  it('is single-flight: a forced call during a poll runs once right after it', async () => {
    const t = setUp();
    detach = t.detach;
    t.answers.push('hang');
    const first = pollOnlineOrders(true);
    await pollOnlineOrders(true);
    await pollOnlineOrders(true);
    expect(t.fetch).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(ONLINE_ORDER_REQUEST_TIMEOUT_MS);
    await first;
    await vi.advanceTimersByTimeAsync(1);
    expect(t.fetch).toHaveBeenCalledTimes(2);
  });

  it('keeps an order that arrives in two polls once, with its local status, and moves the sync point', async () => {
    const t = setUp();
    detach = t.detach;
    t.answers.push(json({ orders: [order(7, 2_000_000), order('8', 1_000_000)] }));
    await pollOnlineOrders(true);
    // the shop opened order 7 meanwhile; the service still reports it pending
    const opened = t.state().onlineOrders.map((o) => (o.order_ref === '7' ? { ...o, localStatusOverride: 'opened' as const } : o));
    t.dispatch({ type: 'SET_ONLINE_ORDERS', payload: opened });
    t.answers.push(json({ orders: [order('7', 2_000_000, { customer_name: 'Ana' }), order(7, 2_000_000)] }));
    await pollOnlineOrders(true);
    const refs = t.state().onlineOrders.map((o) => o.order_ref);
    expect(refs).toEqual(['7', '8']);
    expect(t.state().onlineOrders[0]).toMatchObject({ localStatusOverride: 'opened', status: 'pending' });
    expect(t.saved[1].map((o) => o.order_ref)).toEqual(['7']);
    // the sync point is the last order's time of the first reply (1,000 s), not the newest
    expect(pollQuery(t.fetch, 1).get('since')).toBe('1000');
  });

  it.each([
    ['online orders are off', { onlineOrdersEnabled: false }],
    ['there is no subscriber id', { subscriberId: '' }],
  ])('sends nothing when %s', async (_case, settings) => {
    const t = setUp(settings);
    detach = t.detach;
    await pollOnlineOrders(true);
    await vi.advanceTimersByTimeAsync(ONLINE_ORDER_RETRY_INTERVAL_MS);
    expect(t.fetch).not.toHaveBeenCalled();
  });
});
