// Every record written through its store operation and read back must come out in the same
// form from the shell's SQLite database and from the page's IndexedDB; on SQLite it must
// really be in its table (not silently in the IndexedDB fallback).
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { STAFF_PERMISSIONS } from '../defaults';
import { BACKENDS, freshRecords, quietStorageLogs, sqliteRows, type Backend, type RecordModules } from '../../test/recordModules';
import type {
  ActivityLog, BankAccount, BaseProduct, CashMovement, Category, Customer, DeliveryDriver, Expense,
  InventoryMovement, LegacyProduct, OnlineOrder, PriceTier, ProductSku, Shift, StockOpnameSession,
  Supplier, User, AttendanceRecord,
} from '../types';

const NOW = 1_734_000_000_000;

interface RoundTripCase {
  name: string;
  /** The SQLite table that must hold the record; none for IndexedDB-only stores. */
  table?: string;
  write(r: RecordModules): Promise<void>;
  read(r: RecordModules): Promise<unknown>;
  expected: unknown;
}

const user: User = {
  id: 'U-1700000000000-abc',
  name: 'Ani',
  pinHash: 'a'.repeat(64),
  role: 'staff',
  jobTitle: 'Barista',
  isCloudUser: true,
  permissions: { ...STAFF_PERMISSIONS, showDiscountButton: true },
  createdAt: NOW - 1000,
  updatedAt: NOW,
};

const line = {
  skuId: 'P-1_default', productId: 'P-1', productName: 'Kopi Susu', variantLabel: '', price: 18000, cost: 7000,
  stock: 12, image_url_1: 'media_P-1', quantity: 2, note: 'less sugar', activePrice: 17000, discount: 10,
  discountType: 'percentage' as const, sendToKitchen: false,
};
const adjustment = {
  skuId: 'ADJ-1-x', productId: 'adjustment', productName: 'Ongkir', variantLabel: '', price: -2000, cost: 0, stock: 0,
  image_url_1: '', quantity: 1, note: '', activePrice: -2000, discount: 0, discountType: 'nominal' as const,
  isAdjustment: true, adjustmentType: 'platform_adjustment' as const, adjustmentLabel: 'Platform fee',
};

const splitSale = {
  id: 'T-1', orderNumber: 'ORD-1734000000000', timestamp: NOW, createdAt: NOW + 5, items: [line, adjustment],
  total: 32000, tax: 1000, serviceCharge: 500, discount: 1500, pointsDiscount: 200, adjustmentTotal: -2000,
  paymentMethod: 'split', payments: [{ methodId: 'cash', amount: 20000 }, { methodId: 'card', amount: 12000, reference: 'REF9' }],
  customerId: 'CU-1', customerName: 'Budi', customerPhone: '0812', customerEmail: 'b@x.id', tenderedAmount: 32000,
  change: 0, processedBy: 'Ani', pointsEarned: 3, pointsRedeemed: 2, source: 'online', status: 'completed',
  isVoided: true, voidReason: 'wrong order', voidedBy: 'Admin', voidedAt: NOW + 60_000, note: 'called back',
  onlineOrderRef: 'ORD-77', onlineDeliveryMode: 'courier', deliveryFee: 9000, onlineCustomerAddress: 'Jl. Mawar 1',
  onlineLocationLabel: 'Rumah', onlineCustomerNote: 'gate', onlineCustomerLat: -6.2, onlineCustomerLng: 106.8,
  onlineIdentifierType: 'phone', onlineIdentifierValue: '0812', deliveryDispatchMethod: 'manual',
  deliveryDriverName: 'Joko', deliveryDriverPhone: '0813', deliveryDispatchBy: 'Ani', deliveryDispatchedAt: NOW + 10,
  orderType: 'delivery', orderSourceId: 'gofood', orderSourceName: 'GoFood', tableNumber: '7', queueNumber: 12,
  // Not stored: the cart's own context and anything else the caller carried.
  onlineOrderContext: { delivery_fee: 1 }, cartNote: 'x',
};

const cashSale = {
  id: 'T-2', orderNumber: 'ORD-2', timestamp: NOW - 10, items: [line], total: 34000, tax: 0, discount: 0,
  paymentMethod: 'cash', tenderedAmount: 50000, change: 16000, processedBy: 'Ani', orderSourceId: '',
  tableNumber: '', onlineOrderContext: { delivery_fee: 5000 },
};

const legacy: LegacyProduct = {
  id: 'old-1', name: 'Teh', price: 5000, category: 'drinks', image_url_1: 'https://img/x.png', barcode: '899', stock: 4,
  createdAt: NOW - 5, updatedAt: NOW,
};

