// One press of the start button in native mode: the host's scanner (the bridge's camera
// overlay in the shell) reads a code; keep-open mode opens it again 150 ms later.
import type { ScanResult } from '../../printing/nativeBridge';
export const NATIVE_RESTART_MS = 150;

export interface NativeScanDeps {
  keepOpen: boolean;
  /** NativeBridge.openBarcodeScanner. */
  open(callback: (result: ScanResult) => void): void;
  onScan(code: string): void;
  onClose(): void;
  /** One-code mode: close once a code is read (default); false leaves closing to `onScan`'s handler. */
  closeOnCode?: boolean;
  setError(text: string | null): void;
  setScanning(scanning: boolean): void;
  /** Whether the dialog is still open (a restart waits 150 ms). */
  isOpen(): boolean;
  setTimer?: (run: () => void, ms: number) => unknown;
}

const CANCELLED = /dibatalkan|cancel/i;

function errorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return error === undefined || error === null ? '' : String(error);
}

/** Opens the host's scanner; the result arrives through its callback. */
export function startNativeScan(deps: NativeScanDeps): void {
  const setTimer = deps.setTimer ?? ((run: () => void, ms: number) => setTimeout(run, ms));
  deps.open((result) => {
    const code = result?.success === true && typeof result.barcode === 'string' ? result.barcode : '';
    if (code !== '') {
      // Every read counts: the overlay closes after each code, so the same code read again is
      // another item (two identical items scanned quickly are two).
      deps.onScan(code);
      if (deps.keepOpen) {
        setTimer(() => {
          if (deps.isOpen()) startNativeScan(deps);
        }, NATIVE_RESTART_MS);
        return;
      }
      deps.setScanning(false);
      if (deps.closeOnCode !== false) deps.onClose();
      return;
    }
    const error = errorText(result?.error);
    if (CANCELLED.test(error)) {
      deps.setError(null);
      deps.setScanning(false);
      deps.onClose();
      return;
    }
    if (error !== '') deps.setError(error);
    deps.setScanning(false);
  });
}
