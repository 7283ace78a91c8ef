// Provider services for tests: every area's work recorded by a mock and doing nothing.
import { vi } from 'vitest';
import type { ProviderServices } from '../core/provider/providerServices';

export function recordingProviderServices(): ProviderServices {
  return {
    sale: {
      uploadCatalogStockSnapshot: vi.fn(async () => undefined),
      reportOnlineOrderStatus: vi.fn(async () => undefined),
      openCashDrawer: vi.fn(async () => ({ success: true })),
    },
    background: {
      runCloudBackupCheck: vi.fn(async () => undefined),
      runLocalBackupCheck: vi.fn(async () => undefined),
      checkPendingSignIn: vi.fn(async () => undefined),
      pollOnlineOrders: vi.fn(async () => undefined),
      stopOnlineOrderPoll: vi.fn(),
    },
    media: { getPendingMediaQueue: vi.fn(async () => []), triggerMediaSync: vi.fn(async () => undefined) },
    checkDeviceAccountStatus: vi.fn(async () => undefined),
  };
}