const product = {
  id: 'P-1', name: 'Kopi Susu', category: 'C-1', description: 'Es kopi', image_1: ' media_P-1 ', image_url_2: 'media_P-1_2',
  hasVariants: true, variantGroups: [{ id: 'g1', name: 'Size', options: ['S', { value: 'L' }] }], createdAt: NOW, updatedAt: NOW,
} as unknown as BaseProduct;

const sku = {
  id: 'P-1_s', productId: 'P-1', variantKey: 's', variantLabel: 'S', barcode: '899100', price: 18000, supplierId: '',
  stock: 3, isActive: false, createdAt: NOW, updatedAt: NOW,
} as unknown as ProductSku;

const session: StockOpnameSession = {
  id: 'id-1', status: 'completed', createdAt: NOW, completedAt: NOW + 1, createdBy: 'Ani',
  items: [
    { skuId: 'P-1_s', productId: 'P-1', productName: 'Kopi', variantLabel: 'S', barcode: '899', isActive: true, systemStock: 3, actualStock: 2 },
    { skuId: 'P-2_default', productId: 'P-2', productName: 'Teh', variantLabel: '', barcode: '', isActive: false, systemStock: 1, actualStock: null },
  ],
};

const movement: InventoryMovement = {
  id: 'id-2', skuId: 'P-1_s', productId: 'P-1', productName: 'Kopi', variantLabel: 'S', qtyChange: -1, type: 'stock_opname',
  reference: 'id-1', createdAt: NOW, createdBy: 'Ani',
};

const customer = {
  id: 'CU-1', name: 'Budi', phone: '0812', email: 'b@x.id', address: 'Jl. Mawar', latitude: -6.2, longitude: 106.8,
  isMember: true, createdAt: NOW, loyaltyTier: 'gold',
} as unknown as Customer;

const shift: Shift = {
  id: 'SH-1', cashierId: 'U-1', cashierName: 'Ani', status: 'closed', openedAt: NOW - 3_600_000, closedAt: NOW,
  startingCash: 100000, cashPayments: 250000, cashRefunds: 0, paidIn: 5000, paidOut: 2500, expectedCash: 352500,
  actualCash: 352000, difference: -500, grossSales: 300000, totalRefunds: 0, totalDiscounts: 1000, netSales: 299000,
  transactionCount: 14, cashTransactionCount: 9,
};

const cashMovement: CashMovement = {
  id: 'CM-1', shiftId: 'SH-1', type: 'paid_out', amount: 2500, note: 'ice', timestamp: NOW, processedBy: 'Ani',
};

const order = {
  order_ref: 1001, id: 55, identifier_type: 'phone', identifier_value: '0812', customer_name: 'Budi',
  items: [{ productId: 'P-1', variantLabel: 'S', qty: 2, price: 18000, name: 'Kopi' }], note: 'Lokasi: Rumah',
  status: 'pending', customer_address: 'Jl. Mawar', customer_lat: -6.2, customer_lng: 106.8, delivery_mode: 'courier',
  delivery_fee: 9000, created_at_ms: NOW, created_at: '2024-12-12 10:00:00', localStatusOverride: 'opened',
  localStatusUpdatedAt: '2024-12-12T03:00:00.000Z',
} as unknown as OnlineOrder;

const driver: DeliveryDriver = { id: 'DRV-1', name: 'Joko', whatsapp: '0813', isActive: true, notes: 'motor', createdAt: NOW, updatedAt: NOW };

const attendance: AttendanceRecord = {
  id: `attendance-U-1-${NOW}`, userId: 'U-1', userName: 'Ani', shiftId: 'shift-1', shiftName: 'Pagi', clockInTime: NOW,
  clockOutTime: NOW + 8 * 3_600_000, isLate: true, lateMinutes: 5, isOvertime: false, overtimeMinutes: 0, dateStr: '2024-12-12',
};

