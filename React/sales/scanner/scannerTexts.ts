// The scanner dialog's texts; a locale other than "id" and "en" reads Indonesian.
import { localTexts } from '../../i18n/localTexts';

const TEXTS = {
  title: { id: 'Scan Barcode', en: 'Scan Barcode' },
  subtitle: { id: 'Arahkan kamera ke barcode produk.', en: 'Point the camera at a product barcode.' },
  scanning: { id: 'Mengarahkan ke barcode...', en: 'Point at barcode...' },
  useCamera: { id: 'Gunakan Kamera', en: 'Use Camera' },
  noCamera: { id: 'Kamera tidak tersedia', en: 'Camera not available' },
  permissionDenied: { id: 'Akses kamera ditolak', en: 'Camera access denied' },
  noQuagga: {
    id: 'Scanner kamera tidak tersedia. Gunakan scanner hardware atau input manual.',
    en: 'Camera scanner not available. Please use a hardware scanner or manual input.',
  },
  startScan: { id: 'Mulai Scan', en: 'Start Scan' },
  cancel: { id: 'Batal', en: 'Cancel' },
  scanFailed: { id: 'Gagal mengakses kamera', en: 'Failed to access camera' },
  close: { id: 'Tutup', en: 'Close' },
} as const;

export type ScannerTextKey = keyof typeof TEXTS;

export const scannerText: (key: ScannerTextKey, locale: string) => string = localTexts(TEXTS);
