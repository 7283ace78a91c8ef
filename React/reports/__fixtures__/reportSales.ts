// A small shop's sales whose every report figure was worked out by hand. "Now" is Wednesday
// 16 December 2026, 12:00 local time (the week began Monday 14 December).
//
// T1 today 10:00, dine-in, source Walk-in, cashier Ani, member Dewi (CU-1), cash:
//    Kopi Susu 2 × list 20.000 at tier 18.000, line cost 8.000      → 36.000, cost 16.000
//    Roti Bakar 1 × 15.000, 10 % off (floor 1.500), SKU cost 5.000  → 13.500, cost  5.000
//    total 49.500
// T2 yesterday 09:00, delivery, source GoFood, cashier Ani, guest "Sari", qris, courier "Budi Kurir",
//    mode "internal", ref W-1, delivery fee 10.000:
//    Teh Manis Dingin Segar 3 × 5.000 less 1.000 each, cost 2.000  → 12.000, cost  6.000
//    adjustment line +3.000 (adjustmentTotal 3.000)
//    total 12.000 + 3.000 + 10.000 = 25.000
// T3 1 December 08:00, take-away, no source, cashier Bayu, Dewi, cash, order discount 2.000:
//    Kopi Susu 1 × 20.000, line cost 8.000                          → 20.000, cost  8.000
//    total 18.000
// T4 today 11:00, voided ("Salah input"): Roti Bakar 1 × 15.000, total 15.000.
// E1 today 30.000 "Gas"; E2 10 November 50.000 "Sewa".
//
// Period "all", voided hidden (T1, T2, T3):
//   revenue 49.500 + 25.000 + 18.000 = 92.500; expenses 30.000 + 50.000 = 80.000
//   cost 16.000 + 5.000 + 6.000 + 8.000 = 35.000; gross 57.500; net 57.500 − 80.000 = −22.500
//   margin 57.500 / 92.500 = 62.16… % → "62.2%"; items 2 + 1 + 3 + 1 = 7; 3 sales
//   discounts: order 2.000; lines: Roti 15.000 × 10 / 100 = 1.500, Teh 1.000 × 3 = 3.000
//     → manual 6.500; qty (tier) (20.000 − 18.000) × 2 = 4.000; total discount 10.500; member 0
//   adjustments: 1 invoice, +3.000 positive, 0 negative, net +3.000
//   deliveries: 1 (T2), value = fees = 10.000, couriers: Budi Kurir → 1 active
//   products by qty: Kopi Susu 3 (56.000, cost 24.000, profit 32.000), Teh 3 (12.000, 6.000,
//     6.000), Roti Bakar 1 (13.500, 5.000, 8.500)
//   categories: Minuman 56.000 + 12.000 = 68.000 (2 products, 6 items), Makanan 13.500 (1, 1)
//   suppliers: Kopi Nusantara (Kopi) 3 items, 56.000, cost 24.000, profit 32.000;
//     self → the shop's name "Warung Uji" 4 items, 13.500 + 12.000 = 25.500, cost 11.000, profit 14.500
//   cashiers: Ani 74.500 (2) → 80.5 % of 92.500; Bayu 18.000 (1) → 19.5 %
//   customers: Dewi 67.500, 2 sales, 3 + 1 = 4 items → 73.0 %
//   sources: Walk-in 49.500 (1), GoFood 25.000 (1); order types: dine-in 1/49.500,
//     take-away 1/18.000, delivery 1/25.000; payments: cash 67.500, qris 25.000
// Period "today": T1 only → revenue 49.500, expenses 30.000. "week": T1 + T2 → 74.500.
// Voided shown, period "all": 92.500 + 15.000 = 107.500.
import { cartLine, transaction } from '../../test/stateFixtures';
import type { BaseProduct, Category, Customer, Expense, ProductSku, ShopSettings, Supplier, Transaction } from '../../storage/types';

export const NOW = new Date(2026, 11, 16, 12, 0).getTime();
const at = (day: number, hour: number, month = 11) => new Date(2026, month, day, hour, 0).getTime();

export const CATEGORIES: Category[] = [
  { id: 'C-MIN', name: 'Minuman' },
  { id: 'C-MAK', name: 'Makanan' },
] as Category[];

const product = (id: string, name: string, category: string): BaseProduct =>
  ({ id, name, category, isActive: true, isFeature: false, onlineVisible: false, isUnlimited: false, hasVariants: false, variantGroups: [], createdAt: 0, updatedAt: 0 }) as BaseProduct;

