// A small table of completed sales for the receipt and kitchen-ticket golden texts. Totals are
// what the sale engine stores for these lines, so a receipt that adds up prints them exactly.
import type { CartLine, PaymentMethod, Transaction } from '../../storage/types';
import { cartLine, transaction } from '../../test/stateFixtures';
import type { ReceiptOptions } from '../textReceipt';

/** 15 December 2026, 14:05:09 UTC; the tests run with TZ=UTC. */
export const SALE_TIME = Date.UTC(2026, 11, 15, 14, 5, 9);

const line = (skuId: string, name: string, price: number, quantity: number, overrides: Partial<CartLine> = {}): CartLine =>
  cartLine(skuId, { productName: name, price, activePrice: price, quantity, ...overrides });

export const SHOP_METHODS: PaymentMethod[] = [
  { id: 'cash', name: 'Tunai', type: 'cash', icon: 'cash', isActive: true, isDefault: true, showQrCode: false, allowChange: true, requiresReference: false, sortOrder: 0 },
  { id: 'qris', name: 'QRIS', type: 'non_cash', icon: 'qr', isActive: true, isDefault: false, showQrCode: true, allowChange: false, requiresReference: false, sortOrder: 1 },
  { id: 'bca', name: 'transfer bca', type: 'non_cash', icon: '🏦', isActive: true, isDefault: false, showQrCode: false, allowChange: false, requiresReference: true, sortOrder: 2 },
];

export interface SaleCase {
  name: string;
  sale: Transaction;
  options: ReceiptOptions;
}

export const SALE_CASES: SaleCase[] = [
  {
    // 58 mm, rupiah, Indonesian, cash with change, dining facts, a variant and a note.
    name: 'cafe-58mm-idr-id',
    sale: transaction('1', {
      orderNumber: 'ORD-1765807509000',
      timestamp: SALE_TIME,
      orderType: 'dine_in',
      queueNumber: 7,
      tableNumber: 'A3',
      items: [
        line('kopi', 'Kopi Susu', 15_000, 2),
        line('roti', 'Roti Bakar', 12_500, 1, { variantLabel: 'Coklat', note: 'tanpa gula' }),
      ],
      tax: 4_250,
      total: 46_750,
      tenderedAmount: 50_000,
      change: 3_250,
      processedBy: 'Sari',
    }),
    options: { name: 'Kedai Morvel', address: 'Jl. Melati 12\nBandung', locale: 'id', currency: 'IDR', printerConfig: { paperWidth: '58mm' } },
  },
  {
    // 80 mm, dollars with cents, English, a percentage and a nominal line discount, card payment.
    name: 'diner-80mm-usd-en-discounts',
    sale: transaction('2', {
      orderNumber: 'ORD-1765807600000',
      timestamp: SALE_TIME,
      orderType: 'take_away',
      items: [
        line('latte', 'Latte', 5, 2, { discount: 20, discountType: 'percentage' }),
        line('bagel', 'Bagel', 3.25, 3, { discount: 0.25, discountType: 'nominal' }),
      ],
      discount: 1,
      serviceCharge: 0.5,
      total: 16.5,
      paymentMethod: 'card',
      tenderedAmount: 16.5,
      change: 0,
      processedBy: 'Alex',
    }),
    options: { name: 'Morvel Diner', locale: 'en', currency: 'USD', printerConfig: { paperWidth: '80mm' } },
  },
  {
    // Split payment over the shop's own methods, a member with points redeemed and earned, a
    // quantity-tier price below the list price and a 10 % discount floored per unit.
    name: 'split-58mm-idr-id-member',
    sale: transaction('3', {
      orderNumber: 'ORD-1765807700000',
      timestamp: SALE_TIME,
      customerName: 'Budi Santoso',
      items: [line('teh', 'Es Teh', 5_000, 4, { activePrice: 4_000 }), line('nasi', 'Nasi Goreng', 9_999, 3, { discount: 10, discountType: 'percentage' })],
      discount: 2_150,
      pointsRedeemed: 10,
      pointsDiscount: 1_000,
      total: 39_850,
      paymentMethod: 'split',
      payments: [
        { methodId: 'cash', amount: 20_000 },
        { methodId: 'qris', amount: 19_850 },
      ],
      tenderedAmount: 39_850,
      change: 0,
      pointsEarned: 3,
      processedBy: 'Sari',
    }),
    options: { name: 'Kedai Morvel', locale: 'id', currency: 'IDR', paymentMethods: SHOP_METHODS, printerConfig: { paperWidth: '58mm' } },
  },
  {
    // A product name longer than the line, a long footer note, a known catalogue slug, 80 mm.
    name: 'long-name-footer-80mm-idr-en',
    sale: transaction('4', {
      orderNumber: 'ORD-1765807800000',
      timestamp: SALE_TIME,
      items: [line('paket', 'Paket Keluarga Ayam Bakar Madu Spesial dengan Nasi Uduk dan Es Jeruk', 125_000, 1)],
      total: 125_000,
      paymentMethod: 'bca',
      tenderedAmount: 125_000,
      change: 0,
      processedBy: 'Dewi',
    }),
    options: {
      name: 'Warung Morvel',
      locale: 'en',
      currency: 'IDR',
      paymentMethods: SHOP_METHODS,
      printerConfig: { paperWidth: '80mm' },
      catalogSlug: 'warung-morvel',
      receiptFooterNote: 'Thank you for dining with us! Goods once sold cannot be returned.\r\n\r\nFollow us @warungmorvel',
    },
  },
  {
    // An online delivery order: reference, delivery mode, fee, address, note; a platform adjustment line.
    name: 'online-delivery-58mm-idr-id',
    sale: transaction('5', {
      orderNumber: 'ORD-1765807900000',
      timestamp: SALE_TIME,
      orderType: 'delivery',
      onlineOrderRef: 'WEB-1042',
      onlineDeliveryMode: 'internal_courier',
      customerName: 'Rina',
      onlineCustomerAddress: 'Jl. Kenanga 5, Bandung',
      onlineCustomerNote: 'Pagar hitam',
      deliveryFee: 8_000,
      items: [
        line('ayam', 'Ayam Geprek', 18_000, 2),
        line('adj', 'Promo Platform', -5_000, 1, { isAdjustment: true, adjustmentType: 'platform_adjustment' }),
      ],
      total: 39_000,
      paymentMethod: 'digital',
      tenderedAmount: 39_000,
      change: 0,
      processedBy: 'Sari',
    }),
    options: { name: 'Kedai Morvel', locale: 'id', currency: 'IDR', printerConfig: { paperWidth: '58mm' } },
  },
];
