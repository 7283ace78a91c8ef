// The screen texts the shop day's steps look for, in the two languages a store can be set up in.
// The day runs once per language; every step finds its buttons and fields through this table.
export type DayLocale = 'id' | 'en';

const PAIRS = {
  language: ['Indonesia', 'English'],
  next: ['Lanjut', 'Next'],
  createNewStore: ['Buat Toko Baru', 'Create New Store'],
  storeCreated: ['Toko baru telah dibuat!', 'New store has been created!'],
  cashier: ['Kasir', 'Cashier'],
  close: ['Tutup', 'Close'],
  addProduct: ['Tambah Produk', 'Add Product'],
  productName: ['Nama Produk *', 'Product Name *'],
  price: ['Harga *', 'Price *'],
  stock: ['Stok *', 'Stock *'],
  saveProduct: ['Simpan Produk', 'Save Product'],
  addTier: ['Tambah Tingkat', 'Add Tier'],
  minQty: ['Min. Qty', 'Min. Qty'],
  tierPrice: ['Harga', 'Price'],
  addSupplier: ['Tambah Supplier', 'Add Supplier'],
  supplierName: ['Nama Supplier *', 'Supplier Name *'],
  supplierPhone: ['Telepon', 'Phone'],
  supplierAddress: ['Alamat', 'Address'],
  savedNotice: ['SUKSES', 'SUCCESS'],
  importExport: ['Import / Export', 'Import / Export'],
  importPreview: ['Pratinjau Import', 'Import Preview'],
  confirmImport: ['Konfirmasi Import', 'Confirm Import'],
  newCustomer: ['Baru', 'New'],
  addCustomer: ['Tambah Kustomer', 'Add Customer'],
  customerName: ['Nama Lengkap', 'Full Name'],
  phone: ['Nomor Whatsapp', 'Whatsapp Number'],
  member: ['Member', 'Member'],
  save: ['Simpan', 'Save'],
  recordExpense: ['Catat Pengeluaran', 'Record Expense'],
  amount: ['Jumlah', 'Amount'],
  note: ['Catatan', 'Note'],
  addCapital: ['Tambah Modal Uang', 'Add Capital Cash'],
  capitalAmount: ['Nominal Modal', 'Capital Amount'],
  openShift: ['Buka Shift', 'Open Shift'],
  closeShift: ['Tutup Shift', 'Close Shift'],
  actualCash: ['Kas Aktual', 'Actual Cash'],
  balanced: ['Seimbang', 'Balanced'],
  applyDiscount: ['Terapkan Diskon', 'Apply Discount'],
  percentage: ['Persentase', 'Percentage'],
  discountValue: ['Nilai Diskon', 'Discount Value'],
  paymentSuccessful: ['Berhasil Terbayar', 'Payment Successful'],
  payNow: ['Bayar Sekarang', 'Pay Now'],
  exactAmount: ['Uang Pas', 'Exact Amount'],
  confirmTransfer: ['Konfirmasi Transfer', 'Confirm Transfer'],
  completeTransaction: ['Selesaikan Transaksi', 'Complete Transaction'],
  add: ['Tambah', 'Add'],
  confirmAndPay: ['Konfirmasi & Bayar', 'Confirm & Pay'],
  voidTransaction: ['Batalkan Transaksi', 'Void Transaction'],
  voidReason: ['Alasan Pembatalan', 'Void Reason'],
  void: ['Batalkan', 'Void'],
  openInCart: ['Buka ke Cart', 'Open to Cart'],
  exportSummary: ['Export Ringkasan', 'Export Summary'],
  exportItems: ['Export Detail Item', 'Export Item Details'],
  startOpname: ['Mulai Opname', 'Start Opname'],
  countOf: ['Hitung', 'Count'],
  finishCount: ['Selesai Hitung', 'Finish Count'],
  adjustAll: ['Sesuaikan Semua', 'Adjust All'],
  settings: ['Pengaturan', 'Settings'],
  store: ['Toko', 'Store'],
  backup: ['Backup', 'Backup'],
  backUpNow: ['Backup Sekarang', 'Back Up Now'],
  restoreLocalBackup: ['Pulihkan Backup Lokal', 'Restore Local Backup'],
  restore: ['Pulihkan', 'Restore'],
  resetData: ['Reset Data', 'Reset Data'],
  resetConfirm: ['Ketik RESET untuk konfirmasi', 'Type RESET to confirm'],
  printer: ['Printer', 'Printer'],
  enablePrinter: ['Aktifkan Printer', 'Enable Printer'],
  printerInterface: ['Jenis Koneksi', 'Connection Type'],
  ipAddress: ['Alamat IP', 'IP Address'],
  autoPrintReceipt: ['Cetak Struk Otomatis', 'Auto Print Receipt'],
  kitchenPrinter: ['Printer Dapur', 'Kitchen Printer'],
  separateKitchenPrinter: ['Printer Dapur Terpisah', 'Separate Kitchen Printer'],
  kitchenPrinterInterface: ['Koneksi Printer Dapur', 'Kitchen Printer Connection'],
  kitchenTitle: ['ORDER DAPUR', 'KITCHEN ORDER'],
  loadPrinters: ['Muat Printer', 'Load Printers'],
  connect: ['Hubungkan', 'Connect'],
  storeName: ['Nama Toko', 'Store Name'],
  taxRate: ['Tarif Pajak', 'Tax Rate'],
  payment: ['Pembayaran', 'Payment'],
  shiftFeature: ['Shift Kasir', 'Cashier Shift'],
  supplierFeature: ['Manajemen Supplier', 'Supplier Management'],
  stockTakeFeature: ['Stok Opname', 'Stock Opname'],
  onlineOrdersFeature: ['Order Online', 'Online Orders'],
  deliveryFeature: ['Pengantaran', 'Delivery'],
  loyaltyEnabled: ['Aktifkan Poin Loyalitas', 'Enable Loyalty Points'],
  spendPerPoint: ['Belanja per poin', 'Spend per point'],
  pointsEarned: ['Poin didapat', 'Points Earned'],
  valuePerPoint: ['Nilai per poin', 'Value per point'],
  usePoints: ['Gunakan Poin', 'Use Points'],
  selectCustomer: ['Pilih', 'Select'],
  selectForOrder: ['Pilih untuk Pesanan', 'Select for Order'],
  delivery: ['Delivery', 'Delivery'],
  deliveryAddress: ['Alamat Pengantaran', 'Delivery Address'],
  deliveryFee: ['Ongkir', 'Delivery Fee'],
  addCourier: ['Tambah Kurir', 'Add Courier'],
  courierName: ['Nama Kurir', 'Courier Name'],
  saveCourier: ['Simpan Kurir', 'Save Courier'],
  courierSaved: ['Data kurir berhasil disimpan.', 'Courier data has been saved successfully.'],
  sendCourier: ['Kirim Kurir', 'Send Courier'],
  selectCourier: ['Pilih Kurir', 'Select Courier'],
  active: ['Aktif', 'Active'],
  inactive: ['Nonaktif', 'Inactive'],
  noActiveCouriers: ['Belum ada kurir internal aktif.', 'No active internal couriers yet.'],
  edit: ['Ubah', 'Edit'],
  barcode: ['Barcode', 'Barcode'],
  printLabel: ['Cetak Label', 'Print Label'],
  // The reports show money in the currency's own notation, without the shop's symbol.
  reportCurrency: ['Rp', 'IDR'],
} as const satisfies Record<string, readonly [string, string]>;

export type DayTexts = { readonly [key in keyof typeof PAIRS]: string };

export function dayTexts(locale: DayLocale): DayTexts {
  const index = locale === 'id' ? 0 : 1;
  return Object.fromEntries(Object.entries(PAIRS).map(([key, pair]) => [key, pair[index]])) as DayTexts;
}

/** An amount as the shop's screens show rupiah in either language (Rp 67.640 or Rp 67,640). */
export function rupiah(amount: number): RegExp {
  return new RegExp(`Rp\\s?${amount.toLocaleString('en-US').replace(/,/g, '[.,]')}(?!\\d)`);
}

/** An amount as the reports screen shows rupiah in the day's language (Rp 67.640 or IDR 67,640). */
export function reportRupiah(amount: number, texts: DayTexts): RegExp {
  return new RegExp(`${texts.reportCurrency}\\s?${amount.toLocaleString('en-US').replace(/,/g, '[.,]')}(?!\\d)`);
}

/** An exact, whole-text pattern of a label (names with & or * in them included). */
export function exactly(text: string): RegExp {
  return new RegExp(`^${text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`);
}
