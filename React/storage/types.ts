// Stored record types of the local data store. Every record is a plain object;
// the SQLite path reads back every column of its table (null where unset), the
// IndexedDB path only the fields written, so optional fields are common.

/* ------------------------------------------------------------------ users */

/** What a staff user may see and do; admins are not limited by it. */
export interface UserPermissions {
  showInSidebarInventory: boolean;
  showInSidebarCustomers: boolean;
  showInSidebarSuppliers: boolean;
  showInSidebarReports: boolean;
  showInSidebarHistory: boolean;
  canAccessLogs: boolean;
  canAccessSettings: boolean;
  showRefundButton: boolean;
  showDeleteButton: boolean;
  showEditPriceButton: boolean;
  showStockAdjustmentButton: boolean;
  showExportButton: boolean;
  showCostPrice: boolean;
  showProfitMargin: boolean;
  showDiscountButton: boolean;
  allowBackdatedTransaction: boolean;
  /** Older records: read in place of `showInSidebarReports` when that is missing. */
  canAccessReports?: boolean;
  /** Older records: read in place of `showInSidebarHistory` when that is missing. */
  canAccessHistory?: boolean;
}

export type UserRole = 'admin' | 'staff';

export interface User {
  id: string;
  name: string;
  /** hashPin of the user's PIN: 64 lower-case hexadecimal characters. */
  pinHash?: string;
  /** Only in records of older versions; never written by this system. */
  pin?: string;
  role: UserRole | string;
  jobTitle?: string | null;
  isCloudUser?: boolean;
  permissions?: UserPermissions | string | null;
  createdAt?: number;
  updatedAt?: number;
}

/* ------------------------------------------------------ sales and money */

export type DiscountType = 'nominal' | 'percentage';
export type AdjustmentType = 'manual_adjustment' | 'platform_adjustment';
export type OrderType = 'dine_in' | 'take_away' | 'delivery';
export type SaleSource = 'local' | 'online';

/** One line of a cart, a transaction or an open bill. */
export interface CartLine {
  skuId: string;
  productId: string;
  productName: string;
  variantLabel: string;
  price: number;
  cost: number;
  stock: number;
  image_url_1: string;
  quantity: number;
  note: string;
  activePrice: number;
  discount: number;
  discountType: DiscountType;
  /** false keeps the line off the kitchen ticket; missing means true. */
  sendToKitchen?: boolean;
  isAdjustment?: boolean;
  /** Older records carry this name instead of `isAdjustment`. */
  is_adjustment?: boolean;
  adjustmentType?: AdjustmentType;
  adjustmentLabel?: string;
}

/** One part of a split payment. */
export interface SplitPayment {
  methodId: string;
  amount: number;
  /** Present only when the method requires a reference. */
  reference?: string;
}

export type TransactionStatus = 'completed' | 'voided';

export interface Transaction {
  id: string;
  orderNumber: string;
  timestamp: number;
  createdAt?: number;
  items: CartLine[];
  total: number;
  tax: number;
  serviceCharge: number;
  discount: number;
  pointsDiscount: number;
  adjustmentTotal?: number;
  paymentMethod: string;
  payments?: SplitPayment[];
  paymentReference?: string | null;
  customerId?: string | null;
  customerName?: string | null;
  customerPhone?: string | null;
  customerEmail?: string | null;
  tenderedAmount: number;
  change: number;
  processedBy: string;
  pointsEarned: number;
  pointsRedeemed: number;
  source?: SaleSource | string;
  status: TransactionStatus | string;
  /** true, or 1 when read from SQLite. */
  isVoided: boolean | number;
  voidReason: string;
  voidedBy: string;
  voidedAt: number | null;
  note: string;
  onlineOrderRef?: string | null;
  onlineDeliveryMode?: string | null;
  deliveryFee: number;
  onlineCustomerAddress?: string | null;
  onlineLocationLabel?: string | null;
  onlineCustomerNote?: string | null;
  onlineCustomerLat?: number | null;
  onlineCustomerLng?: number | null;
  onlineIdentifierType?: string | null;
  onlineIdentifierValue?: string | null;
  deliveryDispatchMethod?: string | null;
  deliveryDriverName?: string | null;
  deliveryDriverPhone?: string | null;
  deliveryDispatchBy?: string | null;
  deliveryDispatchedAt?: number | null;
  orderType?: OrderType | string;
  orderSourceId?: string;
  orderSourceName?: string;
  tableNumber?: string;
  queueNumber?: number;
}

