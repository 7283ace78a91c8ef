// Columns added after the first database files were written. Each list is applied by
// `ensureColumns`, which adds only the columns a table lacks, so running it again is harmless.
import { execSql, querySql } from './sqliteClient';

export interface ColumnUpgrade {
  table: string;
  columns: string[];
}

export const COLUMN_UPGRADES: readonly ColumnUpgrade[] = [
  { table: 'customers', columns: ['latitude REAL', 'longitude REAL'] },
  { table: 'base_products', columns: ['onlineVisible INTEGER DEFAULT 1'] },
  { table: 'base_products', columns: ['isUnlimited INTEGER DEFAULT 0'] },
  { table: 'product_skus', columns: ['isUnlimited INTEGER DEFAULT 0'] },
  { table: 'shifts', columns: ['cashTransactionCount INTEGER'] },
  { table: 'online_orders', columns: ['customer_address TEXT', 'customer_lat REAL', 'customer_lng REAL', 'delivery_mode TEXT'] },
  {
    table: 'online_orders',
    columns: ['deliveryFee REAL', 'delivery_fee REAL', 'localStatusOverride TEXT', 'localStatusUpdatedAt TEXT', 'id INTEGER'],
  },
  {
    table: 'drafts',
    columns: [
      'manualDiscount REAL', 'manualDiscountType TEXT', 'source TEXT', 'onlineOrderRef TEXT', 'adjustmentTotal REAL',
      'orderType TEXT', 'orderSourceId TEXT', 'tableNumber TEXT', 'queueNumber INTEGER', 'onlineDeliveryMode TEXT',
      'deliveryFee REAL', 'onlineCustomerAddress TEXT', 'onlineCustomerLat REAL', 'onlineCustomerLng REAL',
      'onlineLocationLabel TEXT', 'onlineCustomerNote TEXT', 'onlineIdentifierType TEXT', 'onlineIdentifierValue TEXT',
    ],
  },
  {
    table: 'transactions',
    columns: [
      'source TEXT', 'onlineDeliveryMode TEXT', 'deliveryFee REAL', 'onlineCustomerAddress TEXT',
      'onlineCustomerLat REAL', 'onlineCustomerLng REAL', 'onlineLocationLabel TEXT', 'onlineCustomerNote TEXT',
      'onlineIdentifierType TEXT', 'onlineIdentifierValue TEXT', 'deliveryDispatchMethod TEXT',
      'deliveryDriverName TEXT', 'deliveryDriverPhone TEXT', 'deliveryDispatchedAt INTEGER', 'deliveryDispatchBy TEXT',
      'orderType TEXT', 'adjustmentTotal REAL DEFAULT 0', 'orderSourceId TEXT', 'orderSourceName TEXT',
      'tableNumber TEXT', 'queueNumber INTEGER',
    ],
  },
  { table: 'users', columns: ['jobTitle TEXT', 'pin TEXT'] },
];

/** Adds each listed column the table lacks. A failed addition is left for the next start. */
export async function ensureColumns(table: string, definitions: readonly string[]): Promise<void> {
  try {
    const info = await querySql(`PRAGMA table_info(${table})`);
    if (!info.success) return;
    const existing = new Set(info.rows.map((row) => row.name));
    for (const definition of definitions) {
      const name = definition.split(' ')[0];
      if (!existing.has(name)) await execSql(`ALTER TABLE ${table} ADD COLUMN ${definition}`);
    }
  } catch (error) {
    console.warn('[SQLite] ensureColumns failed for', table, error);
  }
}

export async function runColumnUpgrades(): Promise<void> {
  for (const upgrade of COLUMN_UPGRADES) await ensureColumns(upgrade.table, upgrade.columns);
}
