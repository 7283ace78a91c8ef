// What a first start stores: the default settings record, two sample bank accounts and the
// built-in supplier "self". The same settings are stored again by the full data reset.
import { getAll, getById, put } from './genericOps';
import { initDB } from './indexedDb';
import { getSettings, saveSettings } from './settingsOps';
import type { BankAccount, ShopSettings, Supplier } from './types';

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

export const SAMPLE_BANK_ACCOUNTS: readonly BankAccount[] = Object.freeze([
  Object.freeze({ id: 'bca', name: 'BCA', color: 'bg-indigo-700', acc: '552270931989' }),
  Object.freeze({ id: 'mandiri', name: 'Mandiri', color: 'bg-yellow-500', acc: '4359613964481' }),
]);

export const SELF_SUPPLIER_ID = 'self';

export function buildSelfSupplier(now = Date.now()): Supplier {
  return { id: SELF_SUPPLIER_ID, name: 'Internal / Self Supplier', createdAt: now, updatedAt: now };
}

/** First-run preparation; each part is stored only when it is missing. */
export async function initializeDefaultData(): Promise<void> {
  await initDB();

  const settings = await getSettings();
  if (settings) {
    if (settings.restored_from_device_id && settings.hasCompletedFirstRun !== true) {
      await saveSettings({ ...settings, hasCompletedFirstRun: true });
    }
  } else {
    await saveSettings(buildDefaultSettings());
  }

  if ((await getAll('bankAccounts')).length === 0) {
    for (const account of SAMPLE_BANK_ACCOUNTS) await put('bankAccounts', { ...account });
  }

  if (!(await getById('suppliers', SELF_SUPPLIER_ID))) await put('suppliers', buildSelfSupplier());
}
