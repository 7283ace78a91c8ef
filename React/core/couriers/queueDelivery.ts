// The broadcast of a sale to the courier service through the catalogue endpoint.
import { storage } from '../../storage/storage';
import type { DeliveryDriver, ShopSettings } from '../../storage/types';
import { sendDeliveryToQueue } from '../remote/merchantOrders';
import { maskEmails, type ServiceFetch } from '../remote/serviceRequest';
import { buildDeliveryPayload, type DispatchSale } from './deliveryPayload';

export interface QueueDeliveryResult {
  ok: boolean;
  deliveryFee?: number;
  total?: number;
  deliveryId?: string;
}

export interface QueueDeliveryDeps {
  getSettings?: () => Promise<ShopSettings | undefined>;
  fetch?: ServiceFetch;
}

/** Sends queue_delivery; never throws. A refusal or failure is logged (without token or ids). */
export async function queueDelivery(sale: DispatchSale, courier?: Pick<DeliveryDriver, 'whatsapp'> | null, deps: QueueDeliveryDeps = {}): Promise<QueueDeliveryResult> {
  let settings: ShopSettings | undefined;
  try {
    settings = await (deps.getSettings ?? (() => storage.getSettings()))();
  } catch {
    settings = undefined;
  }
  const subscriberId = String(settings?.subscriberId ?? '').trim();
  const deviceId = String(settings?.deviceId ?? '').trim();
  if (!subscriberId || !deviceId) {
    console.warn('[Delivery] Broadcast skipped: the device has no cloud account');
    return { ok: false };
  }
  const payload = buildDeliveryPayload(sale);
  const phone = String(courier?.whatsapp ?? '').replace(/\D/g, '');
  if (phone) payload.assigned_driver_phone = phone;
  try {
    const answer = await sendDeliveryToQueue({ subscriberId, deviceId }, payload, phone || undefined, { fetch: deps.fetch });
    if (!answer.ok) console.warn(`[Delivery] Broadcast refused (HTTP ${answer.status})${answer.error ? `: ${maskEmails(answer.error)}` : ''}`);
    return { ok: answer.ok, deliveryFee: answer.deliveryFee, total: answer.total, deliveryId: answer.deliveryId };
  } catch (error) {
    console.warn('[Delivery] Broadcast failed:', error instanceof Error ? error.message : String(error));
    return { ok: false };
  }
}
