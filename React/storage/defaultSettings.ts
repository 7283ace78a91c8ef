// The default settings record of a first start (and of the full data reset), each time with
// a new device id.
import type { ShopSettings } from './types';

const BASE36 = '0123456789abcdefghijklmnopqrstuvwxyz';

/** A random UUID; where the page lacks one, "uuid-", the time in base 36 and 8 random characters. */
export function newDeviceUuid(): string {
  if (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  let random = '';
  for (let i = 0; i < 8; i += 1) random += BASE36[Math.floor(Math.random() * 36)];
  return `uuid-${Date.now().toString(36)}-${random}`;
}

export function buildDefaultSettings(): ShopSettings {
  return {
    deviceId: newDeviceUuid(),
    isCloudActive: false,
    name: 'Morvel POS',
    address: '',
    logo: '',
    qrCodeImage: '',
    receiptFooterNote: '',
    taxRate: 0,
    serviceChargeRate: 0,
    serviceChargeType: 'percentage',
    memberDiscountRate: 2,
    printerName: 'Thermal-80mm',
    printLogo: true,
    currency: 'IDR',
    locale: 'id',
    hasCompletedFirstRun: false,
    currentUserId: null,
  };
}
