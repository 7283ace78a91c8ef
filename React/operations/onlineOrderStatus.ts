// Status reports of online orders to the merchant service's catalogue endpoint.
import { hasMerchantCredentials, type ReportedOrderStatus, sendOrderStatus } from '../core/remote/merchantOrders';
import type { ShopSettings } from '../storage/types';
import { onlineOrderHost } from './onlineOrders/onlineOrderHost';

const describe = (error: unknown): string => (error instanceof Error ? error.message : String(error));

/**
 * Sends update_order_status for one order with the given settings' token (the host's when
 * none are given). A failure is logged, never thrown: the local status change stays.
 */
export async function sendOnlineOrderStatus(orderRef: string, status: ReportedOrderStatus, settings?: ShopSettings): Promise<boolean> {
  const shop = settings ?? onlineOrderHost()?.getState().shopSettings;
  if (!shop || !hasMerchantCredentials(shop)) return false;
  try {
    await sendOrderStatus({ subscriberId: String(shop.subscriberId), deviceId: shop.deviceId }, String(orderRef), status);
    return true;
  } catch (error) {
    console.warn(`[OnlineOrders] Status "${status}" was not reported to the catalogue:`, describe(error));
    return false;
  }
}
