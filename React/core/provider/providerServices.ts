// The work of other areas that the provider starts: at boot, on its timers and after a sale.
// The composition root hands the application's own; core knows only these signatures.
import type { MediaQueueJob, ShopSettings } from '../../storage/types';
import type { SaleServices } from '../sale/payment/saleServices';

export interface BackgroundServices {
  runCloudBackupCheck: (settings: ShopSettings) => Promise<void>;
  runLocalBackupCheck: (settings: ShopSettings) => Promise<void>;
  checkPendingSignIn: () => Promise<void>;
  pollOnlineOrders: (force: boolean) => Promise<void>;
  stopOnlineOrderPoll: () => void;
}

export interface MediaServices {
  getPendingMediaQueue: () => Promise<MediaQueueJob[]>;
  triggerMediaSync: () => Promise<void>;
  /** Queues the download of every product image missing on this device (after a restore). */
  downloadAllProductMedia?: () => Promise<unknown>;
}

export interface ProviderServices {
  /** What a completed sale hands on: stock snapshot, order status, cash drawer. */
  sale: SaleServices;
  background: BackgroundServices;
  media: MediaServices;
  checkDeviceAccountStatus: (settings: ShopSettings) => Promise<void>;
}
