// The delivery screen's and the courier form's own texts.
import { localTexts } from '../../i18n/localTexts';

export const deliveryText = localTexts({
  title: { id: 'Pengantaran', en: 'Delivery' },
  registered: { id: 'Kurir terdaftar', en: 'Registered couriers' },
  serviceOn: { id: 'Morvel Delivery aktif', en: 'Morvel Delivery active' },
  serviceOff: { id: 'Morvel Delivery nonaktif', en: 'Morvel Delivery inactive' },
  serviceNotice: { id: 'Morvel delivery saat ini belum tersedia disemua area.', en: 'Morvel delivery is not yet available in all areas.' },
  understand: { id: 'Saya Mengerti', en: 'I Understand' },
  addCourier: { id: 'Tambah Kurir', en: 'Add Courier' },
  editCourier: { id: 'Edit Kurir', en: 'Edit Courier' },
  search: { id: 'Cari nama atau WhatsApp kurir...', en: 'Search courier name or WhatsApp...' },
  emptyTitle: { id: 'Belum Ada Kurir', en: 'No Couriers Yet' },
  emptyText: {
    id: 'Daftarkan kurir internal Anda untuk mulai mengelola pengiriman pesanan online.',
    en: 'Register your internal couriers to start managing online order deliveries.',
  },
  registerFirst: { id: 'Daftarkan Kurir Pertama', en: 'Register First Courier' },
  noResults: { id: 'Pencarian Tidak Ditemukan', en: 'No Results Found' },
  tryAnother: { id: 'Coba kata kunci lain', en: 'Try another keyword' },
  resetSearch: { id: 'Reset Pencarian', en: 'Reset Search' },
  active: { id: 'Aktif', en: 'Active' },
  inactive: { id: 'Nonaktif', en: 'Inactive' },
  deleteTitle: { id: 'Hapus Kurir?', en: 'Delete Courier?' },
  deleteText: { id: 'Tindakan ini tidak bisa dibatalkan.', en: 'This action cannot be undone.' },
  cancel: { id: 'Batal', en: 'Cancel' },
  delete: { id: 'Hapus', en: 'Delete' },
  success: { id: 'Selesai!', en: 'Success!' },
  saved: { id: 'Data kurir berhasil disimpan.', en: 'Courier data has been saved successfully.' },
  formSubtitle: { id: 'Informasi Kurir Internal', en: 'Internal Courier Information' },
  name: { id: 'Nama Kurir', en: 'Courier Name' },
  namePlaceholder: { id: 'Contoh: John', en: 'Example: John' },
  whatsappHint: { id: 'Selalu gunakan kode negara di depan (Tanpa +)', en: 'Always use country code upfront (No +)' },
  notes: { id: 'Catatan (Opsional)', en: 'Notes (Optional)' },
  notesPlaceholder: { id: 'Contoh: Shift pagi, Area Pusat', en: 'Example: Morning shift, Central area' },
  status: { id: 'Status Kurir', en: 'Courier Status' },
  available: { id: 'Tersedia untuk tugas', en: 'Available for tasks' },
  unavailable: { id: 'Sedang Nonaktif', en: 'Currently Inactive' },
  saveChanges: { id: 'Simpan Perubahan', en: 'Save Changes' },
  saveCourier: { id: 'Simpan Kurir', en: 'Save Courier' },
});

export type DeliveryTextKey = Parameters<typeof deliveryText>[0];
