// The product browser's own texts.
import { localTexts } from '../../i18n/localTexts';

const TEXTS = {
  search: { id: 'Cari nama atau scan barcode...', en: 'Search name or scan barcode...' },
  scan: { id: 'Scan barcode', en: 'Scan barcode' },
  inStock: { id: 'Stok tersedia', en: 'In stock' },
  sort: { id: 'Urutkan', en: 'Sort' },
  'sort.default': { id: 'Default', en: 'Default' },
  'sort.name-asc': { id: 'Nama A-Z', en: 'Name A-Z' },
  'sort.name-desc': { id: 'Nama Z-A', en: 'Name Z-A' },
  'sort.price-asc': { id: 'Harga terendah', en: 'Lowest price' },
  'sort.price-desc': { id: 'Harga tertinggi', en: 'Highest price' },
  'sort.newest': { id: 'Terbaru', en: 'Newest' },
  grid: { id: 'Grid', en: 'Grid' },
  list: { id: 'Daftar', en: 'List' },
  columns: { id: 'Kolom', en: 'Columns' },
  all: { id: 'Semua', en: 'All' },
  allOutOfStock: { id: 'Semua produk stok habis', en: 'All products out of stock' },
  showAll: { id: 'Tampilkan semua', en: 'Show all' },
  noProductFound: { id: 'Produk tidak ditemukan', en: 'No products found' },
  previous: { id: 'Sebelumnya', en: 'Previous' },
  next: { id: 'Berikutnya', en: 'Next' },
  out: { id: 'HABIS', en: 'OUT' },
  stock: { id: 'STOK', en: 'STOCK' },
  inactiveSuffix: { id: ' nonaktif', en: ' is inactive' },
  noImage: { id: 'No Image', en: 'No Image' },
  variantStock: { id: 'Stok', en: 'Stock' },
  variantOut: { id: 'Stok Habis', en: 'Out of Stock' },
  addToCart: { id: 'Tambah ke Keranjang', en: 'Add to Cart' },
  quantity: { id: 'Jumlah', en: 'Quantity' },
  notFound: { id: 'tidak ditemukan', en: 'not found' },
} as const;

export type BrowserTextKey = keyof typeof TEXTS;

export const browserText: (key: BrowserTextKey, locale: string) => string = localTexts(TEXTS);

/** The not-found notice of a scanned code. */
export const notFoundText = (code: string, locale: string): string => `Barcode "${code}" ${browserText('notFound', locale)}`;
