// The history screen's own texts that the shared dictionary does not hold.
import { localTexts } from '../../i18n/localTexts';

export const historyText = localTexts({
  periodAll: { id: 'Semua', en: 'All' },
  periodToday: { id: 'Hari Ini', en: 'Today' },
  period7days: { id: '7 Hari', en: '7 Days' },
  periodMonth: { id: 'Bulan Ini', en: 'This Month' },
  periodYear: { id: 'Tahunan', en: 'Yearly' },
  periodRange: { id: 'Rentang', en: 'Range' },
  allOrders: { id: 'Semua Order', en: 'All Orders' },
  allSources: { id: 'Semua Sumber', en: 'All Sources' },
  allPayments: { id: 'Semua Bayar', en: 'All Payments' },
  allAdjustments: { id: 'Semua Adj.', en: 'All Adj.' },
  withAdjustments: { id: 'Ada Adj.', en: 'With Adj.' },
  withoutAdjustments: { id: 'Tanpa Adj.', en: 'Without Adj.' },
  allStatus: { id: 'Semua Status', en: 'All Status' },
  active: { id: 'Aktif', en: 'Active' },
  voided: { id: 'Void', en: 'Voided' },
  customer: { id: 'Pelanggan', en: 'Customer' },
  details: { id: 'Detail', en: 'Details' },
  fold: { id: 'Tutup', en: 'Close' },
  map: { id: 'Peta', en: 'Map' },
  from: { id: 'Dari', en: 'From' },
  to: { id: 'Sampai', en: 'To' },
});
