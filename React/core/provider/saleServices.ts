// The later subsystems a completed sale hands work to, bound for the application.
import { uploadCatalogStockSnapshot } from '../../operations/catalogStockSnapshot';
import { sendOnlineOrderStatus } from '../../operations/onlineOrderStatus';
import type { CashDrawerResult, SaleServices } from '../../sales/payment/saleServices';

type DrawerTarget = Parameters<SaleServices['openCashDrawer']>[0];
type DrawerKick = (target: DrawerTarget) => Promise<CashDrawerResult>;

/** The print layer's drawer kick, looked up when a drawer is to open (the print layer loads on demand). */
async function printLayerDrawerKick(): Promise<DrawerKick | null> {
  const layer = (await import('../../printing/nativeBridge')) as unknown as {
    NativeBridge?: { openCashDrawer?: DrawerKick };
    openCashDrawer?: DrawerKick;
  };
  return layer.NativeBridge?.openCashDrawer ?? layer.openCashDrawer ?? null;
}

export const defaultSaleServices: SaleServices = {
  uploadCatalogStockSnapshot: (skus, products) => uploadCatalogStockSnapshot(skus, products),
  reportOnlineOrderStatus: (orderRef, status) => sendOnlineOrderStatus(orderRef, status),
  async openCashDrawer(target) {
    const kick = await printLayerDrawerKick();
    if (!kick) return { success: false, error: 'Cash drawer not supported' };
    return kick(target);
  },
};
