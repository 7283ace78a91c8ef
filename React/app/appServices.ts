// The application's own services for the provider: the areas' background work and what a
// completed sale hands on.
import { BACKUP_FOLDER_SERVICES } from '../cloud/backup/backupMirror';
import { runCloudBackupCheck } from '../cloud/backupCheckers';
import { checkDeviceAccountStatus } from '../cloud/deviceStatus';
import { getPendingMediaQueue, triggerMediaSync } from '../cloud/mediaQueue';
import { checkPendingSignIn } from '../cloud/pendingSignIn';
import { runLocalAutoBackup } from '../core/backup/localAutoBackup';
import type { ProviderServices } from '../core/provider/providerServices';
import { pollOnlineOrders, stopOnlineOrderPoll } from '../operations/onlineOrderPoll';
import { attachOnlineOrderHost } from '../operations/onlineOrders/onlineOrderHost';
import { defaultSaleServices } from './saleServices';

export const APP_SERVICES: ProviderServices = {
  sale: defaultSaleServices,
  background: { runCloudBackupCheck, runLocalBackupCheck: runLocalAutoBackup, checkPendingSignIn, pollOnlineOrders, stopOnlineOrderPoll },
  media: { getPendingMediaQueue, triggerMediaSync },
  checkDeviceAccountStatus,
  attachHost: (host) => attachOnlineOrderHost(host),
  backupFolder: BACKUP_FOLDER_SERVICES,
};
