// The application's own services for the provider: the areas' background work and what a
// completed sale hands on.
import { BACKUP_FOLDER_SERVICES } from '../cloud/backup/backupMirror';
import { runLocalAutoBackup } from '../core/backup/localAutoBackup';
import { runCloudAutoBackup } from '../core/cloud/cloudAutoBackup';
import { checkPendingCloudVerification, hydrateCloudAccount } from '../core/cloud/signInChecks';
import { triggerMediaSync } from '../core/media/mediaQueue';
import { downloadAllProductMedia } from '../core/media/productImages';
import type { ProviderServices } from '../core/provider/providerServices';
import { getPendingMediaQueue } from '../storage/records/mediaRecords';
import { pollOnlineOrders, stopOnlineOrderPoll } from '../operations/onlineOrderPoll';
import { attachOnlineOrderHost } from '../operations/onlineOrders/onlineOrderHost';
import { defaultSaleServices } from './saleServices';

export const APP_SERVICES: ProviderServices = {
  sale: defaultSaleServices,
  background: {
    runCloudBackupCheck: async (settings) => {
      await runCloudAutoBackup(settings);
    },
    runLocalBackupCheck: runLocalAutoBackup,
    checkPendingSignIn: () => checkPendingCloudVerification(),
    pollOnlineOrders,
    stopOnlineOrderPoll,
  },
  media: { getPendingMediaQueue, triggerMediaSync, downloadAllProductMedia },
  checkDeviceAccountStatus: (settings) => hydrateCloudAccount(settings),
  attachHost: (host) => attachOnlineOrderHost(host),
  backupFolder: BACKUP_FOLDER_SERVICES,
};