/** An open bill (a parked cart). */
export interface Draft {
  id: string;
  timestamp: number;
  items: CartLine[];
  customerId?: string | null;
  name: string;
  manualDiscount: number;
  manualDiscountType: DiscountType;
  source: SaleSource | string;
  onlineOrderRef?: string | null;
  adjustmentTotal?: number | null;
  orderType?: OrderType | string | null;
  orderSourceId?: string | null;
  tableNumber?: string | null;
  queueNumber?: number | null;
  onlineDeliveryMode?: string | null;
  deliveryFee?: number | null;
  onlineCustomerAddress?: string | null;
  onlineCustomerLat?: number | null;
  onlineCustomerLng?: number | null;
  onlineLocationLabel?: string | null;
  onlineCustomerNote?: string | null;
  onlineIdentifierType?: string | null;
  onlineIdentifierValue?: string | null;
}

export interface Expense {
  id: string;
  timestamp: number;
  amount: number;
  note: string;
  /** One of the expense categories; absent for an expense recorded through the quick entry. */
  category?: string;
  processedBy: string;
}

export interface BankAccount {
  id: string;
  name: string;
  /** Account number as text. */
  acc: string;
  /** Colour class of the tile, such as "bg-indigo-600". */
  color: string;
}

export interface ActivityLog {
  id: string;
  timestamp: number;
  userId: string;
  userName: string;
  action: string;
  /** Free text; a structured value is stored as its JSON text. */
  details?: string | null;
}

/* ---------------------------------------------------- catalogue and stock */

export interface Category {
  id: string;
  name: string;
}

/** An option of a variant group: a text, or an object whose `value` is the text. */
export type VariantOption = string | { value: string; [key: string]: unknown };

export interface VariantGroup {
  id: string;
  name: string;
  options: VariantOption[];
}

export interface BaseProduct {
  id: string;
  name: string;
  category: string;
  description?: string | null;
  image_url_1?: string | null;
  image_url_2?: string | null;
  image_url_3?: string | null;
  image_url_4?: string | null;
  image_url_5?: string | null;
  isActive: boolean;
  isFeature: boolean;
  onlineVisible: boolean;
  isUnlimited: boolean;
  /** Reads 0 or 1 from SQLite. */
  hasVariants: boolean | number;
  variantGroups: VariantGroup[];
  createdAt?: number;
  updatedAt?: number;
}

export interface ProductSku {
  id: string;
  productId: string;
  variantKey: string;
  variantLabel: string;
  barcode?: string | null;
  price: number;
  cost: number;
  supplierId: string;
  stock: number;
  isUnlimited: boolean;
  isActive: boolean;
  createdAt?: number;
  updatedAt?: number;
}

export interface PriceTier {
  id: string;
  skuId: string;
  minQty: number;
  price: number;
}

export interface Supplier {
  id: string;
  name: string;
  phone?: string | null;
  address?: string | null;
  notes?: string | null;
  createdAt?: number;
  updatedAt?: number;
}

/** The older flat product record, carried by backups and the migration. */
export interface LegacyProduct {
  id: string;
  name: string;
  price?: number | null;
  category?: string | null;
  image_url_1?: string | null;
  barcode?: string | null;
  stock?: number | null;
  createdAt?: number | null;
  updatedAt?: number | null;
}

export type StockOpnameStatus = 'in_progress' | 'completed' | 'adjusted';

export interface StockOpnameItem {
  skuId: string;
  productId: string;
  productName: string;
  variantLabel: string;
  barcode: string;
  isActive: boolean;
  systemStock: number;
  /** Counted units; null until counted. */
  actualStock: number | null;
}

export interface StockOpnameSession {
  id: string;
  status: StockOpnameStatus | string;
  items: StockOpnameItem[];
  createdAt: number;
  completedAt?: number | null;
  adjustedAt?: number | null;
  createdBy: string;
  notes?: string | null;
}

export interface InventoryMovement {
  id: string;
  skuId: string;
  productId: string;
  productName: string;
  variantLabel: string;
  qtyChange: number;
  type: 'stock_opname' | string;
  reference: string;
  note?: string | null;
  createdAt: number;
  createdBy: string;
}

/* ----------------------------------------------------------- shop settings */

export type PaymentMethodType = 'cash' | 'non_cash';

export interface PaymentMethod {
  id: string;
  name: string;
  type: PaymentMethodType;
  /** An icon key such as "cash", "card", "qr", or an emoji of at most 10 characters. */
  icon: string;
  isActive: boolean;
  isDefault: boolean;
  showQrCode: boolean;
  allowChange: boolean;
  requiresReference: boolean;
  sortOrder: number;
}

