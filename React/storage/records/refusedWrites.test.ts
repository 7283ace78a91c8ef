// Every record operation that changes or deletes a record the shell database holds: when the
// database refuses, the operation fails and every reader keeps returning the stored record.
// The fixture is a real SQLite engine with triggers that refuse rewriting or deleting a row.
import { afterEach, describe, expect, it } from 'vitest';
import { freshRecords, quietStorageLogs, type RecordModules } from '../../test/recordModules';
import type { BaseProduct, Customer, Expense, OnlineOrder, ProductSku, Shift, Transaction, User } from '../types';

let r: RecordModules;
afterEach(() => r.fake?.uninstall());

/** Refuses an INSERT OR REPLACE of a key the table holds, and every DELETE, with the engine's own error. */
function refuseChanges(records: RecordModules, table: string, key = 'id'): void {
  records.fake!.db.run(
    `CREATE TRIGGER refuse_rewrite BEFORE INSERT ON ${table}
       WHEN EXISTS (SELECT 1 FROM ${table} WHERE ${key} = NEW.${key})
       BEGIN SELECT RAISE(ABORT, 'row is read-only'); END`,
  );
  records.fake!.db.run(`CREATE TRIGGER refuse_delete BEFORE DELETE ON ${table} BEGIN SELECT RAISE(ABORT, 'row is read-only'); END`);
}

const customer: Customer = { id: 'CU-1', name: 'Ana', phone: '0811', isMember: true, points: 40, createdAt: 1 } as Customer;
const user: User = { id: 'U-1', name: 'Budi', pinHash: 'a'.repeat(64), role: 'staff', isCloudUser: false, createdAt: 1, updatedAt: 1 };
const sku: ProductSku = {
  id: 'P1_default', productId: 'P1', variantKey: 'default', variantLabel: '', price: 10000, cost: 4000,
  supplierId: 'self', stock: 7, isUnlimited: false, isActive: true,
};
const product = { id: 'P1', name: 'Kopi', category: 'Minuman', variantGroups: [] } as unknown as BaseProduct;
const expense: Expense = { id: 'E-1', timestamp: 5, amount: 25000, note: 'Es batu', processedBy: 'Ana' } as Expense;
const sale = { id: 'T-1', orderNumber: 'ORD-1', timestamp: 9, items: [], total: 10000, paymentMethod: 'cash' } as unknown as Transaction;
const order = { order_ref: 'R-1', status: 'pending', customer_name: 'Citra', items: [], created_at_ms: 3 } as unknown as OnlineOrder;
const shift: Shift = { id: 'S-1', cashierId: 'U-1', cashierName: 'Budi', status: 'open', openedAt: 2, startingCash: 100000 } as Shift;

interface RefusedCase {
  name: string;
  table: string;
  key?: string;
  seed(r: RecordModules): Promise<void>;
  change(r: RecordModules): Promise<unknown>;
  read(r: RecordModules): Promise<unknown>;
  stored: unknown;
}

