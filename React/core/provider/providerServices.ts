// The work of other areas that the provider starts: at boot, on its timers and after a sale.
// The composition root hands the application's own; core knows only these signatures.
import type { MediaQueueJob, ShopSettings } from '../../storage/types';
import type { BackupCheckContext, BackupFolderServices } from '../backup/backupContext';
import type { SaleServices } from '../sale/payment/saleServices';
import type { POSAction } from '../state/actions';
import type { POSState } from '../state/stateTypes';

/** The state and dispatch handed to background work that runs outside the screens. */
export interface ServiceHost {
  getState: () => POSState;
  dispatch: (action: POSAction) => void;
}

export interface BackgroundServices {
  /** Each tick gets the stored settings laid over the state's, and the provider's backup context. */
  runCloudBackupCheck: (settings: ShopSettings, context: BackupCheckContext) => Promise<void>;
  runLocalBackupCheck: (settings: ShopSettings, context: BackupCheckContext) => Promise<void>;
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
  /** Gives the background work the provider's state and dispatch; returns the detach. */
  attachHost?: (host: ServiceHost) => () => void;
  /** The backup folder (where the page can have one). */
  backupFolder?: BackupFolderServices;
}
