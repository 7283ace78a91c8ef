// This device's status on the cloud account, asked at boot when the settings hold an account.
import type { ShopSettings } from '../storage/types';

/** The account status request. Does nothing yet: it arrives with the cloud account subsystem. */
export async function checkDeviceAccountStatus(_settings: ShopSettings): Promise<void> {}
