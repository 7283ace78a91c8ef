// The merchant service's catalogue endpoint ("/merchant/catalog.php") on the stand-in: online
// orders to poll, and everything the point of sale sends it (status reports, stock snapshots,
// courier broadcasts), kept for the test to read.
import type { RecordedRequest, Standin, StandinReply, StandinService } from './server';

/** The merchant service's base path on the stand-in (scripts/standin.env). */
export const MERCHANT_PREFIX = '/merchant';
export const CATALOG_ENDPOINT = `${MERCHANT_PREFIX}/merchant/catalog.php`;

export interface StandinOrder {
  order_ref: string;
  created_at_ms: number;
  status: string;
  [field: string]: unknown;
}

export interface SentStatus {
  order_ref: string;
  status: string;
  token: string;
}

export interface SentSnapshot {
  snapshot: unknown;
  generated_at: number;
  token: string;
}

export interface SentDelivery {
  payload: unknown;
  driver_phone: string | null;
  token: string;
}

export interface MerchantCatalogState {
  /** The orders the poll hands out; a test adds its own. */
  orders: StandinOrder[];
  statusUpdates: SentStatus[];
  stockSnapshots: SentSnapshot[];
  deliveries: SentDelivery[];
  /** The answer to queue_delivery; a test may change it. */
  deliveryReply: StandinReply;
  /** Only requests with this token are served when set (base64 of "subscriber:device"). */
  acceptedToken: string | null;
}

const states = new WeakMap<Standin, MerchantCatalogState>();

/** The catalogue endpoint's state of a stand-in that speaks merchantService. */
export function merchantCatalog(standin: Standin): MerchantCatalogState {
  const state = states.get(standin);
  if (!state) throw new Error('stand-in: merchantService is not registered');
  return state;
}

/** The token the point of sale sends: base64 of subscriber id, ":" and device id. */
export const merchantTokenOf = (subscriberId: string, deviceId: string): string => Buffer.from(`${subscriberId}:${deviceId}`, 'utf8').toString('base64');

const formOf = (request: RecordedRequest): URLSearchParams => new URLSearchParams(request.body.toString('utf8'));

function parsedJson(text: string | null): unknown {
  if (text === null) return null;
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

export const merchantService: StandinService = (standin) => {
  const state: MerchantCatalogState = {
    orders: [],
    statusUpdates: [],
    stockSnapshots: [],
    deliveries: [],
    deliveryReply: { body: { delivery_id: 'DLV-1' } },
    acceptedToken: null,
  };
  states.set(standin, state);

  const refused = (request: RecordedRequest): StandinReply | null => {
    const token = request.headers['x-morvel-token'] ?? '';
    if (!token) return { status: 401, body: { error: 'missing token' } };
    if (state.acceptedToken !== null && token !== state.acceptedToken) return { status: 403, body: { error: 'bad token' } };
    return null;
  };

  standin.on('GET', CATALOG_ENDPOINT, (request) => {
    const refusal = refused(request);
    if (refusal) return refusal;
    if (request.query.action !== 'poll_orders') return { status: 400, body: { error: 'unknown action' } };
    const since = Number(request.query.since ?? 0);
    // The newest order is handed out again on the next poll (its second equals the sync point).
    const orders = state.orders.filter((order) => Math.floor(order.created_at_ms / 1000) >= since);
    return { body: { orders: [...orders].sort((a, b) => a.created_at_ms - b.created_at_ms) } };
  });

  standin.on('POST', CATALOG_ENDPOINT, (request) => {
    const refusal = refused(request);
    if (refusal) return refusal;
    const form = formOf(request);
    const token = request.headers['x-morvel-token'];
    switch (form.get('action')) {
      case 'update_order_status': {
        const ref = form.get('order_ref') ?? '';
        const status = form.get('status') ?? '';
        state.statusUpdates.push({ order_ref: ref, status, token });
        const order = state.orders.find((known) => known.order_ref === ref);
        if (order) order.status = status;
        return { body: { success: true } };
      }
      case 'sync_stock_snapshot':
        state.stockSnapshots.push({ snapshot: parsedJson(form.get('stock_snapshot')), generated_at: Number(form.get('generated_at')), token });
        return { body: { success: true } };
      case 'queue_delivery':
        state.deliveries.push({ payload: parsedJson(form.get('payload')), driver_phone: form.get('driver_phone'), token });
        return state.deliveryReply;
      default:
        return { status: 400, body: { error: 'unknown action' } };
    }
  });
};
