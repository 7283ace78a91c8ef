// Texts of the core screens, by section.
import type { TextSection } from '../textTypes';

export const common: TextSection = {
  save: { id: "Simpan", en: "Save" },
  cancel: { id: "Batal", en: "Cancel" },
  delete: { id: "Hapus", en: "Delete" },
  undo: { id: "Urungkan", en: "Undo" },
  printing: { id: "Mencetak...", en: "Printing..." },
  edit: { id: "Ubah", en: "Edit" },
  saveChanges: { id: "Simpan Perubahan", en: "Save Changes" },
  details: { id: "Detail", en: "Details" },
  confirm: { id: "Konfirmasi", en: "Confirm" },
  ok: { id: "OK", en: "OK" },
  accessDenied: { id: "Akses Ditolak", en: "Access Denied" },
  featureRestricted: { id: "Fitur ini dibatasi untuk pengguna tertentu.", en: "This feature is restricted to certain users." },
  close: { id: "Tutup", en: "Close" },
  back: { id: "Kembali", en: "Back" },
  next: { id: "Lanjut", en: "Next" },
  retry: { id: "Coba Lagi", en: "Retry" },
  add: { id: "Tambah", en: "Add" },
  remove: { id: "Hapus", en: "Remove" },
  clear: { id: "Kosongkan", en: "Clear" },
  search: { id: "Cari", en: "Search" },
  export: { id: "Export", en: "Export" },
  print: { id: "Cetak", en: "Print" },
  select: { id: "Pilih", en: "Select" },
  actions: { id: "Aksi", en: "Actions" },
  none: { id: "Tidak Ada", en: "None" },
  empty: { id: "Kosong", en: "Empty" },
  loading: { id: "Memuat...", en: "Loading..." },
  success: { id: "Berhasil", en: "Success" },
  failed: { id: "Gagal", en: "Failed" },
  warning: { id: "Peringatan", en: "Warning" },
  appName: { id: "Morvel POS", en: "Morvel POS" },
  thankYou: { id: "Terima kasih", en: "Thank you" },
  required: { id: "wajib diisi", en: "is required" },
  camera: { id: "Kamera", en: "Camera" },
  printPreview: { id: "Pratinjau Cetak", en: "Print Preview" },
  prev: { id: "Sebelumnya", en: "Previous" },
  page: { id: "Halaman", en: "Page" },
  download: { id: "Unduh", en: "Download" },
  latest: { id: "Terbaru", en: "Latest" },
  oldest: { id: "Terlama", en: "Oldest" },
  highestStock: { id: "Stok Terbanyak", en: "Highest Stock" },
  lowestStock: { id: "Stok Sedikit", en: "Lowest Stock" },
  name: { id: "Nama", en: "Name" },
  using: { id: "Menggunakan", en: "Using" },
};

export const login: TextSection = {
  welcome: { id: "Selamat Datang", en: "Welcome" },
  enterPin: { id: "Masukkan PIN Kasir", en: "Enter Cashier PIN" },
  pinError: { id: "PIN Salah, coba lagi.", en: "Incorrect PIN, try again." },
  cashier: { id: "Kasir", en: "Cashier" },
  admin: { id: "Pemilik", en: "Owner" },
  guest: { id: "Tamu", en: "Guest" },
  version: { id: "Morvel POS", en: "Morvel POS" },
};

export const loading: TextSection = {
  initializing: { id: "Memuat Morvel POS...", en: "Loading Morvel POS..." },
  preparing: { id: "Menyiapkan aplikasi point of sale", en: "Preparing point of sale application" },
};

export const nav: TextSection = {
  cashier: { id: "Kasir", en: "Cashier" },
  cart: { id: "Keranjang", en: "Cart" },
  inventory: { id: "Inventori", en: "Inventory" },
  customers: { id: "Kustomer", en: "Customers" },
  reports: { id: "Laporan", en: "Reports" },
  history: { id: "Riwayat", en: "History" },
  logs: { id: "Log", en: "Logs" },
  suppliers: { id: "Supplier", en: "Suppliers" },
  settings: { id: "Pengaturan", en: "Settings" },
  online: { id: "Cloud", en: "Cloud" },
  offline: { id: "Offline", en: "Offline" },
};

export const modal: TextSection = {
  success: { id: "SUKSES", en: "SUCCESS" },
  saved: { id: "disimpan", en: "saved" },
  mainMenu: { id: "Kembali ke Menu Utama", en: "Back to Main Menu" },
};
