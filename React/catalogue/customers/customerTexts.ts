// The customer screens' own texts; the shared ones come from the dictionary.
import { localTexts } from '../../i18n/localTexts';

export const customerText = localTexts({
  formLine: { id: 'Informasi pelanggan untuk transaksi dan riwayat.', en: 'Customer details for transactions and history.' },
  optional: { id: ' (Opsional)', en: ' (Optional)' },
  coordinates: { id: 'Koordinat: ', en: 'Coordinates: ' },
  search: { id: 'Cari kustomer', en: 'Search customer' },
  filterAll: { id: 'Semua', en: 'All' },
  filterCustomer: { id: 'Kustomer', en: 'Customer' },
  filterMember: { id: 'Member', en: 'Member' },
  memberBadge: { id: 'Member', en: 'Member' },
  select: { id: 'Pilih', en: 'Select' },
  showing: { id: 'Menampilkan', en: 'Showing' },
  of: { id: 'dari', en: 'of' },
  previous: { id: 'Sebelumnya', en: 'Previous' },
  next: { id: 'Berikutnya', en: 'Next' },
  saveFailed: { id: 'Gagal menyimpan customer: ', en: 'Failed to save customer: ' },
});
