// The shell database's tables and indexes, created in one batch (one transaction).
import { batchExecSql, type BatchStatement, type SqlBatchAnswer } from './sqliteClient';
import { runColumnUpgrades } from './columnUpgrades';

export interface SqliteTable {
  name: string;
  columns: string[];
}

export interface SqliteIndex {
  name: string;
  table: string;
  column: string;
}

export const SQLITE_TABLES: readonly SqliteTable[] = [
  { name: 'settings', columns: ['id TEXT PRIMARY KEY', 'value TEXT'] },
  { name: 'categories', columns: ['id TEXT PRIMARY KEY', 'name TEXT NOT NULL'] },
  {
    name: 'base_products',
    columns: [
      'id TEXT PRIMARY KEY', 'name TEXT NOT NULL', 'category TEXT',
      'image_url_1 TEXT', 'image_url_2 TEXT', 'image_url_3 TEXT', 'image_url_4 TEXT', 'image_url_5 TEXT',
      'description TEXT', 'isActive INTEGER DEFAULT 1', 'isFeature INTEGER DEFAULT 0',
      'onlineVisible INTEGER DEFAULT 1', 'isUnlimited INTEGER DEFAULT 0', 'hasVariants INTEGER DEFAULT 0',
      'variantGroups TEXT', 'createdAt INTEGER', 'updatedAt INTEGER',
    ],
  },
  {
    name: 'product_skus',
    columns: [
      'id TEXT PRIMARY KEY', 'productId TEXT NOT NULL', 'variantKey TEXT', 'variantLabel TEXT', 'barcode TEXT',
      'price REAL DEFAULT 0', 'cost REAL DEFAULT 0', "supplierId TEXT DEFAULT 'self'", 'stock REAL DEFAULT 0',
      'isUnlimited INTEGER DEFAULT 0', 'isActive INTEGER DEFAULT 1', 'createdAt INTEGER', 'updatedAt INTEGER',
    ],
  },
  {
    name: 'products_legacy',
    columns: [
      'id TEXT PRIMARY KEY', 'name TEXT NOT NULL', 'price REAL DEFAULT 0', 'category TEXT', 'image_url_1 TEXT',
      'barcode TEXT', 'stock REAL DEFAULT 0', 'createdAt INTEGER', 'updatedAt INTEGER',
    ],
  },
  {
    name: 'customers',
    columns: [
      'id TEXT PRIMARY KEY', 'name TEXT NOT NULL', 'phone TEXT', 'email TEXT', 'address TEXT',
      'latitude REAL', 'longitude REAL', 'isMember INTEGER DEFAULT 0', 'points REAL DEFAULT 0', 'createdAt INTEGER',
    ],
  },
  {
    name: 'transactions',
    columns: [
      'id TEXT PRIMARY KEY', 'orderNumber TEXT', 'timestamp INTEGER', 'items TEXT', 'total REAL DEFAULT 0',
      'tax REAL DEFAULT 0', 'serviceCharge REAL DEFAULT 0', 'discount REAL DEFAULT 0', 'paymentMethod TEXT',
      'payments TEXT', 'paymentReference TEXT', 'customerId TEXT', 'customerName TEXT', 'customerPhone TEXT',
      'customerEmail TEXT', 'tenderedAmount REAL', 'change REAL', 'processedBy TEXT',
      "status TEXT DEFAULT 'completed'", 'isVoided INTEGER DEFAULT 0', 'voidReason TEXT', 'voidedAt INTEGER',
      'voidedBy TEXT', 'pointsEarned REAL DEFAULT 0', 'pointsRedeemed REAL DEFAULT 0', 'pointsDiscount REAL DEFAULT 0',
      'adjustmentTotal REAL DEFAULT 0', 'note TEXT', 'source TEXT', 'onlineOrderRef TEXT', 'onlineDeliveryMode TEXT',
      'deliveryFee REAL', 'onlineCustomerAddress TEXT', 'onlineCustomerLat REAL', 'onlineCustomerLng REAL',
      'onlineLocationLabel TEXT', 'onlineCustomerNote TEXT', 'onlineIdentifierType TEXT', 'onlineIdentifierValue TEXT',
      'deliveryDispatchMethod TEXT', 'deliveryDriverName TEXT', 'deliveryDriverPhone TEXT',
      'deliveryDispatchedAt INTEGER', 'deliveryDispatchBy TEXT', 'orderType TEXT', 'orderSourceId TEXT',
      'orderSourceName TEXT', 'tableNumber TEXT', 'queueNumber INTEGER', 'createdAt INTEGER',
    ],
  },
  {
    name: 'expenses',
    columns: [
      'id TEXT PRIMARY KEY', 'timestamp INTEGER', 'amount REAL DEFAULT 0', 'note TEXT', 'category TEXT',
      'processedBy TEXT',
    ],
  },
  {
    name: 'drafts',
    columns: [
      'id TEXT PRIMARY KEY', 'timestamp INTEGER', 'items TEXT', 'customerId TEXT', 'name TEXT',
      'manualDiscount REAL', 'manualDiscountType TEXT', 'source TEXT', 'onlineOrderRef TEXT', 'adjustmentTotal REAL',
      'orderType TEXT', 'orderSourceId TEXT', 'tableNumber TEXT', 'queueNumber INTEGER', 'onlineDeliveryMode TEXT',
      'deliveryFee REAL', 'onlineCustomerAddress TEXT', 'onlineCustomerLat REAL', 'onlineCustomerLng REAL',
      'onlineLocationLabel TEXT', 'onlineCustomerNote TEXT', 'onlineIdentifierType TEXT', 'onlineIdentifierValue TEXT',
    ],
  },
  {
    name: 'activity_logs',
    columns: ['id TEXT PRIMARY KEY', 'timestamp INTEGER', 'userId TEXT', 'userName TEXT', 'action TEXT', 'details TEXT'],
  },
  { name: 'bank_accounts', columns: ['id TEXT PRIMARY KEY', 'name TEXT', 'acc TEXT', 'color TEXT'] },
  {
    name: 'users',
    columns: [
      'id TEXT PRIMARY KEY', 'name TEXT NOT NULL', 'pinHash TEXT', 'pin TEXT', "role TEXT DEFAULT 'staff'",
      'jobTitle TEXT', 'isCloudUser INTEGER DEFAULT 0', 'permissions TEXT', 'createdAt INTEGER', 'updatedAt INTEGER',
    ],
  },
  {
    name: 'suppliers',
    columns: [
      'id TEXT PRIMARY KEY', 'name TEXT NOT NULL', 'phone TEXT', 'address TEXT', 'notes TEXT', 'createdAt INTEGER',
      'updatedAt INTEGER',
    ],
  },
  { name: 'price_tiers', columns: ['id TEXT PRIMARY KEY', 'skuId TEXT NOT NULL', 'minQty REAL', 'price REAL'] },
  {
    name: 'shifts',
    columns: [
      'id TEXT PRIMARY KEY', 'cashierId TEXT', 'cashierName TEXT', "status TEXT DEFAULT 'open'", 'openedAt INTEGER',
      'closedAt INTEGER', 'startingCash REAL DEFAULT 0', 'cashPayments REAL', 'cashRefunds REAL', 'paidIn REAL',
      'paidOut REAL', 'expectedCash REAL', 'actualCash REAL', 'difference REAL', 'grossSales REAL',
      'totalRefunds REAL', 'totalDiscounts REAL', 'netSales REAL', 'transactionCount INTEGER',
      'cashTransactionCount INTEGER',
    ],
  },
  {
    name: 'cash_movements',
    columns: [
      'id TEXT PRIMARY KEY', 'shiftId TEXT', 'type TEXT', 'amount REAL DEFAULT 0', 'note TEXT', 'timestamp INTEGER',
      'processedBy TEXT',
    ],
  },
  {
    name: 'stock_opname_sessions',
    columns: [
      'id TEXT PRIMARY KEY', 'status TEXT', 'items TEXT', 'createdAt INTEGER', 'completedAt INTEGER',
      'adjustedAt INTEGER', 'createdBy TEXT', 'notes TEXT',
    ],
  },
  {
    name: 'inventory_movements',
    columns: [
      'id TEXT PRIMARY KEY', 'skuId TEXT', 'productId TEXT', 'productName TEXT', 'variantLabel TEXT',
      'qtyChange REAL', 'type TEXT', 'reference TEXT', 'note TEXT', 'createdAt INTEGER', 'createdBy TEXT',
    ],
  },
  {
    name: 'online_orders',
    columns: [
      'order_ref TEXT PRIMARY KEY', 'id INTEGER', 'identifier_type TEXT', 'identifier_value TEXT',
      'customer_name TEXT', 'items TEXT', 'note TEXT', "status TEXT DEFAULT 'pending'", 'customer_id TEXT',
      'customer_address TEXT', 'customer_lat REAL', 'customer_lng REAL', 'delivery_mode TEXT', 'deliveryFee REAL',
      'localStatusOverride TEXT', 'localStatusUpdatedAt TEXT', 'created_at_ms INTEGER', 'created_at TEXT',
      'updated_at TEXT',
    ],
  },
  { name: 'local_backup', columns: ['id TEXT PRIMARY KEY', 'data TEXT', 'timestamp INTEGER', 'version INTEGER'] },
];

