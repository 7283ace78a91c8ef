// What a first start stores: the default settings record, two sample bank accounts and the
// built-in supplier "self". The same settings are stored again by the full data reset.
import { getAll, getById, put } from './genericOps';
import { initDB } from './indexedDb';
import { getSettings, saveSettings } from './settingsOps';
import { buildDefaultSettings } from './defaultSettings';
import type { BankAccount, Supplier } from './types';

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
