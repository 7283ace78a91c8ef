// The product screens' own texts that the shared dictionary does not hold.
import { localTexts } from '../../i18n/localTexts';

export const productText = localTexts({
  nameFirst: { id: 'Isi nama produk dulu sebelum mengatur varian.', en: 'Isi nama produk dulu sebelum mengatur varian.' },
  showOnline: { id: 'Tampil Online', en: 'Show Online' },
  basicTab: { id: 'Dasar', en: 'Basic' },
  variantsTab: { id: 'Varian', en: 'Variants' },
  barcodeEmpty: { id: 'Barcode kosong', en: 'Barcode is empty' },
  barcodeTooShort: { id: 'Barcode terlalu pendek', en: 'Barcode is too short' },
  nameRequired: { id: 'Nama produk wajib diisi', en: 'Product name is required' },
  priceRequired: { id: 'Harga wajib diisi', en: 'Price is required' },
  stockRequired: { id: 'Stok wajib diisi', en: 'Stock is required' },
  barcodeMinLength: { id: 'Barcode minimal 6 karakter', en: 'Barcode must be at least 6 characters' },
  noVariantSkus: {
    id: 'Tambahkan minimal satu opsi di setiap grup varian sebelum menyimpan.',
    en: 'Add at least one option to every variant group before saving.',
  },
  saveFailed: { id: 'Gagal menyimpan produk: ', en: 'Could not save the product: ' },
  scanTitle: { id: 'Scan Barcode (Camera/Scanner)', en: 'Scan Barcode (Camera/Scanner)' },
  featureProduct: { id: 'Feature Product', en: 'Feature Product' },
  printLabel: { id: 'Cetak Label', en: 'Print Label' },
  scanCamera: { id: 'Scan Kamera', en: 'Camera Scan' },
  chooseImage: { id: 'Pilih Gambar', en: 'Choose Image' },
  removeGroup: { id: 'Hapus Grup', en: 'Remove Group' },
  removeOption: { id: 'Hapus Opsi', en: 'Remove Option' },
  removeTier: { id: 'Hapus Tingkat', en: 'Remove Tier' },
  minQty: { id: 'Min. Qty', en: 'Min. Qty' },
  searchVariant: { id: 'Cari varian...', en: 'Search variants...' },
  applyValue: { id: 'Terapkan', en: 'Apply' },
});
