// One press of the start button in native mode: the host's scanner (the bridge's camera
// overlay in the shell) reads a code; keep-open mode opens it again 150 ms later.
import type { ScanResult } from '../../printing/nativeBridge';
import { ACCEPTANCE_GAP_MS } from './readerGate';

export const NATIVE_RESTART_MS = 150;

export interface NativeScanDeps {
  keepOpen: boolean;
  /** NativeBridge.openBarcodeScanner. */
  open(callback: (result: ScanResult) => void): void;
  onScan(code: string): void;
  onClose(): void;
  setError(text: string | null): void;
  setScanning(scanning: boolean): void;
  /** Whether the dialog is still open (a restart waits 150 ms). */
  isOpen(): boolean;
  setTimer?: (run: () => void, ms: number) => unknown;
  now?: () => number;
}

/** The last code handed on in this run of keep-open scanning. */
interface LastCode {
  code: string | null;
  at: number;
}

const CANCELLED = /dibatalkan|cancel/i;

function errorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return error === undefined || error === null ? '' : String(error);
}

/** Opens the host's scanner; the result arrives through its callback. */
export function startNativeScan(deps: NativeScanDeps, last: LastCode = { code: null, at: 0 }): void {
  const setTimer = deps.setTimer ?? ((run: () => void, ms: number) => setTimeout(run, ms));
  const now = deps.now ?? Date.now;
  deps.open((result) => {
    const code = result?.success === true && typeof result.barcode === 'string' ? result.barcode : '';
    if (code !== '') {
      // Reopened 150 ms after a read, the overlay sees the same item still in front of the
      // camera: like the in-page reader, one code counts once per acceptance gap.
      const repeat = deps.keepOpen && code === last.code && now() - last.at < ACCEPTANCE_GAP_MS;
      if (!repeat) {
        last.code = code;
        last.at = now();
        deps.onScan(code);
      }
      if (deps.keepOpen) {
        setTimer(() => {
          if (deps.isOpen()) startNativeScan(deps, last);
        }, NATIVE_RESTART_MS);
        return;
      }
      deps.setScanning(false);
      deps.onClose();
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
