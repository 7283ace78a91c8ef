// The checkout dialogs' own texts (those the dictionary does not hold), in the page's two languages.
import { localTexts } from '../../i18n/localTexts';

const TEXTS = {
  splitTitle: { id: 'Split Payment', en: 'Split Payment' },
  splitSubtitle: { id: 'Bagi pembayaran ke beberapa metode.', en: 'Split payment across multiple methods.' },
  remaining: { id: 'Kurang/Sisa:', en: 'Remaining:' },
  paymentList: { id: 'Daftar Pembayaran', en: 'Payment List' },
  noPartsYet: { id: 'Belum ada pembayaran ditambahkan', en: 'No payments added yet' },
  addPayment: { id: 'Tambah Pembayaran', en: 'Add Payment' },
  amount: { id: 'Nominal', en: 'Amount' },
  useRemaining: { id: 'Gunakan Sisa Tagihan', en: 'Use Remaining Amount' },
  method: { id: 'Metode', en: 'Method' },
  referenceCode: { id: 'Kode Referensi/Approval', en: 'Reference/Approval Code' },
  referencePlaceholder: { id: 'Input ref code...', en: 'Input ref code...' },
  add: { id: 'Tambah', en: 'Add' },
  confirmAndPay: { id: 'Konfirmasi & Bayar', en: 'Confirm & Pay' },
  referenceRequired: { id: 'Referensi/Nomor Approval dibutuhkan', en: 'Reference/Approval number is required' },
  exceedsRemaining: {
    id: 'Hanya pembayaran yang memberi kembalian (tunai) boleh melebihi sisa tagihan. Sisa: ',
    en: 'Only a payment that gives change (cash) may exceed the remaining amount. Remaining: ',
  },
  removePart: { id: 'Hapus', en: 'Remove' },
  close: { id: 'Tutup', en: 'Close' },
  qrTitle: { id: 'QR Pay', en: 'QR Pay' },
  connectingPrinter: { id: 'Menghubungkan printer...', en: 'Connecting to printer...' },
  printFailed: { id: 'Print failed', en: 'Print failed' },
  kitchenPrintFailed: { id: 'Print dapur gagal', en: 'Kitchen print failed' },
  connecting: { id: 'MENGHUBUNGKAN...', en: 'CONNECTING...' },
  kitchenPrint: { id: 'PRINT DAPUR', en: 'KITCHEN PRINT' },
  kitchenPrinting: { id: 'MENCETAK DAPUR...', en: 'PRINTING KITCHEN...' },
  whatsApp: { id: 'WhatsApp', en: 'WhatsApp' },
  email: { id: 'Email', en: 'Email' },
  receiptCopied: { id: 'Struk disalin. Buka Email dan paste isi struk.', en: 'Receipt copied. Open Email and paste the receipt text.' },
  copyFailed: {
    id: 'Gagal menyalin struk otomatis. Jika Email kosong, silakan copy manual.',
    en: 'Failed to auto-copy. If Email body is empty, please copy manually.',
  },
} as const;

export type CheckoutTextKey = keyof typeof TEXTS;

/** The text in the locale; a locale other than "en" reads Indonesian. */
export const checkoutText: (key: CheckoutTextKey, locale: string) => string = localTexts(TEXTS);
