// The courier dialog's and the delivery screen's own texts.
import { localTexts } from '../../i18n/localTexts';

export const courierText = localTexts({
  sendCourier: { id: 'Kirim Kurir', en: 'Send Courier' },
  selectCourier: { id: 'Pilih Kurir', en: 'Select Courier' },
  internalCourier: { id: 'Kurir Internal', en: 'Internal Courier' },
  internalFallback: { id: 'Fallback POS jika ingin kirim ke kurir toko.', en: 'POS fallback for internal couriers.' },
  noActiveCouriers: {
    id: 'Belum ada kurir internal aktif. Silakan tambahkan kurir di menu Pengantaran.',
    en: 'No active internal couriers yet. Please add couriers from the Delivery menu.',
  },
  serviceDesc: { id: 'Broadcast ke aplikasi kurir Morvel Delivery.', en: 'Broadcast to the Morvel Delivery courier app.' },
  broadcast: { id: 'Broadcast ke Morvel Delivery', en: 'Broadcast to Morvel Delivery' },
  broadcastHint: { id: 'Kurir akan menerima notifikasi di aplikasi Morvel Delivery.', en: 'Couriers will receive notifications on the Morvel Delivery app.' },
  close: { id: 'Tutup', en: 'Close' },
});
