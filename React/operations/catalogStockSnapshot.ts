// The stock snapshot sent to the shop's online catalogue after catalogue changes and sales.
import { buildStockSnapshot } from '../core/remote/catalogClient';
import { hasMerchantCredentials, sendStockSnapshot } from '../core/remote/merchantOrders';
import type { BaseProduct, ProductSku } from '../storage/types';
import { onlineOrderHost } from './onlineOrders/onlineOrderHost';

/**
 * Sends the catalogue's stock figures (the state's lists unless given) and stamps
 * `lastCatalogStockSyncAt` when the service accepts them. Never throws; a failure is logged.
 */
export async function uploadCatalogStockSnapshot(skus?: readonly ProductSku[], products?: readonly BaseProduct[]): Promise<boolean> {
  const host = onlineOrderHost();
  if (!host) return false;
  const state = host.getState();
  const settings = state.shopSettings;
  if (!hasMerchantCredentials(settings) || !(settings.catalogEnabled || (settings.catalogSlug ?? '').trim() !== '')) return false;
  const snapshot = buildStockSnapshot(skus ?? state.skus, products ?? state.baseProducts);
  try {
    await sendStockSnapshot({ subscriberId: String(settings.subscriberId), deviceId: settings.deviceId }, snapshot, Date.now());
  } catch (error) {
    console.warn('[CatalogSync] Stock snapshot was not accepted:', error instanceof Error ? error.message : String(error));
    return false;
  }
  const stamp = Date.now();
  try {
    if (await host.store.getSettings()) await host.store.saveSettings({ lastCatalogStockSyncAt: stamp });
  } catch (error) {
    console.warn('[CatalogSync] Failed to store the snapshot time:', error instanceof Error ? error.message : String(error));
  }
  host.dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: { lastCatalogStockSyncAt: stamp } });
  return true;
}
