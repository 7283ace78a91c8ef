// Texts of the sales screens, by section.
import type { TextSection } from '../textTypes';

export const share: TextSection = {
  sendWhatsapp: { id: "Kirim WhatsApp", en: "Send WhatsApp" },
  sendEmail: { id: "Kirim Email", en: "Send Email" },
  whatsappDesc: { id: "Struk akan terbuka di WhatsApp", en: "Receipt will open in WhatsApp" },
  emailDesc: { id: "Struk akan terbuka di Email", en: "Receipt will open in Email" },
  waPlaceholder: { id: "Contoh: 44712... (Tanpa +)", en: "e.g. 44712... (No +)" },
  emailPlaceholder: { id: "nama@email.com", en: "name@email.com" },
  send: { id: "Kirim", en: "Send" },
  sending: { id: "Mengirim...", en: "Sending..." },
};

export const cart: TextSection = {
  activeOrder: { id: "Pesanan Aktif", en: "Active Order" },
  clearCart: { id: "Kosongkan Keranjang", en: "Clear Cart" },
  draftList: { id: "Daftar Open Bill", en: "Open Bills" },
  saveDraft: { id: "Simpan Draft", en: "Save Draft" },
  details: { id: "Rincian", en: "Details" },
  subtotal: { id: "Subtotal", en: "Subtotal" },
  tax: { id: "Pajak", en: "Tax" },
  taxRate: { id: "Tarif Pajak", en: "Tax Rate" },
  serviceCharge: { id: "Biaya Layanan", en: "Service Charge" },
  discount: { id: "Diskon", en: "Discount" },
  memberDiscount: { id: "Diskon Member", en: "Member Discount" },
  manualDiscount: { id: "Diskon Manual", en: "Manual Discount" },
  total: { id: "Total Bayar", en: "Total" },
  adjustment: { id: "Adjustment", en: "Adjustment" },
  addAdjustment: { id: "Tambah Penyesuaian", en: "Add Adjustment" },
  adjustmentLabel: { id: "Keterangan Penyesuaian", en: "Adjustment Label" },
  adjustmentAmount: { id: "Nominal Penyesuaian", en: "Adjustment Amount" },
  adjustmentHint: { id: "Gunakan nilai negatif untuk potongan, positif untuk biaya tambahan", en: "Use a negative amount for a deduction, a positive one for an extra charge" },
  applyDiscount: { id: "Terapkan Diskon", en: "Apply Discount" },
  removeDiscount: { id: "Hapus Diskon", en: "Remove Discount" },
  itemDiscount: { id: "Diskon Item", en: "Item Discount" },
  discountNominal: { id: "Nominal", en: "Amount" },
  discountPercentage: { id: "Persentase", en: "Percentage" },
  discountValue: { id: "Nilai Diskon", en: "Discount Value" },
  finalPrice: { id: "Harga Akhir", en: "Final Price" },
  tierActive: { id: "Harga grosir aktif", en: "Tier price active" },
  quantityPricing: { id: "Harga Bertingkat", en: "Quantity Pricing" },
  minQty: { id: "Min. Qty", en: "Min. Qty" },
  addTier: { id: "Tambah Tingkat", en: "Add Tier" },
  maxTiers: { id: "Maksimal 5 tingkat", en: "Maximum 5 tiers" },
  belowCost: { id: "Di bawah harga modal", en: "Below cost price" },
};

export const payment: TextSection = {
  cash: { id: "Tunai", en: "Cash" },
  qrPayment: { id: "Pembayaran QR", en: "QR Payment" },
  bank: { id: "Bank", en: "Bank" },
  paid: { id: "Bayar", en: "Paid" },
  transfer: { id: "Transfer", en: "Transfer" },
  transferBank: { id: "Transfer Bank", en: "Bank Transfer" },
  bankTransfer: { id: "Transfer Bank", en: "Bank Transfer" },
  payNow: { id: "Bayar Sekarang", en: "Pay Now" },
  exactAmount: { id: "Uang Pas", en: "Exact Amount" },
  change: { id: "Kembalian", en: "Change" },
  received: { id: "Diterima", en: "Received" },
  paymentMethod: { id: "Metode Pembayaran", en: "Payment Method" },
  selectBank: { id: "Pilih Bank", en: "Select Bank" },
  confirmTransfer: { id: "Konfirmasi Transfer", en: "Confirm Transfer" },
  totalTransfer: { id: "Total Transfer", en: "Transfer Total" },
  transactionComplete: { id: "Berhasil Terbayar", en: "Payment Successful" },
  transactionArchived: { id: "Data transaksi telah diarsipkan dan stok otomatis diperbarui.", en: "Transaction data has been archived and stock has been automatically updated." },
  completeTransaction: { id: "Selesaikan Transaksi", en: "Complete Transaction" },
  finish: { id: "Selesaikan", en: "Finish" },
};

