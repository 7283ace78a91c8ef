// The page's record stores, named as every caller names them (never by SQLite table).
export const STORE_NAMES = [
  'settings',
  'categories',
  'products',
  'customers',
  'transactions',
  'expenses',
  'drafts',
  'activityLogs',
  'bankAccounts',
  'users',
  'media_store',
  'media_queue',
  'baseProducts',
  'productSKUs',
  'local_backup',
  'suppliers',
  'deliveryDrivers',
  'priceTiers',
  'shifts',
  'cashMovements',
  'stockOpnameSessions',
  'inventoryMovements',
  'onlineOrders',
  'attendances',
] as const;

export type StoreName = (typeof STORE_NAMES)[number];

/** A stored record as the generic operations see it: a plain object. */
export type StoredRecord = Record<string, unknown>;

/** Record keys: texts almost everywhere; IndexedDB also accepts numbers. */
export type RecordKey = string | number;