export const PRODUCTS: BaseProduct[] = [product('P-kopi', 'Kopi Susu', 'C-MIN'), product('P-roti', 'Roti Bakar', 'C-MAK'), product('P-teh', 'Teh Manis Dingin Segar', 'C-MIN')];

const sku = (productId: string, cost: number, supplierId: string): ProductSku =>
  ({ id: `${productId}_default`, productId, variantKey: 'default', variantLabel: '', barcode: null, price: 0, cost, supplierId, stock: 10, isUnlimited: false, isActive: true, createdAt: 0, updatedAt: 0 }) as ProductSku;

export const SKUS: ProductSku[] = [sku('P-kopi', 8_000, 'SUP-1'), sku('P-roti', 5_000, 'self'), sku('P-teh', 2_000, 'self')];

export const SUPPLIERS: Supplier[] = [{ id: 'SUP-1', name: 'Kopi Nusantara' } as Supplier, { id: 'self', name: 'Internal' } as Supplier];

export const CUSTOMERS: Customer[] = [{ id: 'CU-1', name: 'Dewi', phone: '0812', points: 0 } as Customer];

const kopi = (quantity: number, activePrice: number) => cartLine('P-kopi_default', { productId: 'P-kopi', productName: 'Kopi Susu', price: 20_000, activePrice, quantity, cost: 8_000 });
const roti = () => {
  const line = cartLine('P-roti_default', { productId: 'P-roti', productName: 'Roti Bakar', price: 15_000, activePrice: 15_000, quantity: 1, discount: 10, discountType: 'percentage' });
  delete (line as Partial<typeof line>).cost;
  return line;
};

export const T1: Transaction = transaction('T-1', {
  orderNumber: 'ORD-1',
  timestamp: at(16, 10),
  items: [kopi(2, 18_000), roti()],
  total: 49_500,
  tenderedAmount: 50_000,
  change: 500,
  orderType: 'dine_in',
  orderSourceId: 'walk_in',
  processedBy: 'Ani',
  customerId: 'CU-1',
  pointsEarned: 4,
  paymentMethod: 'cash',
  queueNumber: 7,
});

export const T2: Transaction = transaction('T-2', {
  orderNumber: 'ORD-2',
  timestamp: at(15, 9),
  items: [
    cartLine('P-teh_default', { productId: 'P-teh', productName: 'Teh Manis Dingin Segar', price: 5_000, activePrice: 5_000, quantity: 3, cost: 2_000, discount: 1_000 }),
    cartLine('ADJ-1', { productId: '', productName: 'Biaya bungkus', price: 3_000, activePrice: 3_000, quantity: 1, cost: 0, isAdjustment: true }),
  ],
  adjustmentTotal: 3_000,
  deliveryFee: 10_000,
  total: 25_000,
  orderType: 'delivery',
  orderSourceId: 'gofood',
  onlineDeliveryMode: 'internal',
  deliveryDriverName: 'Budi Kurir',
  onlineOrderRef: 'W-1',
  customerName: 'Sari',
  onlineCustomerAddress: 'Jl. Melati 5',
  processedBy: 'Ani',
  paymentMethod: 'qris',
});

export const T3: Transaction = transaction('T-3', {
  orderNumber: 'ORD-3',
  timestamp: at(1, 8),
  items: [kopi(1, 20_000)],
  discount: 2_000,
  total: 18_000,
  orderType: 'take_away',
  processedBy: 'Bayu',
  customerId: 'CU-1',
  paymentMethod: 'cash',
});

export const T4: Transaction = transaction('T-4', {
  orderNumber: 'ORD-4',
  timestamp: at(16, 11),
  items: [roti()],
  total: 15_000,
  isVoided: true,
  status: 'voided',
  voidReason: 'Salah input',
  processedBy: 'Ani',
  paymentMethod: 'cash',
});

/** Newest first, as the state holds them. */
export const SALES: Transaction[] = [T4, T1, T2, T3];

export const EXPENSES: Expense[] = [
  { id: 'E-1', timestamp: at(16, 8), amount: 30_000, note: 'Gas', category: 'Operasional', processedBy: 'Ani' },
  { id: 'E-2', timestamp: at(10, 8, 10), amount: 50_000, note: 'Sewa', category: 'Lainnya', processedBy: 'Ani' },
];

export const SETTINGS: Partial<ShopSettings> = { name: 'Warung Uji', currency: 'IDR', locale: 'id', loyaltyEnabled: true };

export const REPORT_WORLD = {
  settings: SETTINGS,
  transactions: SALES,
  expenses: EXPENSES,
  customers: CUSTOMERS,
  baseProducts: PRODUCTS,
  skus: SKUS,
  categories: CATEGORIES,
  suppliers: SUPPLIERS,
};
