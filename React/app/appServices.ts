// The application's own services for the provider: the areas' background work and what a
// completed sale hands on.
import { runCloudBackupCheck, runLocalBackupCheck } from '../cloud/backupCheckers';
import { checkDeviceAccountStatus } from '../cloud/deviceStatus';
import { checkPendingSignIn } from '../cloud/pendingSignIn';
import { triggerMediaSync } from '../core/media/mediaQueue';
import { downloadAllProductMedia } from '../core/media/productImages';
import type { ProviderServices } from '../core/provider/providerServices';
import { getPendingMediaQueue } from '../storage/records/mediaRecords';
import { pollOnlineOrders, stopOnlineOrderPoll } from '../operations/onlineOrderPoll';
import { defaultSaleServices } from './saleServices';

export const APP_SERVICES: ProviderServices = {
  sale: defaultSaleServices,
  background: { runCloudBackupCheck, runLocalBackupCheck, checkPendingSignIn, pollOnlineOrders, stopOnlineOrderPoll },
  media: { getPendingMediaQueue, triggerMediaSync, downloadAllProductMedia },
  checkDeviceAccountStatus,
};