export interface OrderSource {
  id: string;
  name: string;
  /** An icon name of the icon set, or any short text such as an emoji. */
  icon: string;
  /** Hex colour. */
  color: string;
  isActive: boolean;
  isDefault: boolean;
  sortOrder: number;
}

export interface LoyaltySettings {
  /** Amount per earning step. */
  spendingRequirement: number;
  /** Points per step. */
  pointsEarned: number;
  /** Money value of one point. */
  redeemValue: number;
}

export type PrinterInterface = 'bluetooth' | 'network' | 'usb';
export type PaperWidth = '58mm' | '80mm';

/** The receipt printer. */
export interface PrinterConfig {
  enabled: boolean;
  interface: PrinterInterface;
  paperWidth: PaperWidth;
  /** Bluetooth address, IP address, or a Windows printer's name. */
  address: string;
  /** The chosen Windows printer's name. */
  desktopPrinterName?: string;
  autoPrint: boolean;
}

/** Kitchen tickets. */
export interface KitchenPrintConfig {
  enabled: boolean;
  autoPrint: boolean;
  ticketTitle: string;
  useSeparatePrinter: boolean;
  printerInterface: PrinterInterface;
  printerAddress: string;
  paperWidth: PaperWidth;
}

export interface DiningArea {
  id: string;
  name: string;
  isActive: boolean;
  /** 2 to 6. */
  gridColumns: number;
}

export interface DiningTable {
  id: string;
  /** What a cart stores as `tableNumber`. */
  name: string;
  capacity: number;
  isActive: boolean;
  areaId: string;
  col: number;
  row: number;
  colSpan: number;
  rowSpan: number;
}

export interface DiningConfig {
  defaultOrderType: 'take_away' | 'dine_in';
  autoQueueNumber: boolean;
  areas: DiningArea[];
  tables: DiningTable[];
}

/** A work shift of attendance. */
export interface AttendanceShift {
  id: string;
  name: string;
  /** "HH:MM". */
  startTime: string;
  /** "HH:MM". */
  endTime: string;
}

export type ServiceChargeType = 'percentage' | 'nominal';
export type ThemeMode = 'light' | 'dark' | 'system';

/** The one settings record; every field is optional in storage and readers supply defaults. */
export interface ShopSettings {
  deviceId?: string;
  deviceName?: string;
  restored_from_device_id?: string;
  name?: string;
  shopName?: string;
  address?: string;
  logo?: string;
  qrCodeImage?: string;
  locale?: 'id' | 'en' | string;
  currency?: string;
  currencySymbol?: string;
  taxRate?: number;
  serviceChargeRate?: number;
  serviceChargeType?: ServiceChargeType;
  memberDiscountRate?: number;
  loyaltyEnabled?: boolean;
  loyaltySettings?: LoyaltySettings;
  lowStockAlertThreshold?: number;
  paymentMethods?: PaymentMethod[];
  orderSources?: OrderSource[];
  printerName?: string;
  printLogo?: boolean;
  receiptFooterNote?: string;
  printerConfig?: PrinterConfig;
  kitchenPrintConfig?: KitchenPrintConfig;
  shiftEnabled?: boolean;
  supplierEnabled?: boolean;
  stockOpnameEnabled?: boolean;
  onlineOrdersEnabled?: boolean;
  deliveryEnabled?: boolean;
  morvelDeliveryEnabled?: boolean;
  diningEnabled?: boolean;
  attendanceEnabled?: boolean;
  diningConfig?: DiningConfig;
  shifts?: AttendanceShift[];
  storeOpenTime?: string;
  storeCloseTime?: string;
  themeColor?: string;
  themeMode?: ThemeMode;
  uiRounded?: boolean;
  productViewMode?: 'grid' | 'list';
  queueCounter?: number;
  queueCounterDate?: string;
  currentUserId?: string | null;
  hasCompletedFirstRun?: boolean;
  isDemoMode?: boolean;
  /** The time of the local backup of the shop's own data saved before a demo began over it. */
  demoReturnBackupAt?: number;
  cloudEmail?: string | null;
  subscriberId?: string;
  isCloudActive?: boolean;
  catalogEnabled?: boolean;
  catalogSlug?: string | null;
  lastCatalogStockSyncAt?: number;
  lastOnlineSync?: number;
  autoBackupEnabled?: boolean;
  autoBackupTime?: string;
  lastBackupAt?: string;
  localAutoBackupEnabled?: boolean;
  localAutoBackupTimes?: string[];
  localAutoBackupLastRunByTime?: Record<string, number | string>;
}

