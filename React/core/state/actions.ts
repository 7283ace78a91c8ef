// Every action the reducer knows, with its payload.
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
import type { CloudBackupEntry, OnlineOrderContext, ViewName } from './stateTypes';

type Act<T extends string, P = undefined> = P extends undefined ? { type: T; payload?: undefined } : { type: T; payload: P };

export type NavigationSessionAction =
  | Act<'SET_VIEW', ViewName>
  | Act<'LOGIN', User>
  | Act<'LOGOUT'>
  | Act<'SET_INITIALIZED', boolean>;

export type RecordsAction =
  | Act<'SET_BASE_PRODUCTS', BaseProduct[]>
  | Act<'SET_SKUS', ProductSku[]>
  | Act<'SET_CATEGORIES', Category[]>
  | Act<'SET_CUSTOMERS', Customer[]>
  | Act<'SET_TRANSACTIONS', Transaction[]>
  | Act<'SET_DRAFTS', Draft[]>
  | Act<'SET_EXPENSES', Expense[]>
  | Act<'SET_BANK_ACCOUNTS', BankAccount[]>
  | Act<'SET_USERS', User[]>
  | Act<'SET_ACTIVITY_LOGS', ActivityLog[]>
  | Act<'SET_ONLINE_ORDERS', OnlineOrder[]>
  | Act<'SET_SUPPLIERS', Supplier[]>
  | Act<'SET_DELIVERY_DRIVERS', DeliveryDriver[]>
  | Act<'ADD_BASE_PRODUCT', BaseProduct>
  | Act<'ADD_BASE_PRODUCTS', BaseProduct[]>
  | Act<'UPDATE_BASE_PRODUCTS', BaseProduct[]>
  | Act<'ADD_CATEGORY', Category>
  | Act<'ADD_CUSTOMER', Customer>
  | Act<'ADD_SUPPLIER', Supplier>
  | Act<'ADD_DELIVERY_DRIVER', DeliveryDriver>
  | Act<'ADD_USER', User>
  | Act<'ADD_SKUS', ProductSku[]>
  | Act<'ADD_TRANSACTION', Transaction>
  | Act<'ADD_EXPENSE', Expense>
  | Act<'ADD_DRAFT', Draft>
  | Act<'UPDATE_BASE_PRODUCT', BaseProduct>
  | Act<'UPDATE_CATEGORY', Category>
  | Act<'UPDATE_CUSTOMER', Customer>
  | Act<'UPDATE_EXPENSE', Expense>
  | Act<'UPDATE_SUPPLIER', Supplier>
  | Act<'UPDATE_DELIVERY_DRIVER', DeliveryDriver>
  | Act<'UPDATE_SKUS', ProductSku[]>
  | Act<'DELETE_CATEGORY', string>
  | Act<'DELETE_CUSTOMER', string>
  | Act<'DELETE_DRAFT', string>
  | Act<'DELETE_EXPENSE', string>
  | Act<'DELETE_SUPPLIER', string>
  | Act<'DELETE_DELIVERY_DRIVER', string>
  | Act<'DELETE_USER', string>
  | Act<'DELETE_BASE_PRODUCT', string>
  | Act<'DELETE_SKU', string>
  | Act<'SET_PRICE_TIERS', PriceTier[]>
  | Act<'ADD_ACTIVITY_LOG', ActivityLog>
  | Act<'ADD_ACTIVITY_LOGS', ActivityLog[]>
  | Act<'ADD_ONLINE_ORDERS', OnlineOrder[]>
  | Act<'UPSERT_ONLINE_ORDER', OnlineOrder>
  | Act<'UPDATE_USER_PIN', { id: string; pin: string }>
  | Act<'UPDATE_USER', { id: string; updates: Partial<User> }>
  | Act<'VOID_TRANSACTION', { transactionId: string; reason: string; voidedBy?: string | null }>
  | Act<'UPDATE_TRANSACTION', { transactionId: string; note: string }>
  | Act<'PATCH_TRANSACTION', { transactionId: string; patch: Partial<Transaction> }>;

