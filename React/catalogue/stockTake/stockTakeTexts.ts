// The stock-take screen's own texts that the shared dictionary does not hold in these words.
import { localTexts } from '../../i18n/localTexts';

export const stockTakeText = localTexts({
  tabOpname: { id: 'Opname', en: 'Opname' },
  tabHistory: { id: 'Riwayat', en: 'History' },
  tabMovements: { id: 'Pergerakan Stok', en: 'Stock Movement' },
  counted: { id: 'Sudah Dihitung', en: 'Counted' },
  withDifferences: { id: 'Ada Selisih', en: 'With Differences' },
  noSession: { id: 'Belum ada sesi opname', en: 'No opname sessions yet' },
  noSessionDesc: { id: 'Mulai sesi baru untuk menghitung stok fisik', en: 'Start a new session to count physical stock' },
  session: { id: 'Sesi Opname', en: 'Opname Session' },
  noHistory: { id: 'Belum Ada Riwayat Opname', en: 'No Opname History' },
  noHistoryDesc: { id: 'Sesi opname yang sudah diselesaikan akan muncul di sini.', en: 'Completed opname sessions will appear here.' },
  allHistory: { id: 'Semua History', en: 'All History' },
  openCamera: { id: 'Open Camera Scanner', en: 'Open Camera Scanner' },
  deleteSessionTitle: { id: 'Hapus Sesi', en: 'Hapus Sesi' },
  active: { id: 'Aktif', en: 'Active' },
  inactive: { id: 'Nonaktif', en: 'Inactive' },
  countOf: { id: 'Hitung', en: 'Count' },
  clearSearch: { id: 'Hapus pencarian', en: 'Clear search' },
});
