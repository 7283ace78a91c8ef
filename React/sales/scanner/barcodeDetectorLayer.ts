// BarcodeDetector where the web view lacks it (WebKitGTK, desktop Chromium): the ZXing
// decoder compiled to WebAssembly. Its .wasm file is part of the page's own build, so the
// shell serves it from the embedded web files; nothing is fetched from elsewhere.
import wasmAsset from 'zxing-wasm/reader/zxing_reader.wasm?url';

/** The part of the Barcode Detection API the bridge's scanner uses. */
export interface BarcodeDetectorLike {
  detect(source: unknown): Promise<{ rawValue: string; format: string }[]>;
}
export type BarcodeDetectorConstructor = new (options?: { formats?: string[] }) => BarcodeDetectorLike;

interface DetectorHost {
  BarcodeDetector?: BarcodeDetectorConstructor;
}

/** The decoder's address, resolved against the page (the build uses relative asset paths). */
export function decoderWasmUrl(baseUri: string = document.baseURI): string {
  return new URL(wasmAsset, baseUri).href;
}

/** Where the decoder's glue code looks for its files: ours for the .wasm, its own folder otherwise. */
export function locateDecoderFile(path: string, prefix: string, baseUri?: string): string {
  return path.endsWith('.wasm') ? decoderWasmUrl(baseUri) : prefix + path;
}

let installing: Promise<boolean> | null = null;

/**
 * Makes `window.BarcodeDetector` exist: the web view's own when it has one, else the ZXing
 * one. Resolves true when a detector is there; false when the decoder could not be loaded.
 */
export function ensureBarcodeDetector(host: DetectorHost = window as unknown as DetectorHost): Promise<boolean> {
  if (typeof host.BarcodeDetector !== 'undefined') return Promise.resolve(true);
  installing ??= (async () => {
    try {
      const { BarcodeDetector, prepareZXingModule } = await import('barcode-detector/ponyfill');
      // Overrides first: the first detector built loads the module with them.
      prepareZXingModule({ overrides: { locateFile: (path: string, prefix: string) => locateDecoderFile(path, prefix) }, fireImmediately: false });
      if (typeof host.BarcodeDetector === 'undefined') host.BarcodeDetector = BarcodeDetector as unknown as BarcodeDetectorConstructor;
      return true;
    } catch (error) {
      console.error('[BarcodeScanner] Barcode decoder could not be loaded:', error);
      installing = null;
      return false;
    }
  })();
  return installing;
}
