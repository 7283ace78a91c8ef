// Replaces the shop with one of the two sample shops through the backup import, with a demo
// owner logged in, and marks this browser session as the demo's.
import { generateId } from '../../base/ids';
import { importFullBackup } from '../../storage/backup/importBackup';
import { clear } from '../../storage/genericOps';
import { ADMIN_PERMISSIONS } from '../../storage/defaults';
import { hashPin } from '../../storage/pinHash';
import type { DiningConfig, FullSnapshot, ShopSettings, User } from '../../storage/types';
import { DEMO_DATASET_EN, DEMO_DATASET_ID } from './demoDatasets';

export const DEMO_SESSION_KEY = 'morvel_demo_session_active';
export const DEMO_PIN = '2468';
export const DEMO_USER_ID = 'demo_admin';
export const DEMO_SNAPSHOT_VERSION = 6;

const CLEARED_STORES = [
  'settings', 'categories', 'baseProducts', 'productSKUs', 'customers', 'transactions', 'expenses', 'drafts',
  'activityLogs', 'bankAccounts', 'users', 'suppliers', 'products',
] as const;

function demoDining(english: boolean): DiningConfig {
  return {
    defaultOrderType: 'dine_in',
    autoQueueNumber: true,
    areas: [{ id: 'demo-area-main', name: english ? 'Main Area' : 'Area Utama', isActive: true, gridColumns: 4 }],
    tables: Array.from({ length: 8 }, (_, i) => {
      const n = i + 1;
      return {
        id: `demo-table-${n}`, name: `${english ? 'Table' : 'Meja'} ${n}`, capacity: n <= 6 ? 4 : 6, isActive: true,
        areaId: 'demo-area-main', col: (i % 4) + 1, row: Math.floor(i / 4) + 1, colSpan: 1, rowSpan: 1,
      };
    }),
  };
}

export function demoSettings(deviceId: string, english: boolean): ShopSettings {
  return {
    deviceId,
    name: 'Demo Store',
    address: '123 Demo Street',
    isDemoMode: true,
    hasCompletedFirstRun: true,
    currency: english ? 'USD' : 'IDR',
    currencySymbol: english ? '$' : 'Rp',
    locale: english ? 'en' : 'id',
    themeColor: '#7e22ce',
    themeMode: 'system',
    currentUserId: DEMO_USER_ID,
    taxRate: 11,
    shiftEnabled: true,
    deliveryEnabled: true,
    supplierEnabled: true,
    stockOpnameEnabled: true,
    onlineOrdersEnabled: true,
    diningEnabled: true,
    attendanceEnabled: true,
    loyaltyEnabled: true,
    uiRounded: true,
    autoBackupEnabled: true,
    localAutoBackupEnabled: false,
    localAutoBackupTimes: ['18:00'],
    localAutoBackupLastRunByTime: {},
    loyaltySettings: english ? { spendingRequirement: 10, pointsEarned: 1, redeemValue: 1 } : { spendingRequirement: 10000, pointsEarned: 1, redeemValue: 100 },
    shifts: [
      { id: 'demo-shift-morning', name: english ? 'Morning' : 'Pagi', startTime: '09:00', endTime: '17:00' },
      { id: 'demo-shift-evening', name: english ? 'Evening' : 'Sore', startTime: '14:00', endTime: '22:00' },
    ],
    diningConfig: demoDining(english),
  };
}

export interface SetupDemoOptions {
  /** The time of the local backup of the shop's own data, brought back when the demo ends. */
  returnBackupAt?: number;
}

/** Locale "id" (the default) takes the Indonesian shop, any other the English one. */
export async function setupDemoData(deviceId: string, locale = 'id', options: SetupDemoOptions = {}): Promise<void> {
  const english = locale !== 'id';
  const dataset = english ? DEMO_DATASET_EN : DEMO_DATASET_ID;
  for (const store of CLEARED_STORES) await clear(store);
  const now = Date.now();
  const owner: User = { id: DEMO_USER_ID, name: 'Demo Admin', role: 'admin', pinHash: await hashPin(DEMO_PIN), permissions: { ...ADMIN_PERMISSIONS }, createdAt: now, updatedAt: now };
  const settings = demoSettings(deviceId, english);
  if (options.returnBackupAt !== undefined) settings.demoReturnBackupAt = options.returnBackupAt;
  const snapshot: FullSnapshot = {
    app: 'MORVEL POS',
    type: 'full-snapshot',
    dbVersion: DEMO_SNAPSHOT_VERSION,
    exportedAt: now,
    payload: {
      categories: dataset.categories,
      baseProducts: dataset.baseProducts,
      productSKUs: dataset.productSKUs,
      customers: dataset.customers,
      transactions: dataset.transactions,
      expenses: dataset.expenses,
      users: [owner],
      suppliers: [{ id: 'self', name: 'Internal Store', phone: '', address: 'Main Store', createdAt: now, updatedAt: now }],
      bankAccounts: [],
      drafts: [],
      activityLogs: [{ id: generateId(), userId: DEMO_USER_ID, userName: 'Demo Admin', action: 'Demo Mode Setup', details: 'Application initialized with demo seed data', timestamp: now }],
      settings: [{ id: 'shopSettings', value: settings }],
    },
  };
  await importFullBackup(JSON.stringify(snapshot), { keepDeviceId: deviceId });
  window.sessionStorage.setItem(DEMO_SESSION_KEY, 'true');
}
