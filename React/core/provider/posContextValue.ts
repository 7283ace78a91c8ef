// What `usePOS` offers every screen.
import type { Dispatch } from 'react';
import type {
  BankAccount,
  BaseProduct,
  Category,
  Customer,
  DiscountType,
  Expense,
  OrderType,
  ProductSku,
  ShopSettings,
  SplitPayment,
  Supplier,
  Transaction,
  User,
} from '../../storage/types';
import type { BackupEntries } from '../backup/backupActions';
import type { CloudAccountEntries } from '../cloud/cloudAccountActions';
import type { CloudBackupEntries } from '../cloud/cloudBackupActions';
import type { SaleEngineEntries } from '../sale/saleEngine';
import type { CatalogueActions } from '../records/catalogueActions';
import type { CustomerInput } from '../records/customerActions';
import type { ExpenseInput } from '../records/expenseActions';
import type { CatalogueBulkActions } from '../records/catalogueBulkActions';
import type { SupplierActions } from '../records/supplierActions';
import type { TransactionActions } from '../records/transactionActions';
import type { ActingUser } from '../session/activityLog';
import type { UpdateSettingsOptions } from '../session/settingsUpdater';
import type { POSAction } from '../state/actions';
import type { POSState, ViewName } from '../state/stateTypes';

/** The core's entries: the state, its lists, the session, settings, bank accounts and users. */
export interface CoreContextEntries {
  state: POSState;
  dispatch: Dispatch<POSAction>;
  customers: Customer[];
  transactions: Transaction[];
  expenses: Expense[];
  baseProducts: BaseProduct[];
  skus: ProductSku[];
  categories: Category[];
  suppliers: Supplier[];
  /** The settings' locale, else "id". */
  locale: string;
  /** An amount in the shop's currency, symbol and locale. */
  formatCurrency: (amount: number) => string;

  setView: (view: ViewName) => void;
  setSelectedTransaction: (transaction: Transaction | null) => void;
  selectTransaction: (transaction: Transaction) => void;
  setShowDraftModal: (show: boolean) => void;
  setShowExpenseModal: (show: boolean) => void;
  setShowPaymentModal: (show: boolean) => void;
  setShowSuccess: (show: boolean) => void;
  setSelectedCustomer: (customer: Customer | null) => void;
  setSearchQuery: (query: string) => void;
  setActiveCategory: (categoryId: string) => void;
  setOrderType: (orderType: OrderType | null) => void;
  setOrderSource: (sourceId: string) => void;
  setTableNumber: (table: string | null) => void;
  setPaymentMethod: (methodId: string) => void;
  setTenderedAmount: (digits: string) => void;
  setSplitPayments: (parts: SplitPayment[]) => void;
  setManualDiscount: (discount: number, type: DiscountType) => void;

  login: (pin: string) => Promise<boolean>;
  logout: () => Promise<void>;
  logActivity: (action: string, details: unknown, actor?: ActingUser | null) => Promise<void>;
  updateSettings: (patch: Partial<ShopSettings>, options?: UpdateSettingsOptions) => Promise<void>;
  addBankAccount: (fields: Omit<BankAccount, 'id'>) => Promise<BankAccount>;
  updateBankAccount: (id: string, patch: Partial<Omit<BankAccount, 'id'>>) => Promise<void>;
  deleteBankAccount: (id: string) => Promise<void>;
  addUser: (user: User) => Promise<void>;
  deleteUser: (id: string) => Promise<void>;
  updateUserPin: (id: string, newPin: string) => Promise<void>;
  updateUser: (id: string, updates: Partial<User>) => Promise<void>;
  refreshAppState: () => Promise<void>;
}

/** The customer records: store, state and activity entry in one step each. */
export interface CustomerEntries {
  /** Stores a new customer (fresh "CU" id, no points, created now) and returns the stored record. */
  addCustomer: (data: CustomerInput) => Promise<Customer>;
  updateCustomer: (customer: Customer) => Promise<void>;
  deleteCustomer: (id: string) => Promise<void>;
}

/** The expense records; an amount that is not a number above zero is refused before any write. */
export interface ExpenseEntries {
  saveExpense: (input: ExpenseInput) => Promise<Expense>;
  updateExpense: (expense: Expense) => Promise<void>;
  deleteExpense: (id: string) => Promise<void>;
}

/**
 * The context value. The other subsystems add their entries here as they arrive, each as its
 * own interface joined to this type and its own hook composed into the provider's value:
 * - sale engine (`SaleEngineEntries`, joined): the totals, the cart actions, open bills,
 *   `processPayment` and `finalizeOrder`;
 * - product browser: `filteredProducts`;
 * - catalogue, customers, suppliers, expenses, couriers and stored-sale changes: their record
 *   actions;
 * - backups and the cloud account: `exportBackup` … `refreshCloudBackups`, `connectCloud`,
 *   `setDeviceId`.
 */
/** The catalogue records: products with their SKUs and tiers, and categories. */
export type CatalogueEntries = CatalogueActions;

/** The supplier records; deleting is refused while SKUs name the supplier, and for "self". */
export type SupplierEntries = SupplierActions & CatalogueBulkActions;

/**
 * Changes to a stored sale: `voidTransaction` (once, giving back its stock and points),
 * `updateTransaction` (the internal note) and `patchTransaction` (fields such as a dispatch).
 */
export type TransactionEntries = TransactionActions;

export type POSContextValue = CoreContextEntries &
  TransactionEntries &
  CustomerEntries &
  ExpenseEntries &
  CatalogueEntries &
  SupplierEntries &
  SaleEngineEntries &
  BackupEntries &
  CloudAccountEntries &
  CloudBackupEntries;
