// The later subsystems a completed sale hands work to, bound for the application.
import { uploadCatalogStockSnapshot } from '../operations/catalogStockSnapshot';
import { sendOnlineOrderStatus } from '../operations/onlineOrderStatus';
import { openCashDrawer } from '../printing/nativeBridge';
import type { SaleServices } from '../core/sale/payment/saleServices';

export const defaultSaleServices: SaleServices = {
  uploadCatalogStockSnapshot: (skus, products) => uploadCatalogStockSnapshot(skus, products),
  reportOnlineOrderStatus: (orderRef, status) => sendOnlineOrderStatus(orderRef, status),
  openCashDrawer: (target) => openCashDrawer(target),
};