export const invoice: TextSection = {
  total: { id: "Total", en: "Total" },
};

export const draft: TextSection = {
  empty: { id: "Antrian Kosong", en: "Empty Queue" },
};

export const note: TextSection = {
  addNote: { id: "Tambah Catatan", en: "Add Note" },
  typeNote: { id: "catatan: ", en: "note: " },
};

export const print: TextSection = {
  poweredBy: { id: "Powered by", en: "Powered by" },
  offlineFirst: { id: "Offline First", en: "Offline First" },
};

export const variant: TextSection = {
  selectVariantDesc: { id: "Pilih varian produk", en: "Choose a product variant" },
  stock: { id: "Stok", en: "Stock" },
  quantity: { id: "Jumlah", en: "Quantity" },
  addToCart: { id: "Tambah ke Keranjang", en: "Add to Cart" },
  outOfStock: { id: "Stok Habis", en: "Out of Stock" },
};

export const loyalty: TextSection = {
  loyalty: { id: "Loyalitas Pelanggan", en: "Customer Loyalty" },
  loyaltyProgram: { id: "Program Poin", en: "Points Program" },
  loyaltyEnabled: { id: "Aktifkan Poin Loyalitas", en: "Enable Loyalty Points" },
  spendingRequirement: { id: "Belanja per poin", en: "Spend per point" },
  pointsEarned: { id: "Poin didapat", en: "Points Earned" },
  pointsValue: { id: "Nilai per poin", en: "Value per point" },
  usePoints: { id: "Gunakan Poin", en: "Use Points" },
  earnPoints: { id: "Dapatkan Poin", en: "Earn Points" },
  onlyForMembers: { id: "Hanya untuk member", en: "Members only" },
  pointRedeemed: { id: "Poin ditukarkan", en: "Points redeemed" },
};

export const dining: TextSection = {
  diningEnabled: { id: "Mode Restoran", en: "Restaurant Mode" },
  diningEnabledDesc: { id: "Aktifkan tipe order, meja, dan nomor antrian", en: "Enable order types, tables and queue numbers" },
  dineIn: { id: "Dine-in", en: "Dine-in" },
  takeAway: { id: "Take Away", en: "Take Away" },
  delivery: { id: "Delivery", en: "Delivery" },
  orderType: { id: "Tipe Order", en: "Order Type" },
  defaultOrderType: { id: "Tipe Order Bawaan", en: "Default Order Type" },
  deliveryAddress: { id: "Alamat Pengantaran", en: "Delivery Address" },
  deliveryAddressPlaceholder: { id: "Masukkan alamat lengkap", en: "Enter the full address" },
  deliveryFee: { id: "Ongkir", en: "Delivery Fee" },
  deliveryFeePlaceholder: { id: "Ongkos kirim", en: "Delivery fee" },
  deliveryNote: { id: "Catatan Pengantaran", en: "Delivery Note" },
  deliveryNotePlaceholder: { id: "Contoh: Rumah pagar hitam", en: "Example: House with a black gate" },
  deliveryAddressRequired: { id: "Alamat pengantaran wajib diisi", en: "Delivery address is required" },
  queueNumber: { id: "Antrian", en: "Queue" },
  queueEnabled: { id: "Nomor Antrian Otomatis", en: "Automatic Queue Number" },
  queueEnabledDesc: { id: "Beri nomor antrian harian pada setiap order", en: "Give every order a daily queue number" },
  noTable: { id: "Tanpa Meja", en: "No Table" },
  tableNumber: { id: "Nomor Meja", en: "Table Number" },
  noTables: { id: "Belum ada meja", en: "No tables yet" },
  noTablesDesc: { id: "Atur meja di Pengaturan > Tata Letak Meja", en: "Set up tables in Settings > Table Layout" },
  seats: { id: "kursi", en: "seats" },
};
