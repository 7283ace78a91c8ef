// The sale engine's own texts, in the two languages of the page.
export type SaleTextKey =
  | 'inactiveSuffix'
  | 'backdateLimit'
  | 'openBillSaved'
  | 'openBillUpdated'
  | 'openBillDelivery'
  | 'openBillTakeAway'
  | 'openBillDineIn'
  | 'openBillActive'
  | 'saleStoredWithProblems'
  | 'table'
  | 'filterAll'
  | 'filterActive'
  | 'otherOpenBills'
  | 'activeBadge'
  | 'currentlyActive'
  | 'openBill'
  | 'rename'
  | 'delete'
  | 'close'
  | 'billName';

const TEXTS: Readonly<Record<SaleTextKey, { id: string; en: string }>> = {
  inactiveSuffix: { id: ' nonaktif', en: ' is inactive' },
  backdateLimit: { id: 'Maksimal 7 hari ke belakang', en: 'Maximum 7 days backdated' },
  openBillSaved: { id: 'Open bill disimpan', en: 'Open bill saved' },
  openBillUpdated: { id: 'Open bill diperbarui', en: 'Open bill updated' },
  openBillDelivery: { id: 'Open Bill Delivery', en: 'Delivery Open Bill' },
  openBillTakeAway: { id: 'Open Bill Take Away', en: 'Take Away Open Bill' },
  openBillDineIn: { id: 'Open Bill Dine-in', en: 'Dine-in Open Bill' },
  openBillActive: { id: 'Open Bill Aktif', en: 'Active Open Bill' },
  table: { id: 'Meja', en: 'Table' },
  filterAll: { id: 'Semua', en: 'All' },
  filterActive: { id: 'Aktif', en: 'Active' },
  otherOpenBills: { id: 'Open Bill Lain', en: 'Other Open Bills' },
  activeBadge: { id: 'Aktif', en: 'Active' },
  currentlyActive: { id: 'Sedang Aktif', en: 'Currently Active' },
  openBill: { id: 'Buka Bill', en: 'Open Bill' },
  rename: { id: 'Ganti nama', en: 'Rename' },
  delete: { id: 'Hapus', en: 'Delete' },
  close: { id: 'Tutup', en: 'Close' },
  billName: { id: 'Nama bill', en: 'Bill name' },
  saleStoredWithProblems: {
    id: 'Transaksi tersimpan, tetapi sebagian langkah lanjutan gagal',
    en: 'Sale saved, but some follow-up steps failed',
  },
};

/** The text in the shop's locale; Indonesian unless the locale is "en". */
export function saleText(key: SaleTextKey, locale: string | undefined): string {
  return locale === 'en' ? TEXTS[key].en : TEXTS[key].id;
}
