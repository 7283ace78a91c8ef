// The table layout tab's and the table designer's texts.
import { localTexts } from '../../i18n/localTexts';

const TEXTS = {
  tabTitle: { id: 'Table Layout', en: 'Table Layout' },
  tabIntro: { id: 'Atur area meja dan susunan sederhana untuk cafe kecil atau resto.', en: 'Set up dining areas and a simple table layout for small cafes or restaurants.' },
  defaultOrderType: { id: 'Tipe Order Default', en: 'Default Order Type' },
  takeAway: { id: 'Take Away', en: 'Take Away' },
  dineIn: { id: 'Dine-in', en: 'Dine-in' },
  queueEnabled: { id: 'Nomor Antrian Otomatis', en: 'Auto Queue Number' },
  queueEnabledDesc: { id: 'Reset otomatis setiap hari', en: 'Auto reset daily' },
  areasTitle: { id: 'Area Meja', en: 'Dining Areas' },
  areasExamples: { id: 'Contoh: Main Area, Floor 2, Garage.', en: 'Examples: Main Area, Floor 2, Garage.' },
  areasGrid: { id: 'Setiap area bisa punya grid 2-6 kolom', en: 'Each area can use its own 2-6 column grid' },
  area: { id: 'area', en: 'areas' },
  areaName: { id: 'Nama area', en: 'Area name' },
  cols: { id: ' kolom', en: ' cols' },
  rows: { id: ' baris', en: ' rows' },
  tables: { id: 'meja', en: 'tables' },
  tablesTitle: { id: 'Meja', en: 'Tables' },
  deleteArea: { id: 'Hapus area', en: 'Delete area' },
  newArea: { id: 'Tambah area baru', en: 'Add a new area' },
  addArea: { id: 'Tambah Area', en: 'Add Area' },
  designerTitle: { id: 'Designer meja dine-in', en: 'Dine-in table designer' },
  designerIntro: {
    id: 'Atur meja per area atau lantai. Layout ini dipakai langsung oleh board kasir.',
    en: 'Arrange tables per area or floor. This layout is used directly by the cashier board.',
  },
  addTable: { id: 'Tambah meja', en: 'Add table' },
  arrangeFor: { id: 'Susun meja untuk', en: 'Arrange tables for' },
  table: { id: 'Meja', en: 'Table' },
  details: { id: 'Detail meja', en: 'Table details' },
  tableName: { id: 'Nama meja', en: 'Table name' },
  seats: { id: 'Kursi', en: 'Seats' },
  width: { id: 'Lebar meja', en: 'Table width' },
  widthHint: { id: 'Atur berapa slot kolom yang dipakai meja ini.', en: 'Set how many column slots this table should occupy.' },
  height: { id: 'Tinggi meja', en: 'Table height' },
  heightHint: { id: 'Atur berapa slot baris yang dipakai meja ini.', en: 'Set how many row slots this table should occupy.' },
  activeHint: { id: 'Meja nonaktif tidak akan muncul di board kasir.', en: 'Inactive tables will be hidden from the cashier board.' },
  deleteTable: { id: 'Hapus meja', en: 'Delete table' },
  noTablesIn: { id: 'Belum ada meja di', en: 'No tables yet in' },
  noTablesTail: { id: '. Tambah meja baru untuk mulai menyusun area ini.', en: '. Add a new table to start building this area.' },
  tip: {
    id: 'Tip: area dipakai sebagai switch di kasir. Susun meja per area agar board tetap ringkas dan mudah dibaca.',
    en: 'Tip: areas are used as switches in the cashier board. Organize tables per area to keep the board readable.',
  },
  needArea: { id: 'Tambahkan area aktif terlebih dahulu sebelum menyusun meja.', en: 'Add at least one active area before arranging tables.' },
  nameTaken: { id: 'Nama meja sudah dipakai', en: 'This table name is already used' },
} as const;

export type DesignerTextKey = keyof typeof TEXTS;

export const designerText: (key: DesignerTextKey, locale: string) => string = localTexts(TEXTS);
