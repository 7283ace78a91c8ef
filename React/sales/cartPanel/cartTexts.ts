// The cart panel's texts.
import { translate } from '../../i18n/translate';

const TEXTS = {
  saleDate: { id: 'Tanggal Transaksi', en: 'Sale Date' },
  scanToCart: { id: 'Scan Barcode Belanja', en: 'Scan Barcode to Cart' },
  openBills: { id: 'Daftar Open Bill', en: 'Open Bills' },
  clearCart: { id: 'Kosongkan Keranjang', en: 'Clear Cart' },
  activeOrder: { id: 'Pesanan Aktif', en: 'Active Order' },
  takeAway: { id: 'Take Away', en: 'Take Away' },
  dineIn: { id: 'Dine-in', en: 'Dine-in' },
  delivery: { id: 'Delivery', en: 'Delivery' },
  member: { id: 'Member', en: 'Member' },
  select: { id: 'Pilih', en: 'Select' },
  new: { id: 'Baru', en: 'New' },
  orderSource: { id: 'Sumber Order', en: 'Order Source' },
  table: { id: 'Table', en: 'Table' },
  queue: { id: 'Antrian', en: 'Queue' },
  deliveryAddress: { id: 'Alamat Pengantaran', en: 'Delivery Address' },
  deliveryFee: { id: 'Ongkir', en: 'Delivery Fee' },
  deliveryNote: { id: 'Catatan Pengantaran', en: 'Delivery Note' },
  deliveryAddressRequired: { id: 'Alamat pengantaran wajib diisi', en: 'Delivery address is required' },
  selectProduct: { id: 'Pilih produk untuk memulai', en: 'Select a product to start' },
  adjustment: { id: 'Adjustment', en: 'Adjustment' },
  addAdjustment: { id: '+ Adjustment', en: '+ Adjustment' },
  tierActive: { id: 'Harga Qty', en: 'Qty Price' },
  belowCost: { id: 'Di Bawah Modal', en: 'Below Cost' },
  addNote: { id: 'Tambah Catatan', en: 'Add Note' },
  typeNote: { id: 'catatan: ', en: 'note: ' },
  discount: { id: 'Diskon', en: 'Discount' },
  applyDiscount: { id: 'Terapkan Diskon', en: 'Apply Discount' },
  removeDiscount: { id: 'Hapus Diskon', en: 'Remove Discount' },
  itemDiscount: { id: 'Diskon Item', en: 'Item Discount' },
  price: { id: 'Harga', en: 'Price' },
  nominal: { id: 'Nominal', en: 'Nominal' },
  percentage: { id: 'Persentase', en: 'Percentage' },
  discountValue: { id: 'Nilai Diskon', en: 'Discount Value' },
  finalPrice: { id: 'Harga Akhir', en: 'Final Price' },
  details: { id: 'Rincian', en: 'Details' },
  manualDiscount: { id: 'Diskon Manual', en: 'Manual Discount' },
  remove: { id: 'Hapus', en: 'Remove' },
  subtotal: { id: 'Subtotal', en: 'Subtotal' },
  tax: { id: 'Pajak', en: 'Tax' },
  serviceCharge: { id: 'Biaya Layanan', en: 'Service Charge' },
  memberDiscount: { id: 'Diskon Member', en: 'Member Discount' },
  pointRedeemed: { id: 'Poin Ditukar', en: 'Points Redeemed' },
  earnPoints: { id: 'Dapatkan Poin', en: 'Earn Points' },
  pointsEarned: { id: 'poin', en: 'points' },
  total: { id: 'Total Bayar', en: 'Total' },
  more: { id: 'More', en: 'More' },
  using: { id: 'Menggunakan', en: 'Using' },
  usePoints: { id: 'Gunakan Poin', en: 'Use Points' },
  notEnoughPoints: { id: 'Poin tidak cukup atau rincian belum siap', en: 'Not enough points or details not ready' },
  saveDraft: { id: 'Simpan Draft', en: 'Save Draft' },
  review: { id: 'Order Rekap', en: 'Order Review' },
  payNow: { id: 'Bayar Sekarang', en: 'Pay Now' },
  adjustmentLabel: { id: 'Keterangan', en: 'Label' },
  adjustmentAmount: { id: 'Nominal', en: 'Amount' },
  adjustmentLabelPlaceholder: { id: 'Contoh: Selisih GoFood', en: 'Example: Uber Eats Adjustment' },
  adjustmentAmountPlaceholder: { id: 'Contoh: 1200 atau -1200', en: 'Example: 1200 or -1200' },
  adjustmentHint: {
    id: 'Bisa plus atau minus. Hanya untuk penyesuaian total.',
    en: 'Can be positive or negative. Used only to adjust the transaction total.',
  },
  submitAdjustment: { id: 'Masukkan Adjustment', en: 'Add Adjustment' },
  adjustmentLabelRequired: { id: 'Label adjustment wajib diisi', en: 'Adjustment label is required' },
  adjustmentAmountRequired: { id: 'Nominal adjustment harus diisi', en: 'Adjustment amount is required' },
  cancel: { id: 'Batal', en: 'Cancel' },
  reviewSmall: { id: 'ORDER REKAP', en: 'ORDER REVIEW' },
  reviewTitle: { id: 'Ringkasan Pesanan', en: 'Purchase Summary' },
  amount: { id: 'Nominal', en: 'Amount' },
  closeContinue: { id: 'Tutup & Lanjutkan', en: 'Close & Continue' },
  paymentsSmall: { id: 'Pembayaran', en: 'Payments' },
  morePayments: { id: 'Metode Lainnya', en: 'More Payments' },
} as const;

export type CartTextKey = keyof typeof TEXTS;

/**
 * Words the panel shows by their dictionary entry (section, key): they follow the dictionary,
 * with the panel's own text only while the dictionary has none.
 */
const FROM_DICTIONARY: Partial<Record<CartTextKey, readonly [string, string]>> = {
  subtotal: ['cart', 'subtotal'],
  tax: ['cart', 'tax'],
  serviceCharge: ['cart', 'serviceCharge'],
  memberDiscount: ['cart', 'memberDiscount'],
  manualDiscount: ['cart', 'manualDiscount'],
  discountValue: ['cart', 'discountValue'],
  finalPrice: ['cart', 'finalPrice'],
  adjustmentLabel: ['cart', 'adjustmentLabel'],
  adjustmentAmount: ['cart', 'adjustmentAmount'],
  pointRedeemed: ['loyalty', 'pointRedeemed'],
  pointsEarned: ['loyalty', 'pointsEarned'],
  typeNote: ['note', 'typeNote'],
  deliveryAddress: ['dining', 'deliveryAddress'],
  deliveryFee: ['dining', 'deliveryFee'],
  deliveryNote: ['dining', 'deliveryNote'],
};

export const cartText = (key: CartTextKey, locale: string): string => {
  const language = locale === 'en' ? 'en' : 'id';
  const entry = FROM_DICTIONARY[key];
  return (entry && translate(entry[0], entry[1], language)) || TEXTS[key][language];
};

export const itemsText = (count: number, locale: string): string => `${count} ${locale === 'en' ? (count === 1 ? 'item' : 'items') : 'item'}`;
