// The camera barcode dialog: the host's native scanner where it can read codes (the bridge's
// camera overlay in the shell), otherwise quagga2 on a live picture inside the dialog.
import { useCallback, useEffect, useRef, useState } from 'react';
import { Camera, ScanLine, X } from 'lucide-react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { getPlatform, isBarcodeAvailable, openBarcodeScanner } from '../../printing/nativeBridge';
import { ensureBarcodeDetector } from './barcodeDetectorLayer';
import { startNativeScan } from './nativeScan';
import { createInPageReader, type InPageReader } from './quaggaReader';
import { createReaderGate, type ReaderGate } from './readerGate';
import { scannerText, type ScannerTextKey } from './scannerTexts';

export interface BarcodeScannerProps {
  isOpen: boolean;
  onClose: () => void;
  onScan: (code: string) => void;
  locale?: string;
  keepOpen?: boolean;
  /**
   * One-code mode: whether the dialog closes by itself once a code is read (default). When
   * false, reading stops and the dialog waits: the code's handler closes it, or leaves it open
   * for another try.
   */
  closeOnCode?: boolean;
  /** The in-page reader; tests give a fake one. */
  reader?: InPageReader;
}

function decideNativeMode(): boolean {
  const platform: string = getPlatform();
  const available = isBarcodeAvailable();
  console.log(`[BarcodeScanner] Platform: ${platform}, isBarcodeAvailable: ${available}`);
  return platform !== 'web' && platform !== 'macos' && available;
}

const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

const errorName = (error: unknown): string =>
  error && typeof error === 'object' && 'name' in error ? String((error as { name: unknown }).name) : '';

