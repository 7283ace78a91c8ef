// The shop of the whole day and the figures its day must come to: its PIN, products, supplier,
// the web order waiting at the merchant service, the owner's sheet of products, and what the
// sales, the drawer, the member's points and the kitchen tickets add up to.
import { simpleProduct } from '../mainroad/fixtures/mainroad';
import type { StandinOrder } from '../standin/merchantService';
import { LOYALTY } from './daySettings';

export const PIN = '2580';
export const SHOP = { name: 'Toko Sehari', taxRate: 0 };
// Three coffees or more cost 18,000 each.
export const KOPI = { name: 'Kopi Susu', price: 20_000, stock: 50, tier: { minQty: 3, price: 18_000 } };
export const TIER_SALE = 3 * 18_000;
export const ROTI = simpleProduct({ id: 'P-day-roti', name: 'Roti Bakar', price: 10_000, stock: 30 });
ROTI.product.onlineVisible = true;
export const SUPPLIER = { name: 'CV Susu Segar', phone: '0812-7777-1234', address: 'Jl. Peternakan 9, Bogor' };
export const SUBSCRIBER = '4242';
export const WEB_NOTE = 'Tanpa gula';
// An order from the shop's web catalogue, waiting at the merchant service when the day starts.
export const WEB_ORDER: StandinOrder = {
  order_ref: 'WEB-1001',
  status: 'pending',
  identifier_type: 'phone',
  identifier_value: '+62 812 3456 7890',
  customer_name: 'Sari Online',
  customer_address: 'Jl. Kenanga 5',
  customer_lat: -6.2,
  customer_lng: 106.8,
  delivery_mode: 'internal',
  delivery_fee: 8000,
  note: WEB_NOTE,
  created_at_ms: Date.now() - 60_000,
  items: [{ productId: ROTI.product.id, variantLabel: '', qty: 2, price: 1, name: ROTI.product.name }],
};
// A one-pixel PNG: the shop's QR image, without which the QR dialog cannot finish.
export const QR_PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==', 'base64');
// The rows of the owner's sheet: a plain product and one with two sizes.
export const CSV_PRODUCTS = [
  ['product_name', 'price', 'stock', 'variant_group', 'variant_value', 'variant_price'],
  ['Teh Manis', '6000', '40', '', '', ''],
  ['Kaos Polos', '50000', '6', 'Ukuran', 'M', '50000'],
  ['Kaos Polos', '50000', '4', 'Ukuran', 'L', '55000'],
];
export const STARTING_CASH = 100_000;
// The first sale: 20,000 less 10 % on the line, less the member's 2 % on the cart.
export const LINE_DISCOUNT = 2_000;
export const MEMBER_SALE = 17_640;
export const MEMBER_DISCOUNT = 360;
// The cash the drawer really takes: the first sale and the web order paid exactly and, of the
// split sale's 20,000 cash part, what stays after its 5,000 change.
// The web order: two breads and the delivery fee, paid in cash in the cart.
export const ONLINE_SALE = 2 * 10_000 + 8_000;
export const DRAWER_AT_CLOSE = STARTING_CASH + MEMBER_SALE + 20_000 - 5_000 + ONLINE_SALE;
// The member's points: one a 1,000 of her first sale's 17,640; her delivery (a bread, 10,000,
// less her 2 %, delivered for 5,000) redeems all 17 (1,700 off) and earns 8 on the 8,100 left.
export const FIRST_POINTS = 17;
export const DELIVERY_FEE = 5_000;
export const POINTS_DISCOUNT = FIRST_POINTS * LOYALTY.redeemValue;
export const DELIVERY_MEMBER_DISCOUNT = 200;
export const DELIVERY_NET = 10_000 - DELIVERY_MEMBER_DISCOUNT - POINTS_DISCOUNT;
export const DELIVERY_SALE = DELIVERY_NET + DELIVERY_FEE;
export const DELIVERY_POINTS = Math.floor(DELIVERY_NET / LOYALTY.spendingRequirement);
export const LABEL_BARCODE = '8991234567891';
// What the kitchen receives for each sale, in the order of the day.
export const KITCHEN_LINES = [['1x Kopi Susu'], ['1x Roti Bakar'], ['1x Kopi Susu'], ['1x Kopi Susu', '1x Roti Bakar'], ['2x Roti Bakar'], ['3x Kopi Susu'], ['1x Roti Bakar']];
// The tables whose records the backup must bring back.
export const KEPT_TABLES = ['transactions', 'customers', 'base_products', 'product_skus', 'expenses', 'cash_movements', 'shifts', 'drafts', 'users', 'categories', 'suppliers'];
