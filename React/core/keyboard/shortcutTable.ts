// The rows of the shortcut help, by group; keys are split at blanks into key caps.

export interface ShortcutRow {
  keys: string;
  id: string;
  en: string;
}

export interface ShortcutGroup {
  id: string;
  en: string;
  rows: readonly ShortcutRow[];
}

const row = (keys: string, id: string, en: string = id): ShortcutRow => ({ keys, id, en });

export const SHORTCUT_GROUPS: readonly ShortcutGroup[] = [
  {
    id: 'Umum',
    en: 'General',
    rows: [
      row('⌘ F', 'Cari Produk', 'Search Products'),
      row('/', 'Cari Produk (alternatif)', 'Search Products (alt)'),
      row('⌘ B', 'Scan Barcode'),
      row('⌘ ,', 'Pengaturan', 'Settings'),
      row('F1', 'Bantuan Shortcut', 'Shortcut Help'),
      row('Esc', 'Kembali / Tutup', 'Back / Close'),
    ],
  },
  {
    id: 'Kasir / Keranjang',
    en: 'Sales / Cart',
    rows: [
      row('⌘ ↵', 'Bayar / Checkout', 'Pay / Checkout'),
      row('F8', 'Bayar (alternatif)', 'Pay (alt)'),
      row('F4', 'Pilih Pelanggan', 'Select Customer'),
      row('⌘ S', 'Simpan ke Draft', 'Save to Draft'),
      row('⌘ D', 'Buka Draft Tersimpan', 'Open Saved Drafts'),
      row('⌘ E', 'Catat Pengeluaran', 'New Expense'),
      row('⌘ ⌫', 'Kosongkan Keranjang', 'Clear Cart'),
    ],
  },
  {
    id: 'Inventaris',
    en: 'Inventory',
    rows: [row('⌘ N', 'Produk Baru', 'New Product'), row('F2', 'Produk Baru (alternatif)', 'New Product (alt)')],
  },
  {
    id: 'Navigasi',
    en: 'Navigation',
    rows: [
      row('⌘ 1', 'Kasir', 'Sales'),
      row('⌘ 2', 'Inventaris', 'Inventory'),
      row('⌘ 3', 'Pelanggan', 'Customers'),
      row('⌘ 4', 'Pemasok', 'Suppliers'),
      row('⌘ 5', 'Laporan', 'Reports'),
      row('⌘ 6', 'Riwayat', 'History'),
      row('⌘ 7', 'Log Aktivitas', 'Activity Logs'),
      row('⌘ 8', 'Shift'),
      row('⌘ 9', 'Stok Opname', 'Stock Opname'),
      row('⌘ 0', 'Pengaturan', 'Settings'),
    ],
  },
];

export const SHORTCUT_HELP_TEXT = {
  title: { id: 'Pintasan Keyboard', en: 'Keyboard Shortcuts' },
  hint: { id: 'Tekan F1 atau klik ⌨ di sidebar', en: 'Press F1 or click ⌨ in sidebar' },
  footer: { id: '⌘ = Command (Mac) atau Ctrl (Windows)', en: '⌘ = Command (Mac) or Ctrl (Windows)' },
  sidebarButton: { id: 'Pintasan Keyboard (F1)', en: 'Keyboard Shortcuts (F1)' },
} as const;

/** The view each Ctrl+digit opens. */
export const DIGIT_VIEWS = {
  '1': 'sales',
  '2': 'inventory',
  '3': 'customers',
  '4': 'suppliers',
  '5': 'reports',
  '6': 'history',
  '7': 'logs',
  '8': 'shift',
  '9': 'stockOpname',
  '0': 'settings',
} as const;
