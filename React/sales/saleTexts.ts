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
  | 'saleStoredWithProblems';

const TEXTS: Readonly<Record<SaleTextKey, { id: string; en: string }>> = {
  inactiveSuffix: { id: ' nonaktif', en: ' is inactive' },
  backdateLimit: { id: 'Maksimal 7 hari ke belakang', en: 'Maximum 7 days backdated' },
  openBillSaved: { id: 'Open bill disimpan', en: 'Open bill saved' },
  openBillUpdated: { id: 'Open bill diperbarui', en: 'Open bill updated' },
  openBillDelivery: { id: 'Open Bill Delivery', en: 'Delivery Open Bill' },
  openBillTakeAway: { id: 'Open Bill Take Away', en: 'Take Away Open Bill' },
  openBillDineIn: { id: 'Open Bill Dine-in', en: 'Dine-in Open Bill' },
  openBillActive: { id: 'Open Bill Aktif', en: 'Active Open Bill' },
  saleStoredWithProblems: {
    id: 'Transaksi tersimpan, tetapi sebagian langkah lanjutan gagal',
    en: 'Sale saved, but some follow-up steps failed',
  },
};

/** The text in the shop's locale; Indonesian unless the locale is "en". */
export function saleText(key: SaleTextKey, locale: string | undefined): string {
  return locale === 'en' ? TEXTS[key].en : TEXTS[key].id;
}
