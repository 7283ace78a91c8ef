// The import and export dialog's own texts; the shared ones come from the dictionary.
import { localTexts } from '../../i18n/localTexts';

export const importText = localTexts({
  intro: { id: 'Ekspor, impor, dan sinkronkan data inventori.', en: 'Export, import, and sync inventory data.' },
  clearAll: { id: 'KOSONGKAN DATA', en: 'CLEAR ALL DATA' },
  clearAllDesc: { id: 'Hapus semua produk & kategori', en: 'Delete all products & categories' },
  clearTitle: { id: 'Kosongkan Inventori?', en: 'Clear Inventory?' },
  clearMessage: {
    id: 'Semua produk dan kategori akan dihapus permanen. Tindakan ini tidak bisa dibatalkan.',
    en: 'All products and categories will be permanently deleted. This action cannot be undone.',
  },
  clearFirst: { id: 'Kosongkan data sebelum impor', en: 'Clear data before import' },
  clearFirstDesc: { id: 'Menghapus data lama sehingga hanya data dari CSV yang ada.', en: 'Removes old data so only CSV data exists.' },
  more: { id: ' more...', en: ' more...' },
});
