// The two sample shops of the demo: the same records and ids in Indonesian rupiah and in
// English dollars. Every time is a fixed moment of one week in February 2026.
import type { BaseProduct, Category, Customer, Expense, ProductSku } from '../../storage/types';

export interface DemoDataset {
  categories: Category[];
  baseProducts: BaseProduct[];
  productSKUs: ProductSku[];
  customers: Customer[];
  transactions: Record<string, unknown>[];
  expenses: Expense[];
}

type Locale = 'id' | 'en';

/** Monday 2 February 2026, 10:00 in Jakarta (03:00 UTC): the first demo day. */
const FIRST_DAY = Date.UTC(2026, 1, 2, 3, 0);
const DAY_MS = 86_400_000;
const SALES_PER_DAY = [9, 3, 7, 9, 11, 3, 8];

const CATEGORIES: [string, string, string][] = [
  ['cat_bev', 'Minuman', 'Beverages'],
  ['cat_food', 'Makanan', 'Food'],
  ['cat_dessert', 'Pencuci Mulut', 'Desserts'],
  ['cat_beans', 'Biji Kopi', 'Coffee Beans'],
  ['cat_merch', 'Baju & Souvenir', 'Merchandise'],
  ['cat_addon', 'Tambahan', 'Add-ons'],
];

interface DemoSku {
  key: string;
  label: [string, string];
  idr: number;
  usd: number;
  stock: number;
}

interface DemoProduct {
  id: string;
  name: [string, string];
  category: string;
  skus: DemoSku[];
}

const sku = (key: string, id: string, en: string, idr: number, usd: number, stock: number): DemoSku => ({ key, label: [id, en], idr, usd, stock });
const single = (idr: number, usd: number, stock: number) => [sku('default', '', '', idr, usd, stock)];

const PRODUCTS: DemoProduct[] = [
  { id: 'prod_232168', name: ['Kopi Susu Gula Aren', 'Signature Latte'], category: 'cat_bev', skus: [sku('small', 'Kecil', 'Small', 25000, 2.5, 50), sku('medium', 'Sedang', 'Medium', 30000, 3, 40), sku('large', 'Besar', 'Large', 35000, 3.5, 30)] },
  { id: 'prod_807025', name: ['Kopi Hitam', 'Americano'], category: 'cat_bev', skus: [sku('hot', 'Panas', 'Hot', 20000, 2, 40), sku('iced', 'Dingin', 'Iced', 22000, 2, 35)] },
  { id: 'prod_325681', name: ['Kroisan Mentega', 'Butter Croissant'], category: 'cat_food', skus: single(18000, 2, 40) },
  { id: 'prod_784687', name: ['Sandwich Tuna', 'Tuna Sandwich'], category: 'cat_food', skus: single(28000, 3, 25) },
  { id: 'prod_668686', name: ['Tiramisu', 'Tiramisu'], category: 'cat_dessert', skus: single(30000, 3, 20) },
  { id: 'prod_544895', name: ['Biji Kopi Gayo', 'Arabica Gayo Beans'], category: 'cat_beans', skus: [sku('250g', '250g', '250g', 95000, 9.5, 20), sku('500g', '500g', '500g', 180000, 18, 15)] },
  { id: 'prod_782217', name: ['Hoodie Brenlowe', 'Brenlowe Hoodie'], category: 'cat_merch', skus: [sku('s', 'S', 'S', 250000, 25, 10), sku('m', 'M', 'M', 250000, 25, 15), sku('l', 'L', 'L', 250000, 25, 8)] },
  { id: 'prod_329647', name: ['Tambah Shot', 'Extra Shot'], category: 'cat_addon', skus: single(5000, 0.5, 100) },
];

const EXPENSES: [string, number, number][] = [
  ['Rent', 3_000_000, 300],
  ['Electricity', 700_000, 70],
  ['Internet', 300_000, 30],
  ['Raw Materials', 1_000_000, 100],
];

const CREATED = FIRST_DAY - 30 * DAY_MS;
const pick = (pair: [string, string], locale: Locale) => (locale === 'id' ? pair[0] : pair[1]);

