// An in-memory store for the provider's component tests, where timers are faked and the
// databases are not the subject (the boot and the actions are tested over SQLite elsewhere).
import type { CoreStore } from '../core/provider/coreStore';
import type { ActivityLog, BankAccount, ShopSettings, Supplier, User } from '../storage/types';

export interface MemoryCoreStore extends CoreStore {
  settings: ShopSettings | undefined;
  users: User[];
  logs: ActivityLog[];
  suppliers: Supplier[];
  bankAccounts: BankAccount[];
}

export function memoryCoreStore(seed: { settings?: ShopSettings; users?: User[] } = {}): MemoryCoreStore {
  const store: MemoryCoreStore = {
    settings: seed.settings,
    users: seed.users ?? [],
    logs: [],
    suppliers: [],
    bankAccounts: [],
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
    getCustomers: async () => [],
    getTransactions: async () => [],
    getDrafts: async () => [],
    getExpenses: async () => [],
    getBankAccounts: async () => [...store.bankAccounts],
    getUsers: async () => [...store.users],
    getLegacyUsers: async () => [],
    getActivityLogs: async () => [...store.logs],
    getSuppliers: async () => [...store.suppliers],
    getDeliveryDrivers: async () => [],
    getOnlineOrders: async () => [],
    getPriceTiers: async () => [],
    saveSupplier: async (supplier) => void store.suppliers.push(supplier),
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