export function BarcodeScanner({ isOpen, onClose, onScan, locale = 'id', keepOpen = false, closeOnCode = true, reader: givenReader }: BarcodeScannerProps) {
  const [nativeMode] = useState(decideNativeMode);
  const [scanning, setScanning] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const viewport = useRef<HTMLDivElement>(null);
  const reader = useRef<InPageReader | null>(givenReader ?? null);
  const gate = useRef<ReaderGate | null>(null);
  // Each start and stop moves to a new session, so an answer for an old one is dropped.
  const session = useRef(0);
  const openRef = useRef(isOpen);
  openRef.current = isOpen;
  // The latest callbacks, for answers that arrive after a re-render.
  const latest = useRef({ onScan, onClose, keepOpen, closeOnCode });
  latest.current = { onScan, onClose, keepOpen, closeOnCode };
  const text = (key: ScannerTextKey) => scannerText(key, locale);

  const stop = useCallback(async () => {
    session.current += 1;
    gate.current?.stopped();
    setScanning(false);
    // Read before the awaits: the viewport element may be gone once the dialog unmounts.
    const view = viewport.current;
    if (reader.current) await reader.current.stop(view);
  }, []);

  const close = useCallback(() => {
    void stop();
    latest.current.onClose();
  }, [stop]);

  // Closing or unmounting always releases the camera.
  useEffect(() => {
    if (!isOpen) void stop();
    return () => void stop();
  }, [isOpen, stop]);

  const startInPage = async (mySession: number) => {
    setScanning(true);
    await nextFrame();
    if (session.current !== mySession) return;
    const fail = (key: ScannerTextKey) => {
      setError(text(key));
      setScanning(false);
    };
    if (typeof navigator.mediaDevices?.getUserMedia !== 'function') return fail('noCamera');
    const target = viewport.current;
    if (!target) return fail('noQuagga');
    reader.current ??= createInPageReader();
    const thisGate = createReaderGate({
      keepOpen: latest.current.keepOpen,
      onScan: (code) => latest.current.onScan(code),
      stop: () => void stop(),
      onClose: () => {
        if (latest.current.closeOnCode) latest.current.onClose();
      },
    });
    gate.current = thisGate;
    try {
      const initError = await reader.current.start(target, (code) => thisGate.detected(code));
      if (session.current !== mySession) {
        await reader.current.stop(target);
        return;
      }
      if (initError) {
        console.error('[Quagga] Init error:', initError);
        return fail(errorName(initError) === 'NotAllowedError' ? 'permissionDenied' : 'scanFailed');
      }
      thisGate.started();
    } catch (caught) {
      console.error('[Quagga] Error:', caught);
      fail(errorName(caught) === 'NotAllowedError' ? 'permissionDenied' : 'noCamera');
    }
  };

  const start = async () => {
    session.current += 1;
    const mySession = session.current;
    setError(null);
    setScanning(false);
    if (!nativeMode) return startInPage(mySession);
    // The bridge's scanner needs BarcodeDetector; put ours in place where the web view has none.
    await ensureBarcodeDetector();
    if (session.current !== mySession || !openRef.current) return;
    startNativeScan({
      keepOpen: latest.current.keepOpen,
      open: openBarcodeScanner,
      onScan: (code) => latest.current.onScan(code),
      onClose: () => latest.current.onClose(),
      closeOnCode: latest.current.closeOnCode,
      setError,
      setScanning,
      isOpen: () => openRef.current && session.current === mySession,
    });
  };

  if (!isOpen) return null;

  return (
    <div className="fixed inset-0 z-[300] flex items-center justify-center bg-black/60 p-4">
      <div role="dialog" aria-modal="true" aria-label={text('title')} className={`${MODAL_CARD_CLASS} max-w-lg`}>
        <div className="flex items-start gap-3 border-b border-gray-100 p-5">
          <div className="rounded-xl bg-purple-50 p-2 text-purple-600">
            <ScanLine size={20} aria-hidden="true" />
          </div>
          <div className="flex-1">
            <h2 className={MODAL_TITLE_CLASS}>{text('title')}</h2>
            <p className="text-xs text-gray-500">{text('subtitle')}</p>
          </div>
          <button type="button" aria-label={text('close')} className="rounded-lg p-1 text-gray-500 hover:bg-gray-100" onClick={close}>
            <X size={18} aria-hidden="true" />
          </button>
        </div>

        <div className="p-5">
          <div className="relative aspect-video w-full overflow-hidden rounded-2xl bg-gray-900">
            <div
              ref={viewport}
              data-testid="scanner-viewport"
              className={`absolute inset-0 [&_canvas]:hidden [&_video]:h-full [&_video]:w-full [&_video]:object-cover ${scanning ? '' : 'invisible'}`}
            />
            {scanning ? (
              <div className="pointer-events-none absolute inset-0 flex flex-col items-center justify-center">
                <div className="relative h-[160px] w-[256px]">
                  <span className="absolute left-0 top-0 h-6 w-6 rounded-tl-lg border-l-4 border-t-4 border-white" />
                  <span className="absolute right-0 top-0 h-6 w-6 rounded-tr-lg border-r-4 border-t-4 border-white" />
                  <span className="absolute bottom-0 left-0 h-6 w-6 rounded-bl-lg border-b-4 border-l-4 border-white" />
                  <span className="absolute bottom-0 right-0 h-6 w-6 rounded-br-lg border-b-4 border-r-4 border-white" />
                  <span className="absolute left-2 right-2 top-1/2 h-0.5 animate-pulse bg-red-500" />
                </div>
                <p className="mt-3 text-sm text-white">{text('scanning')}</p>
              </div>
            ) : (
              <div className="absolute inset-0 flex flex-col items-center justify-center gap-3 p-4 text-center text-white">
                {error !== null ? (
                  <>
                    <p role="alert" className="text-sm text-red-200">
                      {error}
                    </p>
                    <button type="button" className={MODAL_PRIMARY_BUTTON_CLASS} onClick={() => void start()}>
                      {text('startScan')}
                    </button>
                  </>
                ) : (
                  <>
                    <Camera size={40} aria-hidden="true" className="text-gray-400" />
                    <p className="text-sm text-gray-300">{text('useCamera')}</p>
                  </>
                )}
              </div>
            )}
          </div>
          {!scanning && error === null && (
            <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} mt-4 w-full`} onClick={() => void start()}>
              <Camera size={16} aria-hidden="true" />
              {text('useCamera')}
            </button>
          )}
          {!scanning && error !== null && (
            <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} mt-4 w-full`} onClick={() => void start()}>
              {text('startScan')}
            </button>
          )}
        </div>

        <div className="border-t border-gray-100 p-4">
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} w-full`} onClick={close}>
            {text('cancel')}
          </button>
        </div>
      </div>
    </div>
  );
}
