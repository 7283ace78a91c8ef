// The application state: one record, changed only through the reducer.
import type {
  ActivityLog,
  BankAccount,
  BaseProduct,
  CartLine,
  Category,
  Customer,
  DeliveryDriver,
  DiscountType,
  Draft,
  Expense,
  OnlineOrder,
  OrderType,
  PriceTier,
  ProductSku,
  SaleSource,
  ShopSettings,
  SplitPayment,
  Supplier,
  Transaction,
  User,
} from '../../storage/types';

/** The screens, chosen by name. */
export type ViewName =
  | 'sales'
  | 'inventory'
  | 'customers'
  | 'suppliers'
  | 'reports'
  | 'history'
  | 'expenses'
  | 'logs'
  | 'shift'
  | 'stockOpname'
  | 'delivery'
  | 'attendance'
  | 'settings'
  | 'onlineOrders'
  | 'invoice';

/** Delivery data of a cart (an online order opened into it, or a local delivery). */
export interface OnlineOrderContext {
  deliveryMode?: string | null;
  deliveryFee?: number | string | null;
  customerAddress?: string | null;
  customerLat?: number | null;
  customerLng?: number | null;
  locationLabel?: string | null;
  customerNote?: string | null;
  identifierType?: string | null;
  identifierValue?: string | null;
}

/** One cloud backup of the account, as the backup list gives it. */
export interface CloudBackupEntry {
  /** The entry's device id. */
  id: string;
  /** Epoch milliseconds parsed from `updated_at`. */
  created_at: number;
  device_id: string;
  name?: string | null;
  has_backup: boolean;
  updated_at?: string | null;
  size?: number | null;
}

export type CloudStatus = 'local_only' | 'connected' | 'syncing' | 'failed';

export interface CloudState {
  connected: boolean;
  email: string | null;
  subscriberId: string | null;
  status: CloudStatus;
  /** Epoch milliseconds. */
  lastSyncAt: number | null;
}

export interface POSState {
  // navigation
  activeView: ViewName;
  // records
  baseProducts: BaseProduct[];
  skus: ProductSku[];
  categories: Category[];
  customers: Customer[];
  /** Newest first. */
  transactions: Transaction[];
  /** Open bills, newest first. */
  drafts: Draft[];
  /** Newest first. */
  expenses: Expense[];
  bankAccounts: BankAccount[];
  users: User[];
  /** Newest first, at most 500. */
  activityLogs: ActivityLog[];
  suppliers: Supplier[];
  deliveryDrivers: DeliveryDriver[];
  priceTiers: PriceTier[];
  /** `created_at_ms` descending. */
  onlineOrders: OnlineOrder[];
  // settings
  shopSettings: ShopSettings;
  // the sale in progress
  cart: CartLine[];
  pointsToRedeem: number;
  selectedCustomer: Customer | null;
  manualDiscount: number;
  manualDiscountType: DiscountType;
  activeCategoryId: string;
  searchQuery: string;
  /** A payment method id, or "split". */
  paymentMethod: string;
  /** The numeric pad's digit text. */
  tenderedAmount: string;
  splitPayments: SplitPayment[];
  isProcessing: boolean;
  /** Epoch ms of a back-dated sale; undefined means the moment of completion. */
  transactionDate: number | undefined;
  cartSource: SaleSource;
  onlineOrderRef: string | null;
  onlineOrderContext: OnlineOrderContext | null;
  orderType: OrderType | null;
  orderSourceId: string;
  tableNumber: string | null;
  queueNumber: number | null;
  activeDraftId: string | null;
  // dialogs
  showDraftModal: boolean;
  showExpenseModal: boolean;
  showPaymentModal: boolean;
  showSuccess: boolean;
  // focus
  selectedTransaction: Transaction | null;
  lastTransaction: Transaction | null;
  // session
  currentUser: User | null;
  isAuthenticated: boolean;
  // boot
  isInitialized: boolean;
  // cloud
  cloud: CloudState;
  cloudBackups: CloudBackupEntry[];
  backupLoading: boolean;
  /** Epoch milliseconds of the last successful cloud upload. */
  lastBackupAt: number | null;
}
