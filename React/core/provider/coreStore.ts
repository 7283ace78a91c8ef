// The store operations the application core uses, as one interface: the provider binds it to
// `storage`, tests to a store over the fake bridge.
import type {
  ActivityLog,
  BankAccount,
  BaseProduct,
  Category,
  Customer,
  DeliveryDriver,
  Draft,
  Expense,
  OnlineOrder,
  PriceTier,
  ProductSku,
  ShopSettings,
  Supplier,
  Transaction,
  User,
} from '../../storage/types';
import type { SaveSettingsOptions } from '../../storage/settingsOps';

export interface CoreStore {
  initDB(): Promise<unknown>;
  getSettings(): Promise<ShopSettings | undefined>;
  saveSettings(patch: Partial<ShopSettings>, options?: SaveSettingsOptions): Promise<void>;
  initializeDefaultData(): Promise<void>;
  getById<T extends object>(store: 'users', key: string): Promise<T | undefined>;

  getCategories(): Promise<Category[]>;
  getBaseProducts(): Promise<BaseProduct[]>;
  getProductSKUs(): Promise<ProductSku[]>;
  getCustomers(): Promise<Customer[]>;
  getTransactions(): Promise<Transaction[]>;
  getDrafts(): Promise<Draft[]>;
  getExpenses(): Promise<Expense[]>;
  getBankAccounts(): Promise<BankAccount[]>;
  getUsers(): Promise<User[]>;
  getLegacyUsers(): Promise<User[]>;
  getActivityLogs(): Promise<ActivityLog[]>;
  getSuppliers(): Promise<Supplier[]>;
  getDeliveryDrivers(): Promise<DeliveryDriver[]>;
  getOnlineOrders(): Promise<OnlineOrder[]>;
  getPriceTiers(): Promise<PriceTier[]>;

  saveSupplier(supplier: Supplier): Promise<void>;
  saveCustomer(customer: Customer): Promise<void>;
  deleteCustomer(id: string): Promise<void>;
  saveExpense(expense: Expense): Promise<void>;
  deleteExpense(id: string): Promise<void>;
  saveActivityLog(entry: ActivityLog): Promise<void>;
  saveBankAccount(account: BankAccount): Promise<void>;
  deleteBankAccount(id: string): Promise<void>;
  saveUser(user: User): Promise<void>;
  deleteUser(id: string): Promise<void>;
  updateUser(id: string, patch: Partial<User>): Promise<void>;
  updateUserPinHash(id: string, pin: string): Promise<void>;
}