const CASES: RoundTripCase[] = [
  {
    name: 'user',
    table: 'users',
    write: (r) => r.users.saveUser(user),
    read: (r) => r.users.getUsers(),
    expected: [user],
  },
  {
    name: 'split, voided transaction',
    table: 'transactions',
    write: (r) => r.transactions.saveTransaction(splitSale),
    read: (r) => r.transactions.getTransactions(),
    expected: [
      (() => {
        const { onlineOrderContext: _context, cartNote: _note, ...rest } = splitSale;
        return { ...rest, status: 'voided', isVoided: true };
      })(),
    ],
  },
  {
    name: 'cash transaction with defaults',
    table: 'transactions',
    write: (r) => r.transactions.saveTransaction(cashSale),
    read: (r) => r.transactions.getTransactions(),
    expected: [
      {
        id: 'T-2', orderNumber: 'ORD-2', timestamp: NOW - 10, createdAt: NOW, items: [line], total: 34000, tax: 0,
        discount: 0, paymentMethod: 'cash', tenderedAmount: 50000, change: 16000, processedBy: 'Ani',
        serviceCharge: 0, pointsEarned: 0, pointsRedeemed: 0, pointsDiscount: 0, adjustmentTotal: 0, source: 'local',
        status: 'completed', isVoided: false, voidReason: '', voidedBy: '', note: '', voidedAt: null, deliveryFee: 5000,
      },
    ],
  },
  {
    name: 'open bill',
    table: 'drafts',
    write: (r) =>
      r.drafts.saveDraft({
        id: 'D-1', timestamp: NOW, name: 'Meja 3', customerId: 'CU-1', items: [line, adjustment], manualDiscount: 5,
        manualDiscountType: 'percentage', orderType: 'dine_in', tableNumber: '3', queueNumber: 4, deliveryFee: 0,
      }),
    read: (r) => r.drafts.getDrafts(),
    expected: [
      {
        id: 'D-1', timestamp: NOW, name: 'Meja 3', customerId: 'CU-1', manualDiscount: 5, manualDiscountType: 'percentage',
        source: 'local', orderType: 'dine_in', tableNumber: '3', queueNumber: 4, deliveryFee: 0,
        items: [
          { ...line, isAdjustment: false, adjustmentType: 'manual_adjustment', adjustmentLabel: '' },
          { ...adjustment, sendToKitchen: true },
        ],
      },
    ],
  },
  {
    name: 'expense',
    table: 'expenses',
    write: (r) =>
      r.money.saveExpense({ id: 'E-1', timestamp: NOW, amount: 25000, note: 'Es batu', category: 'supplies', processedBy: 'Ani', shiftId: 'SH-1' } as Expense),
    read: (r) => r.money.getExpenses(),
    expected: [{ id: 'E-1', timestamp: NOW, amount: 25000, note: 'Es batu', category: 'supplies', processedBy: 'Ani' }],
  },
  {
    name: 'bank account',
    table: 'bank_accounts',
    write: (r) => r.money.saveBankAccount({ id: 'B-1', name: 'BRI', acc: '0012345', color: 'bg-blue-600' } satisfies BankAccount),
    read: (r) => r.money.getBankAccounts(),
    expected: [{ id: 'B-1', name: 'BRI', acc: '0012345', color: 'bg-blue-600' }],
  },
  {
    name: 'activity entry with structured details',
    table: 'activity_logs',
    write: (r) =>
      r.money.saveActivityLog({ id: 'L-1', timestamp: NOW, userId: 'U-1', userName: 'Ani', action: 'Transaction Completed', details: { total: 5 } }),
    read: (r) => r.money.getActivityLogs(),
    expected: [{ id: 'L-1', timestamp: NOW, userId: 'U-1', userName: 'Ani', action: 'Transaction Completed', details: '{"total":5}' }] satisfies ActivityLog[],
  },
  {
    name: 'category',
    table: 'categories',
    write: (r) => r.catalogue.saveCategory({ id: 'C-1', name: 'Kopi', color: 'red' } as Category),
    read: (r) => r.catalogue.getCategories(),
    expected: [{ id: 'C-1', name: 'Kopi' }],
  },
  {
    name: 'product with an older image key and default flags',
    table: 'base_products',
    write: (r) => r.catalogue.saveBaseProduct(product),
    read: (r) => r.catalogue.getBaseProducts(),
    expected: [
      {
        id: 'P-1', name: 'Kopi Susu', category: 'C-1', description: 'Es kopi', image_url_1: 'media_P-1', image_url_2: 'media_P-1_2',
        hasVariants: true, variantGroups: [{ id: 'g1', name: 'Size', options: ['S', { value: 'L' }] }], createdAt: NOW,
        updatedAt: NOW, isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false,
      },
    ],
  },
  {
    name: 'SKU with empty supplier and no cost',
    table: 'product_skus',
    write: (r) => r.skus.saveProductSKUsBatch([sku]),
    read: (r) => r.skus.getProductSKUs(),
    expected: [{ ...sku, supplierId: 'self', cost: 0, isUnlimited: false, isActive: false }],
  },
  {
    name: 'price tiers',
    table: 'price_tiers',
    write: (r) =>
      r.skus.savePriceTiersForSKU('P-1_s', [
        { id: 'tr-1', skuId: 'other', minQty: 2, price: 17000 },
        { id: 'tr-2', skuId: '', minQty: 10, price: 16000 },
      ] satisfies PriceTier[]),
    read: async (r) => (await r.skus.getPriceTiers()).sort((a, b) => a.minQty - b.minQty),
    expected: [
      { id: 'tr-1', skuId: 'P-1_s', minQty: 2, price: 17000 },
      { id: 'tr-2', skuId: 'P-1_s', minQty: 10, price: 16000 },
    ],
  },
  {
    name: 'supplier',
    table: 'suppliers',
    write: (r) => r.catalogue.saveSupplier({ id: 'SUP-1', name: 'CV Kopi', phone: '021', address: 'Bandung', notes: 'net 30', createdAt: NOW, updatedAt: NOW } satisfies Supplier),
    read: (r) => r.catalogue.getSuppliers(),
    expected: [{ id: 'SUP-1', name: 'CV Kopi', phone: '021', address: 'Bandung', notes: 'net 30', createdAt: NOW, updatedAt: NOW }],
  },
  {
    name: 'older flat product',
    table: 'products_legacy',
    write: (r) => r.generic.put('products', legacy),
    read: (r) => r.generic.getAll('products'),
    expected: [legacy],
  },
  {
    name: 'stock-take session',
    table: 'stock_opname_sessions',
    write: (r) => r.stockTake.saveStockOpnameSession(session),
    read: (r) => r.stockTake.getStockOpnameSessions(),
    expected: [session],
  },
  {
    name: 'stock-take session by id',
    table: 'stock_opname_sessions',
    write: (r) => r.stockTake.saveStockOpnameSession(session),
    read: (r) => r.stockTake.getStockOpnameSessionById('id-1'),
    expected: session,
  },
  {
    name: 'inventory movement',
    table: 'inventory_movements',
    write: (r) => r.stockTake.saveInventoryMovement(movement),
    read: (r) => r.stockTake.getInventoryMovements(),
    expected: [movement],
  },
  {
    name: 'customer with extra fields and no points',
    table: 'customers',
    write: (r) => r.customers.saveCustomer(customer),
    read: (r) => r.customers.getCustomers(),
    expected: [
      { id: 'CU-1', name: 'Budi', phone: '0812', email: 'b@x.id', address: 'Jl. Mawar', latitude: -6.2, longitude: 106.8, isMember: true, points: 0, createdAt: NOW },
    ],
  },
  {
    name: 'closed shift',
    table: 'shifts',
    write: (r) => r.operations.saveShift(shift),
    read: (r) => r.operations.getShifts(),
    expected: [shift],
  },
  {
    name: 'cash movement',
    table: 'cash_movements',
    write: (r) => r.operations.saveCashMovement(cashMovement),
    read: (r) => r.operations.getCashMovementsForShift('SH-1'),
    expected: [cashMovement],
  },
  {
    name: 'online order with a numeric reference',
    table: 'online_orders',
    write: (r) => r.operations.saveOnlineOrder(order),
    read: (r) => r.operations.getOnlineOrders(),
    expected: [{ ...order, order_ref: '1001' }],
  },
  {
    name: 'online orders in one batch',
    table: 'online_orders',
    write: (r) => r.operations.saveOnlineOrdersBatch([order, { ...order, order_ref: 'A-2', created_at_ms: NOW + 1 }]),
    read: async (r) => (await r.operations.getOnlineOrders()).map((o) => o.order_ref),
    expected: ['A-2', '1001'],
  },
  {
    name: 'courier (IndexedDB only)',
    write: (r) => r.operations.saveDeliveryDriver(driver),
    read: (r) => r.operations.getDeliveryDrivers(),
    expected: [driver],
  },
  {
    name: 'attendance record (IndexedDB only)',
    write: (r) => r.operations.saveAttendanceRecord(attendance),
    read: (r) => r.operations.getAttendanceRecords(),
    expected: [attendance],
  },
];

describe.each(BACKENDS)('records through %s', (backend: Backend) => {
  let records: RecordModules;

  beforeEach(async () => {
    quietStorageLogs();
    vi.spyOn(Date, 'now').mockReturnValue(NOW);
    records = await freshRecords(backend);
  });

  afterEach(() => records.fake?.uninstall());

  it.each(CASES)('$name reads back in the application form', async ({ write, read, expected, table }) => {
    await write(records);
    expect(await read(records)).toEqual(expected);
    if (backend === 'sqlite' && table) {
      expect(sqliteRows(records, table).length, `rows in ${table}`).toBeGreaterThan(0);
    }
  });
});