function buildCatalogue(locale: Locale) {
  const baseProducts = PRODUCTS.map((product) => {
    const hasVariants = product.skus.length > 1;
    return {
      id: product.id,
      name: pick(product.name, locale),
      category: product.category,
      isActive: true,
      hasVariants,
      variantGroups: hasVariants ? [{ id: `${product.id}_type`, name: locale === 'id' ? 'Tipe' : 'Type', options: product.skus.map((entry) => pick(entry.label, locale)) }] : [],
      createdAt: CREATED,
      updatedAt: CREATED,
    } as BaseProduct;
  });
  const productSKUs = PRODUCTS.flatMap((product) =>
    product.skus.map(
      (entry) =>
        ({
          id: `${product.id}_${entry.key}`,
          productId: product.id,
          variantKey: entry.key,
          variantLabel: pick(entry.label, locale),
          price: locale === 'id' ? entry.idr : entry.usd,
          stock: entry.stock,
          isActive: true,
          createdAt: CREATED,
          updatedAt: CREATED,
        }) as ProductSku,
    ),
  );
  return { baseProducts, productSKUs };
}

function buildCustomers(): Customer[] {
  return Array.from({ length: 15 }, (_, i) => {
    const n = i + 1;
    return {
      id: `cust_${String(n).padStart(3, '0')}`,
      name: `Customer ${n}`,
      phone: `0812${String(5550000 + n * 1373).padStart(7, '0')}`,
      isMember: n <= 8,
      points: 0,
      createdAt: CREATED + n * 3_600_000,
    };
  });
}

const PAYMENTS = ['Cash', 'Card', 'QR Payment'] as const;
/** 17 cash, 14 card and 19 QR sales, spread over the week. */
function paymentFor(index: number): string {
  if (index < 42) return PAYMENTS[index % 3];
  return index % 2 === 0 && index < 48 ? 'Cash' : 'QR Payment';
}

const round2 = (value: number) => Math.round(value * 100) / 100;

function buildTransactions(locale: Locale) {
  const lines = PRODUCTS.flatMap((product) => product.skus.map((entry) => ({ product, entry })));
  const out: Record<string, unknown>[] = [];
  let index = 0;
  SALES_PER_DAY.forEach((count, day) => {
    for (let k = 0; k < count; k += 1) {
      const { product, entry } = lines[(index * 5) % lines.length];
      const quantity = (index % 3) + 1;
      const customerNumber = (index % 14) + 1;
      const member = customerNumber <= 8;
      const subtotalIdr = entry.idr * quantity;
      const discount = member ? subtotalIdr * 0.05 : 0;
      const digits = String(100_001 + index);
      const productName = product.id === 'prod_782217' ? 'Hoodie Brenlowe' : product.name[1];
      const items = [{ skuId: `${product.id}_${entry.key}`, productId: product.id, productName, variantLabel: entry.label[1], price: entry.idr, quantity, stock: entry.stock, total: subtotalIdr }];
      const subtotal = locale === 'id' ? subtotalIdr : Math.max(0.5, Math.round((subtotalIdr / 10_000) * 2) / 2);
      const tax = locale === 'id' ? subtotal * 0.11 : round2(subtotal * 0.11);
      out.push({
        id: `trx_${digits}`,
        orderNumber: `ORD-${digits}`,
        timestamp: FIRST_DAY + day * DAY_MS + k * 60_000,
        items: JSON.stringify(items),
        subtotal,
        tax,
        discount,
        total: locale === 'id' ? subtotal - discount : round2(subtotal + tax),
        paymentMethod: paymentFor(index),
        customerId: `cust_${String(customerNumber).padStart(3, '0')}`,
      });
      index += 1;
    }
  });
  return out;
}

function buildExpenses(locale: Locale): Expense[] {
  return EXPENSES.map(([note, idr, usd], i) => ({
    id: `exp_${String(i + 1).padStart(3, '0')}`,
    timestamp: FIRST_DAY + i * DAY_MS + 7_200_000,
    amount: locale === 'id' ? idr : usd,
    note,
    category: 'Operasional',
    processedBy: 'Demo Admin',
  }));
}

function buildDataset(locale: Locale): DemoDataset {
  return {
    categories: CATEGORIES.map(([id, nameId, nameEn]) => ({ id, name: locale === 'id' ? nameId : nameEn })),
    ...buildCatalogue(locale),
    customers: buildCustomers(),
    transactions: buildTransactions(locale),
    expenses: buildExpenses(locale),
  };
}

export const DEMO_DATASET_ID: DemoDataset = buildDataset('id');
export const DEMO_DATASET_EN: DemoDataset = buildDataset('en');
