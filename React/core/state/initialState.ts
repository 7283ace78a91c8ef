// Initial values of the application state, and the defaults that settings normalising starts from.
import { DEFAULT_PAYMENT_METHODS, getDefaultOrderSources } from '../../storage/defaults';
import type { DiningArea, DiningConfig, KitchenPrintConfig, ShopSettings } from '../../storage/types';
import type { CloudState, POSState } from './stateTypes';

export const KITCHEN_PRINT_DEFAULTS: Readonly<KitchenPrintConfig> = Object.freeze({
  enabled: false,
  autoPrint: true,
  ticketTitle: '',
  useSeparatePrinter: false,
  printerInterface: 'bluetooth',
  printerAddress: '',
  paperWidth: '58mm',
});

export const DEFAULT_DINING_AREA: Readonly<DiningArea> = Object.freeze({
  id: 'area-main',
  name: 'Main Area',
  isActive: true,
  gridColumns: 4,
});

export const DINING_DEFAULTS: Readonly<DiningConfig> = Object.freeze({
  defaultOrderType: 'take_away',
  autoQueueNumber: false,
  areas: [],
  tables: [],
});

/** The placeholder settings until boot has read the stored record. */
export function createInitialShopSettings(): ShopSettings {
  return {
    deviceId: '',
    deviceName: '',
    name: 'Morvel POS',
    address: '',
    logo: '',
    qrCodeImage: '',
    locale: 'id',
    currency: 'IDR',
    taxRate: 11,
    serviceChargeRate: 0,
    serviceChargeType: 'percentage',
    memberDiscountRate: 5,
    paymentMethods: DEFAULT_PAYMENT_METHODS.map((method) => ({ ...method })),
    orderSources: getDefaultOrderSources('id'),
    printerName: 'Thermal-80mm',
    printLogo: true,
    isCloudActive: false,
    cloudEmail: null,
    autoBackupEnabled: true,
    localAutoBackupEnabled: false,
    localAutoBackupTimes: ['18:00'],
    localAutoBackupLastRunByTime: {},
    hasCompletedFirstRun: false,
    productViewMode: 'grid',
    deliveryEnabled: true,
    morvelDeliveryEnabled: false,
    currentUserId: null,
    catalogEnabled: false,
    // The record type keeps these optional texts; null marks "never set" as the stored form does.
    catalogSlug: null as unknown as string,
    lastCatalogStockSyncAt: null as unknown as number,
    kitchenPrintConfig: { ...KITCHEN_PRINT_DEFAULTS },
  };
}

export function createInitialCloudState(): CloudState {
  return { connected: false, email: null, subscriberId: null, status: 'local_only', lastSyncAt: null };
}

/** A fresh initial state (new lists every call, so tests and reloads never share one). */
export function createInitialState(): POSState {
  return {
    activeView: 'sales',
    baseProducts: [],
    skus: [],
    categories: [],
    customers: [],
    transactions: [],
    drafts: [],
    expenses: [],
    bankAccounts: [],
    users: [],
    activityLogs: [],
    suppliers: [],
    deliveryDrivers: [],
    priceTiers: [],
    onlineOrders: [],
    shopSettings: createInitialShopSettings(),
    cart: [],
    pointsToRedeem: 0,
    selectedCustomer: null,
    manualDiscount: 0,
    manualDiscountType: 'nominal',
    activeCategoryId: 'all',
    searchQuery: '',
    paymentMethod: 'cash',
    tenderedAmount: '0',
    splitPayments: [],
    isProcessing: false,
    transactionDate: undefined,
    cartSource: 'local',
    onlineOrderRef: null,
    onlineOrderContext: null,
    orderType: null,
    orderSourceId: 'walk_in',
    tableNumber: null,
    queueNumber: null,
    activeDraftId: null,
    showDraftModal: false,
    showExpenseModal: false,
    showPaymentModal: false,
    showSuccess: false,
    selectedTransaction: null,
    lastTransaction: null,
    currentUser: null,
    isAuthenticated: false,
    isInitialized: false,
    cloud: createInitialCloudState(),
    cloudBackups: [],
    lastBackupAt: null,
    backupLoading: false,
  };
}