/* ------------------------------------------------ customers and operations */

export interface Customer {
  id: string;
  name: string;
  phone?: string | null;
  email?: string | null;
  address?: string | null;
  latitude?: number | null;
  longitude?: number | null;
  isMember: boolean;
  points: number;
  createdAt?: number;
}

/** A courier (IndexedDB only). */
export interface DeliveryDriver {
  id: string;
  name: string;
  whatsapp: string;
  isActive: boolean;
  notes?: string;
  createdAt: number;
  updatedAt: number;
}

export type ShiftStatus = 'open' | 'closed';

/** A cashier shift. */
export interface Shift {
  id: string;
  cashierId: string;
  cashierName: string;
  status: ShiftStatus | string;
  openedAt: number;
  closedAt?: number | null;
  startingCash: number;
  cashPayments?: number | null;
  cashRefunds?: number | null;
  paidIn?: number | null;
  paidOut?: number | null;
  expectedCash?: number | null;
  actualCash?: number | null;
  difference?: number | null;
  grossSales?: number | null;
  totalRefunds?: number | null;
  totalDiscounts?: number | null;
  netSales?: number | null;
  transactionCount?: number | null;
  cashTransactionCount?: number | null;
}

export interface CashMovement {
  id: string;
  /** The shift, or empty for capital cash outside a shift. */
  shiftId: string;
  type: 'paid_in' | 'paid_out';
  amount: number;
  note: string;
  timestamp: number;
  processedBy: string;
}

/** One line of an online order as the merchant service sends it. */
/**
 * An item of an online order as the service sends it: every field may be missing or of another
 * type, so each is read through the remote field readers (`readOrderItems`).
 */
export interface OnlineOrderItem {
  productId?: unknown;
  variantLabel?: unknown;
  qty?: unknown;
  price?: unknown;
  name?: unknown;
  productName?: unknown;
  [key: string]: unknown;
}

export type OnlineOrderStatus = 'pending' | 'opened' | 'processed' | 'cancelled';

/**
 * An order of the online catalogue, stored as the service sends it (key `order_ref`, always
 * text). The service's fields may be missing or of another type than documented, so they are
 * `unknown` here and read with the type each use needs (core/remote/remoteFields).
 */
export interface OnlineOrder {
  order_ref: string;
  id?: unknown;
  identifier_type?: unknown;
  identifier_value?: unknown;
  customer_name?: unknown;
  items?: unknown;
  note?: unknown;
  status?: unknown;
  customer_id?: unknown;
  customer_address?: unknown;
  customer_lat?: unknown;
  customer_lng?: unknown;
  delivery_mode?: unknown;
  deliveryFee?: unknown;
  delivery_fee?: unknown;
  created_at_ms?: unknown;
  created_at?: unknown;
  updated_at?: unknown;
  localStatusOverride?: 'opened' | 'processed' | 'cancelled' | null;
  localStatusUpdatedAt?: string | null;
  /** Fields the service adds beyond these are kept as sent. */
  [key: string]: unknown;
}

/** A staff clock-in session (IndexedDB only). */
export interface AttendanceRecord {
  id: string;
  userId: string;
  userName: string;
  shiftId?: string;
  shiftName?: string;
  clockInTime: number;
  clockOutTime?: number;
  isLate: boolean;
  lateMinutes: number;
  isOvertime: boolean;
  overtimeMinutes: number;
  /** Local day key (YYYY-MM-DD) of the clock-in. */
  dateStr: string;
}

/* -------------------------------------------------- images and local backup */

export type MediaStatus = 'missing' | 'downloading' | 'available';

export interface MediaRecord {
  id: string;
  /** The image; absent while missing. */
  blob?: Blob;
  status: MediaStatus;
  updatedAt: number;
}

export interface MediaQueueJob {
  /** The media id: one job per picture. */
  id: string;
  type: 'upload' | 'download';
  status: 'pending' | 'processing' | 'failed';
  retryCount: number;
  updatedAt: number;
}

/** The backup document: a whole shop, store name -> records, in payload order. */
export interface FullSnapshot {
  /** "MORVEL POS". */
  app: string;
  /** "full-snapshot". */
  type: string;
  dbVersion: number;
  exportedAt: number;
  payload: Record<string, unknown[]>;
}

/** The snapshot held by the local backup record, with `media_store` (image blobs). */
export type LocalBackupSnapshot = FullSnapshot;

export interface LocalBackupRecord {
  id: 'latest_backup';
  data: LocalBackupSnapshot;
  timestamp: number;
  size: number;
  version: number;
}
