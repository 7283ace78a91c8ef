// The work of other areas that the provider starts: at boot, on its timers and after a sale.
// The composition root hands the application's own; core knows only these signatures.
import type { MediaQueueJob, ShopSettings } from '../../storage/types';
import type { SaleServices } from '../sale/payment/saleServices';
import type { POSAction } from '../state/actions';
import type { POSState } from '../state/stateTypes';

/** The state and dispatch handed to background work that runs outside the screens. */
export interface ServiceHost {
  getState: () => POSState;
  dispatch: (action: POSAction) => void;
}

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
}

export interface ProviderServices {
  /** What a completed sale hands on: stock snapshot, order status, cash drawer. */
  sale: SaleServices;
  background: BackgroundServices;
  media: MediaServices;
  checkDeviceAccountStatus: (settings: ShopSettings) => Promise<void>;
  /** Gives the background work the provider's state and dispatch; returns the detach. */
  attachHost?: (host: ServiceHost) => () => void;
}
