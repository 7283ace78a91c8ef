// The shift screen's own texts; the shared ones come from the dictionary.
import { localTexts } from '../../i18n/localTexts';

export const shiftText = localTexts({
  refresh: { id: 'Refresh', en: 'Refresh' },
  txns: { id: 'Transaksi', en: 'Txns' },
  paidIn: { id: 'Kas Masuk', en: 'Paid In' },
  paidOut: { id: 'Kas Keluar', en: 'Paid Out' },
});
