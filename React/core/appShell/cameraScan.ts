// What a code read by the camera scanner does when the scanner was opened without a callback:
// the barcode lookup decides whether the scanner closes.
import type { BarcodeLookupResult, LookupBarcode } from '../keyboard/wedgeToast';

export interface CameraScanDeps {
  lookupBarcode: LookupBarcode | null;
  locale: string;
  setSearchQuery(query: string): void;
  closeScanner(): void;
  showToast(message: string, type: 'error'): void;
}

export function cameraNotFoundText(code: string, locale: string): string {
  return locale === 'en' ? `Barcode "${code}" not found` : `Barcode "${code}" tidak ditemukan`;
}

export async function handleCameraScan(code: string, deps: CameraScanDeps): Promise<BarcodeLookupResult> {
  let result: BarcodeLookupResult = false;
  try {
    result = deps.lookupBarcode ? await deps.lookupBarcode(code) : false;
  } catch (error) {
    console.warn('[Scanner] Barcode lookup failed:', error);
    result = false;
  }
  if (result === 'added') {
    deps.setSearchQuery('');
    deps.closeScanner();
  } else if (result === 'searched') {
    deps.closeScanner();
  } else {
    // The scanner stays open for another try.
    deps.showToast(cameraNotFoundText(code, deps.locale), 'error');
  }
  return result;
}
