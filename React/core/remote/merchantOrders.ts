// The merchant service's catalogue endpoint ("/merchant/catalog.php") as the point of sale
// speaks it: the order poll, order status reports and the courier-service broadcast. Every
// request carries "X-Morvel-Token"; the token never appears in a log or an error message.
import { remoteNumber, remoteRecords, remoteText, type RemoteRecord } from './remoteFields';
import { answerRecord, isServiceError, merchantToken, serviceJson, serviceRequest, type ServiceFetch } from './serviceRequest';

export const CATALOG_ENDPOINT_PATH = '/merchant/catalog.php';

/** The account pair behind the token; requests are made only with a subscriber id. */
export interface MerchantCredentials {
  subscriberId: string;
  deviceId?: string | null;
}

export interface MerchantRequestOptions {
  signal?: AbortSignal;
  timeoutMs?: number;
  fetch?: ServiceFetch;
}

export const hasMerchantCredentials = (settings: { subscriberId?: string | null } | null | undefined): boolean =>
  typeof settings?.subscriberId === 'string' && settings.subscriberId.trim() !== '';

const tokenHeader = (credentials: MerchantCredentials): Record<string, string> => ({
  'X-Morvel-Token': merchantToken(credentials.subscriberId, credentials.deviceId ?? ''),
});

/**
 * poll_orders: every order changed since the sync point (epoch seconds); a missing list is empty.
 * The orders come as sent (entries that are not objects dropped); the poll makes them orders.
 */
export async function fetchOnlineOrders(credentials: MerchantCredentials, since: number, options: MerchantRequestOptions = {}): Promise<RemoteRecord[]> {
  const answer = await serviceJson('merchant', CATALOG_ENDPOINT_PATH, {
    method: 'GET',
    query: { action: 'poll_orders', status: 'all', since },
    headers: { ...tokenHeader(credentials), 'Content-Type': 'application/json' },
    ...options,
  });
  const orders = answerRecord(answer).orders;
  return remoteRecords(orders);
}

export type ReportedOrderStatus = 'opened' | 'cancelled' | 'processed';

/** update_order_status; rejects on a failure so the caller can report it. */
export async function sendOrderStatus(
  credentials: MerchantCredentials,
  orderRef: string,
  status: ReportedOrderStatus,
  options: MerchantRequestOptions = {},
): Promise<void> {
  await serviceRequest('merchant', CATALOG_ENDPOINT_PATH, {
    method: 'POST',
    form: { action: 'update_order_status', order_ref: orderRef, status },
    headers: tokenHeader(credentials),
    ...options,
  });
}

/** sync_stock_snapshot: the snapshot as JSON text and its time in epoch ms. */
export async function sendStockSnapshot(
  credentials: MerchantCredentials,
  snapshot: unknown,
  generatedAt: number,
  options: MerchantRequestOptions = {},
): Promise<void> {
  await serviceRequest('merchant', CATALOG_ENDPOINT_PATH, {
    method: 'POST',
    form: { action: 'sync_stock_snapshot', stock_snapshot: JSON.stringify(snapshot), generated_at: String(generatedAt) },
    headers: tokenHeader(credentials),
    ...options,
  });
}

export interface QueueDeliveryAnswer {
  ok: boolean;
  /** HTTP status, 0 when no answer came. */
  status: number;
  error?: string;
  deliveryFee?: number;
  total?: number;
  deliveryId?: string;
}

const numberOf = (value: unknown): number | undefined => remoteNumber(value) ?? undefined;

/** queue_delivery: the broadcast to the courier service. Rejects only when no answer came. */
export async function sendDeliveryToQueue(
  credentials: MerchantCredentials,
  payload: unknown,
  driverPhone: string | undefined,
  options: MerchantRequestOptions = {},
): Promise<QueueDeliveryAnswer> {
  let status = 200;
  let answer: unknown;
  try {
    answer = await serviceJson('merchant', CATALOG_ENDPOINT_PATH, {
      method: 'POST',
      form: { action: 'queue_delivery', payload: JSON.stringify(payload), driver_phone: driverPhone || undefined },
      headers: tokenHeader(credentials),
      ...options,
    });
  } catch (error) {
    if (isServiceError(error) && error.kind === 'http') {
      status = error.status ?? 0;
      answer = error.answer;
    } else if (isServiceError(error) && error.kind === 'parse') {
      answer = undefined; // an unreadable body counts as none
    } else throw error;
  }
  const record = answerRecord(answer);
  const error = typeof record.error === 'string' && record.error.trim() !== '' ? record.error : record.error ? String(record.error) : undefined;
  const deliveryId = remoteText(record.delivery_id);
  return {
    ok: status >= 200 && status < 300 && !error,
    status,
    error,
    deliveryFee: numberOf(record.delivery_fee),
    total: numberOf(record.total),
    deliveryId: deliveryId === '' ? undefined : deliveryId,
  };
}
