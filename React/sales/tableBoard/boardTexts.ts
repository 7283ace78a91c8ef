// The table board's texts.
import { localTexts } from '../../i18n/localTexts';

const TEXTS = {
  small: { id: 'LANTAI KASIR', en: 'CASHIER FLOOR' },
  title: { id: 'Table Board', en: 'Table Board' },
  intro: {
    id: 'Pantau bill meja aktif, pilih area, dan lanjutkan pesanan dine-in dari satu board.',
    en: 'Monitor active table bills, switch areas, and continue dine-in orders from one board.',
  },
  occupied: { id: 'Terisi', en: 'Occupied' },
  available: { id: 'Kosong', en: 'Available' },
  current: { id: 'Sedang aktif', en: 'Current' },
  allOpenBills: { id: 'Semua open bill', en: 'All open bills' },
  noTable: { id: 'Tanpa Meja', en: 'No Table' },
  noTableDesc: { id: 'Gunakan untuk pesanan tanpa meja atau menunggu penempatan.', en: 'Use this for orders without a table or while waiting for assignment.' },
  tables: { id: 'meja', en: 'tables' },
  table: { id: 'Meja', en: 'Table' },
  seats: { id: 'kursi', en: 'seats' },
  items: { id: ' item', en: ' items' },
  noItems: { id: 'Belum ada item di bill ini.', en: 'No items in this bill yet.' },
  ready: { id: 'Siap buka bill baru.', en: 'Ready for a new bill.' },
  elapsed: { id: 'Durasi', en: 'Elapsed' },
  noTables: { id: 'Belum ada meja', en: 'No tables yet' },
  noTablesDesc: { id: 'Tambahkan meja untuk pengalaman dine-in yang lebih baik', en: 'Add tables for a better dine-in experience' },
  currentBill: { id: 'Bill Aktif', en: 'Current Bill' },
  noTableSelected: { id: 'Belum pilih meja', en: 'No table selected' },
  type: { id: 'Tipe', en: 'Type' },
  status: { id: 'Status', en: 'Status' },
  activeOnTable: { id: 'Sedang aktif', en: 'Active on table' },
  waiting: { id: 'Menunggu meja', en: 'Waiting for table' },
  itemsLabel: { id: 'Item', en: 'Items' },
  queue: { id: 'Queue', en: 'Queue' },
  total: { id: 'Total', en: 'Total' },
  resume: { id: 'Lanjutkan bill ini', en: 'Resume this bill' },
} as const;

export type BoardTextKey = keyof typeof TEXTS;

export const boardText: (key: BoardTextKey, locale: string) => string = localTexts(TEXTS);
