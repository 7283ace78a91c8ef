// Texts of the printer tab that the shared dictionary does not hold, in both languages.
import { localTexts } from '../../i18n/localTexts';
import type { Locale } from '../../i18n/textTypes';

const TEXTS = {
  usedByKitchen: { id: 'Dipakai dapur', en: 'Used by kitchen' },
  usedByCashier: { id: 'Dipakai kasir', en: 'Used by cashier' },
  statusConnected: { id: 'Terhubung', en: 'Connected' },
  statusReady: { id: 'Siap dihubungkan', en: 'Ready to connect' },
  disconnecting: { id: 'Memutus...', en: 'Disconnecting...' },
  connectingDots: { id: 'Menghubungkan...', en: 'Connecting...' },
  connecting: { id: 'Menghubungkan', en: 'Connecting' },
  usbTitle: { id: 'Koneksi USB / OTG (Native)', en: 'USB / OTG Connection (Native)' },
  usbDesc: {
    id: 'Sambungkan printer via kabel USB. Sistem akan mencoba mengirim data print langsung ke port USB (membutuhkan dukungan dari perangkat keras POS host Anda).',
    en: 'Connect printer via USB cable. The system will attempt to send print data directly to the USB port (requires host hardware support).',
  },
  systemPrinters: { id: 'Printer Sistem', en: 'System Printers' },
  systemPrintersDesc: { id: 'Pilih printer macOS/Windows yang sudah terpasang di sistem.', en: 'Choose a macOS/Windows printer that is already installed on the system.' },
  loadPrinters: { id: 'Muat Printer', en: 'Load Printers' },
  selectedPrinter: { id: 'Printer Terpilih', en: 'Selected Printer' },
  loadingSystemPrinters: { id: 'Memuat printer sistem', en: 'Loading system printers' },
  offline: { id: 'Offline', en: 'Offline' },
  systemNotLoaded: { id: 'Printer sistem belum dimuat', en: 'System printers not loaded yet' },
  systemNotLoadedDesc: { id: 'Tekan Muat Printer untuk membaca daftar printer dari macOS/Windows.', en: 'Press Load Printers to read the printer list from macOS/Windows.' },
  chooseSystemFirst: { id: 'Pilih printer sistem terlebih dahulu.', en: 'Choose a system printer first.' },
  usbTestSent: { id: 'Test print USB berhasil diminta', en: 'USB test print request sent' },
  usbTestFailed: { id: 'Gagal meminta print USB', en: 'Failed to request USB print' },
  failedPrefix: { id: 'Gagal: ', en: 'Failed: ' },
  networkConfig: { id: 'Konfigurasi Printer Network', en: 'Network Printer Configuration' },
  ipAddress: { id: 'Alamat IP', en: 'IP Address' },
  ipPlaceholder: { id: 'contoh: 192.168.1.100', en: 'e.g. 192.168.1.100' },
  testConnection: { id: 'Tes Koneksi & Print', en: 'Test Connection & Print' },
  testingConnection: { id: 'Menguji Koneksi...', en: 'Testing Connection...' },
  enterValidIp: { id: 'Masukkan alamat IP yang valid', en: 'Please enter a valid IP address' },
  checkingNetwork: { id: 'Memeriksa printer network...', en: 'Checking network printer...' },
  networkConnected: { id: 'Printer network terhubung, mengirim test print...', en: 'Network printer connected, sending test print...' },
  failedToReach: { id: 'Gagal menjangkau printer', en: 'Failed to reach printer' },
  offlineRescan: { id: 'Printer offline atau terputus. Tekan Scan untuk sinkron ulang.', en: 'Printer is offline or disconnected. Press Scan to refresh.' },
  kitchenSystemPrinterDesc: {
    id: 'Pilih printer sistem khusus dapur; tiket dapur dicetak di antrean printer itu sendiri.',
    en: 'Choose the kitchen\'s own system printer; kitchen tickets print on that printer\'s own queue.',
  },
  choose: { id: 'Pilih', en: 'Choose' },
  chosen: { id: 'Terpilih', en: 'Chosen' },
} as const satisfies Record<string, Record<Locale, string>>;

export type PrinterTextKey = keyof typeof TEXTS;

export const printerText: (key: PrinterTextKey, locale: string) => string = localTexts(TEXTS);
