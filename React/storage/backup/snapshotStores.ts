// What a backup document holds: its marker, its version and the stores of its payload, in the
// order the document lists them.
import { DB_VERSION } from '../indexedDb';
import type { StoreName } from '../storeNames';

export const BACKUP_APP = 'MORVEL POS';
export const SNAPSHOT_TYPE = 'full-snapshot';
/** The version a document carries: the page database's own. */
export const SNAPSHOT_DB_VERSION = DB_VERSION;
/** Only the newest activity entries go into a document, so it stays small. */
export const ACTIVITY_LOG_LIMIT = 200;

/** The stores every document has held, in payload order. */
export const CORE_SNAPSHOT_STORES = [
  'settings',
  'categories',
  'baseProducts',
  'productSKUs',
  'products',
  'customers',
  'transactions',
  'expenses',
  'drafts',
  'activityLogs',
  'bankAccounts',
  'users',
  'suppliers',
  'deliveryDrivers',
  'priceTiers',
] as const satisfies readonly StoreName[];

/**
 * The shop's other records, after those: an older document simply lacks these keys, and an
 * import leaves a store it does not name as it is.
 */
export const EXTRA_SNAPSHOT_STORES = [
  'shifts',
  'cashMovements',
  'stockOpnameSessions',
  'inventoryMovements',
  'onlineOrders',
  'attendances',
] as const satisfies readonly StoreName[];

/** The stores of a document, in payload order (the local record adds `media_store` last). */
export const SNAPSHOT_STORES: readonly StoreName[] = [...CORE_SNAPSHOT_STORES, ...EXTRA_SNAPSHOT_STORES];

/** Image data: only in the local record, whose blobs never become text. */
export const MEDIA_STORE: StoreName = 'media_store';

/** The stores an imported document may name; anything else is refused before a write. */
export const IMPORTABLE_STORES: ReadonlySet<string> = new Set<string>([...SNAPSHOT_STORES, MEDIA_STORE]);