const cases: RefusedCase[] = [
  {
    name: 'saveCustomer of a changed customer',
    table: 'customers',
    seed: (m) => m.customers.saveCustomer(customer),
    change: (m) => m.customers.saveCustomer({ ...customer, name: 'Ana Maria', points: 55 }),
    read: async (m) => (await m.customers.getCustomers()).map(({ name, points }) => ({ name, points })),
    stored: [{ name: 'Ana', points: 40 }],
  },
  {
    name: 'deleteCustomer',
    table: 'customers',
    seed: (m) => m.customers.saveCustomer(customer),
    change: (m) => m.customers.deleteCustomer('CU-1'),
    read: async (m) => (await m.customers.getCustomers()).map((c) => c.id),
    stored: ['CU-1'],
  },
  {
    name: 'updateUser',
    table: 'users',
    seed: (m) => m.users.saveUser(user),
    change: (m) => m.users.updateUser('U-1', { name: 'Budi S.' }),
    read: async (m) => (await m.users.getUsers()).map((u) => u.name),
    stored: ['Budi'],
  },
  {
    name: 'updateUserPinHash',
    table: 'users',
    seed: (m) => m.users.saveUser(user),
    change: (m) => m.users.updateUserPinHash('U-1', '9999'),
    read: async (m) => (await m.users.getUsers()).map((u) => u.pinHash),
    stored: ['a'.repeat(64)],
  },
  {
    name: 'deleteUser',
    table: 'users',
    seed: (m) => m.users.saveUser(user),
    change: (m) => m.users.deleteUser('U-1'),
    read: async (m) => (await m.users.getUsers()).map((u) => u.id),
    stored: ['U-1'],
  },
  {
    name: 'updateSKUStock',
    table: 'product_skus',
    seed: (m) => m.skus.saveProductSKUsBatch([sku]),
    change: (m) => m.skus.updateSKUStock('P1_default', -3),
    read: async (m) => (await m.skus.getProductSKUs()).map((s) => s.stock),
    stored: [7],
  },
  {
    name: 'saveProductSKUsBatch of a changed price',
    table: 'product_skus',
    seed: (m) => m.skus.saveProductSKUsBatch([sku]),
    change: (m) => m.skus.saveProductSKUsBatch([{ ...sku, price: 12000 }]),
    read: async (m) => (await m.skus.getProductSKUs()).map((s) => s.price),
    stored: [10000],
  },
  {
    name: 'saveBaseProduct of a renamed product',
    table: 'base_products',
    seed: (m) => m.catalogue.saveBaseProduct(product),
    change: (m) => m.catalogue.saveBaseProduct({ ...product, name: 'Kopi Susu' }),
    read: async (m) => (await m.catalogue.getBaseProducts()).map((p) => p.name),
    stored: ['Kopi'],
  },
  {
    name: 'deleteBaseProduct, stopped at its SKU',
    table: 'product_skus',
    seed: async (m) => {
      await m.catalogue.saveBaseProduct(product);
      await m.skus.saveProductSKUsBatch([sku]);
    },
    change: (m) => m.catalogue.deleteBaseProduct('P1'),
    read: async (m) => [(await m.catalogue.getBaseProducts()).length, (await m.skus.getProductSKUs()).length],
    stored: [1, 1],
  },
  {
    name: 'saveExpense of a changed amount',
    table: 'expenses',
    seed: (m) => m.money.saveExpense(expense),
    change: (m) => m.money.saveExpense({ ...expense, amount: 30000 }),
    read: async (m) => (await m.money.getExpenses()).map((e) => e.amount),
    stored: [25000],
  },
  {
    name: 'deleteBankAccount',
    table: 'bank_accounts',
    seed: (m) => m.money.saveBankAccount({ id: 'bca', name: 'BCA', acc: '1', color: 'bg-indigo-700' }),
    change: (m) => m.money.deleteBankAccount('bca'),
    read: async (m) => (await m.money.getBankAccounts()).map((a) => a.id),
    stored: ['bca'],
  },
  {
    name: 'saveTransaction of a void',
    table: 'transactions',
    seed: (m) => m.transactions.saveTransaction(sale),
    change: (m) => m.transactions.saveTransaction({ ...sale, isVoided: true, voidReason: 'wrong item' }),
    read: async (m) => (await m.transactions.getTransactions()).map((t) => t.isVoided),
    stored: [false],
  },
  {
    name: 'deleteDraft',
    table: 'drafts',
    seed: (m) => m.drafts.saveDraft({ id: 'D-1', timestamp: 4, items: [], name: 'Meja 1' }),
    change: (m) => m.drafts.deleteDraft('D-1'),
    read: async (m) => (await m.drafts.getDrafts()).map((d) => d.id),
    stored: ['D-1'],
  },
  {
    name: 'saveOnlineOrdersBatch of a status change',
    table: 'online_orders',
    key: 'order_ref',
    seed: (m) => m.operations.saveOnlineOrdersBatch([order]),
    change: (m) => m.operations.saveOnlineOrdersBatch([{ ...order, status: 'processed' }]),
    read: async (m) => (await m.operations.getOnlineOrders()).map((o) => o.status),
    stored: ['pending'],
  },
  {
    name: 'saveShift closing a shift',
    table: 'shifts',
    seed: (m) => m.operations.saveShift(shift),
    change: (m) => m.operations.saveShift({ ...shift, status: 'closed', closedAt: 8 }),
    read: async (m) => (await m.operations.getActiveShift())?.id ?? null,
    stored: 'S-1',
  },
  {
    name: 'saveSettings',
    table: 'settings',
    seed: (m) => m.settings.saveSettings({ name: 'Toko Ana', taxRate: 11 }),
    change: (m) => m.settings.saveSettings({ taxRate: 12 }),
    read: async (m) => (await m.settings.getSettings())?.taxRate,
    stored: 11,
  },
];

describe('a change the shell database refuses for a record it holds', () => {
  it.each(cases)('$name fails and the stored record stays', async ({ table, key, seed, change, read, stored }) => {
    quietStorageLogs();
    r = await freshRecords('sqlite');
    await seed(r);
    refuseChanges(r, table, key);
    await expect(change(r)).rejects.toThrow(/row is read-only/);
    expect(await read(r)).toEqual(stored);
  });
});
