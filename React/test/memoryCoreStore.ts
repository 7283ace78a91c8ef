// An in-memory store for the provider's component tests, where timers are faked and the
// databases are not the subject (the boot and the actions are tested over SQLite elsewhere).
import type { CoreStore } from '../core/provider/coreStore';
import type { ActivityLog, BankAccount, Customer, Expense, ShopSettings, Supplier, User } from '../storage/types';

export interface MemoryCoreStore extends CoreStore {
  settings: ShopSettings | undefined;
  users: User[];
  logs: ActivityLog[];
  suppliers: Supplier[];
  bankAccounts: BankAccount[];
  customers: Customer[];
  expenses: Expense[];
}

export function memoryCoreStore(seed: { settings?: ShopSettings; users?: User[] } = {}): MemoryCoreStore {
  const store: MemoryCoreStore = {
    settings: seed.settings,
    users: seed.users ?? [],
    logs: [],
    suppliers: [],
    bankAccounts: [],
    customers: [],
    expenses: [],
    initDB: async () => undefined,
    getSettings: async () => (store.settings ? { ...store.settings } : undefined),
    saveSettings: async (patch, options) => {
      const merged = { ...(store.settings ?? {}), ...patch };
      if (!options?.allowClearCurrentUserId && merged.currentUserId == null && store.settings?.currentUserId != null) {
        merged.currentUserId = store.settings.currentUserId;
      }
      store.settings = merged;
    },
    initializeDefaultData: async () => {
      store.settings ??= { deviceId: 'DEV-MEM', hasCompletedFirstRun: false, currentUserId: null };
    },
    getById: async <T extends object>(_store: 'users', key: string) => store.users.find((u) => u.id === key) as T | undefined,
    getCategories: async () => [],
    getBaseProducts: async () => [],
    getProductSKUs: async () => [],
    getCustomers: async () => [...store.customers],
    getTransactions: async () => [],
    getDrafts: async () => [],
    getExpenses: async () => [...store.expenses],
    getBankAccounts: async () => [...store.bankAccounts],
    getUsers: async () => [...store.users],
    getLegacyUsers: async () => [],
    getActivityLogs: async () => [...store.logs],
    getSuppliers: async () => [...store.suppliers],
    getDeliveryDrivers: async () => [],
    getOnlineOrders: async () => [],
    getPriceTiers: async () => [],
    saveSupplier: async (supplier) => void store.suppliers.push(supplier),
    saveCustomer: async (customer) => void (store.customers = [...store.customers.filter((c) => c.id !== customer.id), customer]),
    deleteCustomer: async (id) => void (store.customers = store.customers.filter((c) => c.id !== id)),
    saveExpense: async (expense) => void (store.expenses = [...store.expenses.filter((e) => e.id !== expense.id), expense]),
    deleteExpense: async (id) => void (store.expenses = store.expenses.filter((e) => e.id !== id)),
    saveActivityLog: async (entry) => void store.logs.push(entry),
    saveBankAccount: async (account) => void store.bankAccounts.push(account),
    deleteBankAccount: async (id) => void (store.bankAccounts = store.bankAccounts.filter((a) => a.id !== id)),
    saveUser: async (user) => void store.users.push(user),
    deleteUser: async (id) => void (store.users = store.users.filter((u) => u.id !== id)),
    updateUser: async () => undefined,
    updateUserPinHash: async () => undefined,
  };
  return store;
}
