// Which stores the shell database serves, and under which table name.
import { hasSqliteBridge } from './sqliteClient';
import type { StoreName } from './storeNames';

/** The stores served by SQLite whenever the bridge offers its SQL methods, in migration order. */
export const SQLITE_ROUTED_STORES = [
  'settings',
  'categories',
  'products',
  'baseProducts',
  'productSKUs',
  'customers',
  'transactions',
  'expenses',
  'drafts',
  'activityLogs',
  'bankAccounts',
  'users',
  'suppliers',
  'priceTiers',
  'shifts',
  'cashMovements',
  'stockOpnameSessions',
  'inventoryMovements',
  'onlineOrders',
] as const satisfies readonly StoreName[];

export type SqliteRoutedStore = (typeof SQLITE_ROUTED_STORES)[number];

const STORE_TABLES: Readonly<Record<SqliteRoutedStore, string>> = {
  settings: 'settings',
  categories: 'categories',
  products: 'products_legacy',
  baseProducts: 'base_products',
  productSKUs: 'product_skus',
  customers: 'customers',
  transactions: 'transactions',
  expenses: 'expenses',
  drafts: 'drafts',
  activityLogs: 'activity_logs',
  bankAccounts: 'bank_accounts',
  users: 'users',
  suppliers: 'suppliers',
  priceTiers: 'price_tiers',
  shifts: 'shifts',
  cashMovements: 'cash_movements',
  stockOpnameSessions: 'stock_opname_sessions',
  inventoryMovements: 'inventory_movements',
  onlineOrders: 'online_orders',
};

const ROUTED = new Set<string>(SQLITE_ROUTED_STORES);

export function isSqliteRouted(store: string): store is SqliteRoutedStore {
  return ROUTED.has(store) && hasSqliteBridge();
}

/** The table of a routed store; any other name maps to a table of its own name. */
export function sqliteTableFor(store: string): string {
  return ROUTED.has(store) ? STORE_TABLES[store as SqliteRoutedStore] : store;
}

/** The key field of a store's records (online orders are keyed by their reference). */
export function storeKeyField(store: string): string {
  return store === 'onlineOrders' ? 'order_ref' : 'id';
}

/** Reads JSON text; anything unreadable, null or missing gives the fallback. */
export function parseJsonField<T>(value: unknown, fallback: T): T {
  if (typeof value === 'string') {
    try {
      return JSON.parse(value) as T;
    } catch {
      return fallback;
    }
  }
  return value === null || value === undefined ? fallback : (value as T);
}