export const SQLITE_INDEXES: readonly SqliteIndex[] = [
  { name: 'idx_product_skus_productId', table: 'product_skus', column: 'productId' },
  { name: 'idx_product_skus_barcode', table: 'product_skus', column: 'barcode' },
  { name: 'idx_transactions_timestamp', table: 'transactions', column: 'timestamp' },
  { name: 'idx_transactions_customerId', table: 'transactions', column: 'customerId' },
  { name: 'idx_expenses_timestamp', table: 'expenses', column: 'timestamp' },
  { name: 'idx_activity_logs_timestamp', table: 'activity_logs', column: 'timestamp' },
  { name: 'idx_shifts_status', table: 'shifts', column: 'status' },
  { name: 'idx_cash_movements_shiftId', table: 'cash_movements', column: 'shiftId' },
  { name: 'idx_inventory_movements_skuId', table: 'inventory_movements', column: 'skuId' },
  { name: 'idx_online_orders_status', table: 'online_orders', column: 'status' },
  { name: 'idx_price_tiers_skuId', table: 'price_tiers', column: 'skuId' },
  { name: 'idx_base_products_category', table: 'base_products', column: 'category' },
  { name: 'idx_customers_phone', table: 'customers', column: 'phone' },
];

export function schemaStatements(): BatchStatement[] {
  const tables = SQLITE_TABLES.map((table): BatchStatement => ({
    sql: `CREATE TABLE IF NOT EXISTS ${table.name} (${table.columns.join(', ')})`,
    params: [],
  }));
  const indexes = SQLITE_INDEXES.map((index): BatchStatement => ({
    sql: `CREATE INDEX IF NOT EXISTS ${index.name} ON ${index.table}(${index.column})`,
    params: [],
  }));
  return [...tables, ...indexes];
}

/** Creates what is missing in one transaction, then adds the columns older files lack. */
export async function initSqliteSchema(): Promise<SqlBatchAnswer> {
  const answer = await batchExecSql(schemaStatements());
  if (answer.success === true) await runColumnUpgrades();
  return answer;
}
