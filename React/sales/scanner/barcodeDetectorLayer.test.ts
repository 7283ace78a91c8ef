import { describe, expect, it } from 'vitest';
import { decoderWasmUrl, ensureBarcodeDetector, locateDecoderFile, type BarcodeDetectorConstructor } from './barcodeDetectorLayer';

describe('the BarcodeDetector layer', () => {
  it('finds the decoder among the page\'s own files, never on another host', () => {
    const page = 'morvel://localhost/index.html';
    const wasm = new URL(locateDecoderFile('zxing_reader.wasm', 'https://cdn.example/', page));
    expect(wasm.protocol).toBe('morvel:');
    expect(wasm.host).toBe('localhost');
    expect(wasm.pathname).toMatch(/zxing_reader.*\.wasm$/);
    expect(decoderWasmUrl('http://127.0.0.1:4100/')).toMatch(/^http:\/\/127\.0\.0\.1:4100\/.*zxing_reader.*\.wasm$/);
    // Anything else the glue asks for stays beside it.
    expect(locateDecoderFile('zxing_reader.data', 'http://127.0.0.1:4100/assets/')).toBe('http://127.0.0.1:4100/assets/zxing_reader.data');
  });

  it('keeps a detector the web view has', async () => {
    class Native {
      async detect() {
        return [];
      }
    }
    const host: { BarcodeDetector?: BarcodeDetectorConstructor } = { BarcodeDetector: Native };
    expect(await ensureBarcodeDetector(host)).toBe(true);
    expect(host.BarcodeDetector).toBe(Native);
  });

  it('puts the ZXing detector in place where there is none, with the bridge\'s formats', async () => {
    const host: { BarcodeDetector?: BarcodeDetectorConstructor } = {};
    expect(await ensureBarcodeDetector(host)).toBe(true);
    expect(typeof host.BarcodeDetector).toBe('function');
    const formats = ['ean_13', 'ean_8', 'upc_a', 'upc_e', 'code_128', 'code_39', 'qr_code'];
    const Detector = host.BarcodeDetector as unknown as { getSupportedFormats(): Promise<string[]> };
    const supported = await Detector.getSupportedFormats();
    expect(formats.filter((format) => !supported.includes(format))).toEqual([]);
  });
});
