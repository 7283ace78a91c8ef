// The notice shown for a code read by the keyboard-wedge reader.
import type { ToastType } from '../toast/toastList';

export type BarcodeLookupResult = 'added' | 'searched' | false;
export type LookupBarcode = (code: string) => BarcodeLookupResult | Promise<BarcodeLookupResult>;

export function wedgeToast(code: string, result: BarcodeLookupResult, locale: string): { message: string; type: ToastType } {
  const en = locale === 'en';
  const quoted = `"${code}"`;
  if (result === 'added') {
    return { type: 'success', message: en ? `✅ Barcode ${quoted} added to cart` : `✅ Barcode ${quoted} ditambahkan ke keranjang` };
  }
  if (result === 'searched') {
    return { type: 'success', message: en ? `🔍 Barcode ${quoted} found in list` : `🔍 Barcode ${quoted} ditemukan di daftar` };
  }
  return { type: 'error', message: en ? `❌ Barcode ${quoted} not found` : `❌ Barcode ${quoted} tidak ditemukan` };
}