export type SettingsAction =
  | Act<'SET_SHOP_SETTINGS', ShopSettings>
  | Act<'UPDATE_SHOP_SETTINGS', Partial<ShopSettings>>
  | Act<'COMPLETE_FIRST_RUN', { locale: string; currency: string }>
  | Act<'SET_DEVICE_ID', string>;

export type SaleAction =
  | Act<'SET_CART_SOURCE', { source: SaleSource; ref: string | null }>
  | Act<'SET_ONLINE_ORDER_CONTEXT', OnlineOrderContext | null>
  | Act<'SET_ORDER_TYPE', OrderType | null>
  | Act<'SET_ORDER_SOURCE', string>
  | Act<'SET_TABLE_NUMBER', string | null>
  | Act<'SET_QUEUE_NUMBER', number | null>
  | Act<'SET_ACTIVE_DRAFT_ID', string | null>
  | Act<'SET_SELECTED_CUSTOMER', Customer | null>
  | Act<'SET_ACTIVE_CATEGORY', string>
  | Act<'SET_SEARCH_QUERY', string>
  | Act<'SET_PAYMENT_METHOD', string>
  | Act<'SET_TENDERED_AMOUNT', string>
  | Act<'SET_SPLIT_PAYMENTS', SplitPayment[]>
  | Act<'SET_MANUAL_DISCOUNT', { discount: number; type: DiscountType }>
  | Act<'SET_POINTS_TO_REDEEM', number>
  | Act<'SET_IS_PROCESSING', boolean>
  | Act<'SET_LAST_TRANSACTION', Transaction | null>
  | Act<'SET_SELECTED_TRANSACTION', Transaction | null>
  | Act<'SET_SHOW_DRAFT_MODAL', boolean>
  | Act<'SET_SHOW_EXPENSE_MODAL', boolean>
  | Act<'SET_SHOW_PAYMENT_MODAL', boolean>
  | Act<'SET_SHOW_SUCCESS', boolean>;

/**
 * Cart-line actions. SET_CART and CLEAR_CART are handled by the cart slice now (boot restores
 * the snapshot and logout clears the sale); the others are declared here for the sale engine,
 * whose cart slice cases they are.
 */
export type CartAction =
  | Act<'SET_CART', CartLine[]>
  | Act<'CLEAR_CART'>
  /** `units` (a whole number, 1 when absent) adds that many units at once, priced as adding them one by one. */
  | Act<'ADD_TO_CART', { sku: ProductSku; product: BaseProduct; units?: number }>
  | Act<'ADD_ADJUSTMENT', { label: string; amount: number; adjustmentType?: string }>
  | Act<'UPDATE_CART_ITEM', { skuId: string; updates: Partial<CartLine> }>
  | Act<'REMOVE_FROM_CART', string>
  | Act<'APPLY_ITEM_DISCOUNT', { skuId: string; discount: number; discountType: DiscountType }>
  | Act<'REMOVE_ITEM_DISCOUNT', string>
  | Act<'SET_TRANSACTION_DATE', number | undefined>;

export type CloudAction =
  | Act<'CLOUD_CONNECT', { email: string; subscriberId?: string | null }>
  | Act<'CLOUD_DISCONNECT'>
  | Act<'CLOUD_SYNC_START'>
  | Act<'CLOUD_SYNC_SUCCESS'>
  | Act<'CLOUD_SYNC_FAILED'>
  | Act<'BACKUP_LOADING', boolean>
  | Act<'SET_BACKUPS', CloudBackupEntry[]>
  | Act<'SET_LAST_BACKUP_AT', number | null>;

export type POSAction = NavigationSessionAction | RecordsAction | SettingsAction | SaleAction | CartAction | CloudAction;

export type POSActionType = POSAction['type'];
