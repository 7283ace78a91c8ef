// A generated year of a shop's sales (seeded, so every run sees the same), with the awkward
// records a shop collects: voided sales, adjustment lines and totals, both discount types, tier
// prices, lines without quantity or cost, deleted SKUs, unknown customers, inactive and
// name-only sources, odd order-type texts, every delivery mode, couriers and fees.
import type { CartLine, Expense, OrderSource, Transaction } from '../../storage/types';
import type { ReportCatalogue } from '../stats/reportAccumulator';

/** A small deterministic generator (mulberry32). */
function seeded(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const SOURCES: OrderSource[] = [
  { id: 'walk_in', name: 'Walk-in', icon: '🚶', color: '#111', isActive: true, sortOrder: 0 },
  { id: 'gofood', name: 'GoFood', icon: '🛵', color: '#0a0', isActive: true, sortOrder: 2 },
  { id: 'grab', name: 'GrabFood', icon: '🍱', color: '#0b0', isActive: false, sortOrder: 1 },
] as OrderSource[];

export interface YearOfSales {
  transactions: Transaction[];
  expenses: Expense[];
  catalogue: ReportCatalogue;
}

export function yearOfSales(salesPerDay: number, end: number, seed = 7): YearOfSales {
  const random = seeded(seed);
  const pick = <T,>(list: readonly T[]): T => list[Math.floor(random() * list.length)];
  const chance = (p: number) => random() < p;

  const categories = Array.from({ length: 8 }, (_, i) => ({ id: `C-${i}`, name: `Kategori ${i}` }));
  const baseProducts = Array.from({ length: 120 }, (_, i) => ({
    id: `P-${i}`, name: `Produk ${i % 100}`, category: i % 11 === 0 ? 'tanpa-id' : `C-${i % 8}`, isActive: true, isFeature: false,
    onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [],
  }));
  // SKUs of the last products were deleted: their lines find none.
  const skus = Array.from({ length: 140 }, (_, i) => ({
    id: `S-${i}`, productId: `P-${i % 120}`, variantKey: 'default', variantLabel: '', price: 10_000, cost: 3_000 + (i % 9) * 250,
    supplierId: i % 4 === 0 ? 'self' : i % 4 === 1 ? `SUP-${i % 3}` : i % 4 === 2 ? 'SUP-gone' : '', stock: 10, isUnlimited: false, isActive: true,
  }));
  const catalogue: ReportCatalogue = {
    skus,
    baseProducts,
    categories,
    suppliers: [{ id: 'SUP-0', name: 'Pemasok A' }, { id: 'SUP-1', name: 'Pemasok B' }, { id: 'self', name: 'Sendiri' }] as ReportCatalogue['suppliers'],
    customers: Array.from({ length: 60 }, (_, i) => ({ id: `CU-${i}`, name: `Pelanggan ${i}`, isMember: true, points: 0 })) as ReportCatalogue['customers'],
    shopSettings: { name: 'Toko Setahun', locale: 'id', orderSources: SOURCES },
  };

  const line = (): CartLine => {
    const index = Math.floor(random() * 160);
    const price = 5_000 + Math.floor(random() * 20) * 1_000 + (chance(0.1) ? 0.5 : 0);
    const item: Record<string, unknown> = {
      skuId: `S-${index}`, productId: index < 150 ? `P-${index % 120}` : '', productName: `Produk ${index % 100}`, variantLabel: '', price,
      stock: 0, image_url_1: '', note: '', activePrice: chance(0.2) ? price - 1_000 : price, discount: 0, discountType: 'nominal',
    };
    if (chance(0.4)) item.cost = chance(0.1) ? 0 : Math.round(price * 0.4);
    const quantity = 1 + Math.floor(random() * 4);
    if (chance(0.9)) item.quantity = quantity;
    else if (chance(0.5)) item.qty = quantity;
    else if (chance(0.5)) item.count = quantity;
    if (chance(0.15)) {
      item.discountType = chance(0.5) ? 'percentage' : 'nominal';
      item.discount = item.discountType === 'percentage' ? pick([5, 10, 33, 120]) : pick([500, 1_000, 99_999]);
    }
    if (chance(0.05)) {
      delete item.activePrice;
      if (chance(0.5)) {
        item.unitPrice = price;
        delete item.price;
      }
    }
    if (!item.productId && chance(0.5)) {
      item.name = item.productName;
      delete item.productName;
    }
    return item as unknown as CartLine;
  };
  const adjustment = (): CartLine =>
    ({ skuId: 'adj', productId: '', productName: 'Penyesuaian', isAdjustment: true, price: pick([-2_000, 0, 1_500]), activePrice: undefined, quantity: pick([1, 0, 2]) }) as unknown as CartLine;

  const transactions: Transaction[] = [];
  const days = 366;
  for (let day = 0; day < days; day += 1) {
    for (let n = 0; n < salesPerDay; n += 1) {
      const id = `T-${day}-${n}`;
      const items = Array.from({ length: 1 + Math.floor(random() * 5) }, line);
      if (chance(0.08)) items.push(adjustment());
      const sale: Record<string, unknown> = {
        id, orderNumber: chance(0.95) ? `ORD-${day}-${n}` : '', timestamp: end - day * 86_400_000 - Math.floor(random() * 86_000_000),
        items, total: 10_000 + Math.floor(random() * 200) * 500 + (chance(0.05) ? 0.25 : 0), tax: 0, serviceCharge: 0,
        discount: chance(0.1) ? pick([1_000, 2_500, -500]) : 0, pointsDiscount: chance(0.05) ? 2_000 : 0, paymentMethod: pick(['cash', 'card', 'qris', 'split', 'Tunai lama']),
        tenderedAmount: 0, change: 0, processedBy: chance(0.97) ? pick(['Sari', 'Budi', 'Rina', 'Ayu', 'Dedi', 'Eko', 'Fitri', 'Gita', 'Hadi', 'Indra', 'Joko', 'Kiki']) : '',
        pointsEarned: chance(0.3) ? Math.floor(random() * 10) : 0, pointsRedeemed: chance(0.05) ? 20 : 0, status: chance(0.02) ? 'voided' : 'completed',
        isVoided: chance(0.02), voidReason: '', voidedBy: '', voidedAt: null, note: '', deliveryFee: chance(0.2) ? pick([5_000, 8_000, 12_500]) : 0,
        orderType: pick(['dine_in', 'take_away', 'delivery', ' Dine_In ', 'DELIVERY', 'retail', undefined]),
        orderSourceId: pick(['walk_in', 'gofood', 'grab', 'unknown', undefined]), orderSourceName: pick(['', 'Grab Food!', 'Shopee Food', undefined]),
        customerId: chance(0.5) ? `CU-${Math.floor(random() * 80)}` : null, onlineDeliveryMode: pick(['', 'pickup', 'ambil sendiri', 'both', 'morvel_go', 'Morvel internal', 'kurir toko', 'courier', 'lainnya', undefined]),
        deliveryDriverName: chance(0.15) ? pick(['Joko', 'Wati', '']) : null,
      };
      if (chance(0.1)) sale.adjustmentTotal = pick([-1_000, 0, 2_000]);
      transactions.push(sale as unknown as Transaction);
    }
  }
  transactions.sort((a, b) => b.timestamp - a.timestamp);
  const expenses: Expense[] = Array.from({ length: 400 }, (_, i) => ({ id: `E-${i}`, timestamp: end - i * 21_600_000, amount: 10_000 + (i % 7) * 1_250.5, note: 'Belanja', processedBy: 'Sari' }));
  return { transactions, expenses, catalogue };
}
