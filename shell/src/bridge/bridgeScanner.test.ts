import { describe, expect, it, vi } from 'vitest';
import { deferred, openBridgePage, settle, type BridgeWindow, type Deferred } from './bridgeTestPage';

interface DetectedCode {
  rawValue: string;
  format?: string;
}

interface FakeTrack {
  stop: ReturnType<typeof vi.fn>;
}

interface Camera {
  requests: unknown[];
  streams: { getTracks(): FakeTrack[] }[];
  tracks: FakeTrack[];
  pending: Deferred<void>[];
}

interface Detector {
  created: unknown[];
  frames: unknown[];
  // Each detect() takes the next answer; an Error rejects, the last answer repeats.
  answers: (DetectedCode[] | Error)[];
}

type Options = { camera?: 'grant' | 'ask' | 'refuse' | 'none'; detector?: boolean; answers?: (DetectedCode[] | Error)[] };

async function openScannerPage(options: Options = {}) {
  const camera: Camera = { requests: [], streams: [], tracks: [], pending: [] };
  const detector: Detector = { created: [], frames: [], answers: options.answers ?? [[]] };
  const results: unknown[] = [];

  const prepare = (window: BridgeWindow) => {
    window.HTMLMediaElement.prototype.play = () => Promise.resolve();
    const mode = options.camera ?? 'grant';
    if (mode !== 'none') {
      const getUserMedia = async (constraints: unknown) => {
        camera.requests.push(constraints);
        if (mode === 'refuse') throw new window.DOMException('Permission denied', 'NotAllowedError');
        if (mode === 'ask') {
          const answer = deferred<void>();
          camera.pending.push(answer);
          await answer.promise;
        }
        const track: FakeTrack = { stop: vi.fn() };
        camera.tracks.push(track);
        const stream = { getTracks: () => [track] };
        camera.streams.push(stream);
        return stream;
      };
      Object.defineProperty(window.navigator, 'mediaDevices', { value: { getUserMedia }, configurable: true });
    }
    if (options.detector !== false) {
      window.BarcodeDetector = class {
        constructor(init: unknown) {
          detector.created.push(init);
        }

        detect(source: unknown): Promise<DetectedCode[]> {
          detector.frames.push(source);
          const answer = detector.answers.length > 1 ? detector.answers.shift()! : detector.answers[0];
          return answer instanceof Error ? Promise.reject(answer) : Promise.resolve(answer);
        }
      };
    }
    window.onBarcodeScanned = (result) => results.push(result);
  };

  const page = await openBridgePage({ prepare });
  const overlays = () =>
    [...page.window.document.body.children].filter((node) => node.querySelector('video') !== null) as HTMLElement[];
  return { page, camera, detector, results, overlays };
}

describe('camera scanner', () => {
  it('shows the overlay, scans every 140 ms and reports the first code of a frame', async () => {
    const { page, camera, detector, results, overlays } = await openScannerPage({
      answers: [[], [{ rawValue: '8991234567890', format: 'ean_13' }, { rawValue: 'SECOND', format: 'qr_code' }]],
    });
    page.bridge.openBarcodeScanner();
    await settle();

    const [overlay] = overlays();
    expect(overlay.style.position).toBe('fixed');
    expect(overlay.style.zIndex).toBe('2147483647');
    expect(overlay.style.background).toBe('rgba(0, 0, 0, 0.9)');
    expect([...overlay.children].map((node) => node.tagName)).toEqual(['VIDEO', 'DIV', 'BUTTON']);
    expect(overlay.textContent).toBe('Arahkan kamera ke barcodeBatal');
    const video = overlay.querySelector('video')!;
    expect(video.muted).toBe(true);
    expect(video.hasAttribute('playsinline')).toBe(true);

    expect(camera.requests).toEqual([
      { video: { facingMode: 'environment', width: { ideal: 1280 }, height: { ideal: 720 } }, audio: false },
    ]);
    expect(detector.created).toEqual([
      { formats: ['ean_13', 'ean_8', 'upc_a', 'upc_e', 'code_128', 'code_39', 'qr_code'] },
    ]);
    expect(detector.frames).toEqual([video]);

    page.clock.advance(139);
    await settle();
    expect(detector.frames).toHaveLength(1);
    page.clock.advance(1);
    await settle();

    expect(detector.frames).toHaveLength(2);
    expect(results).toEqual([{ success: true, barcode: '8991234567890', format: 'ean_13' }]);
    expect(overlays()).toEqual([]);
    expect(camera.tracks[0].stop).toHaveBeenCalledTimes(1);
    expect(page.clock.pendingTimers).toBe(0);
  });

  const frames: [string, (DetectedCode[] | Error)[], unknown][] = [
    ['a code without format', [[{ rawValue: 'ABC-123' }]], { success: true, barcode: 'ABC-123', format: 'unknown' }],
    ['an empty raw value, then a code', [[{ rawValue: '' }], [{ rawValue: '42', format: 'code_128' }]], { success: true, barcode: '42', format: 'code_128' }],
    ['a detection error, then a code', [new Error('frame not ready'), [{ rawValue: '7', format: 'ean_8' }]], { success: true, barcode: '7', format: 'ean_8' }],
  ];

  it.each(frames)('reads %s', async (_name, answers, expected) => {
    const { page, results } = await openScannerPage({ answers });
    page.bridge.openBarcodeScanner();
    await settle();
    for (let i = 0; i < 3 && results.length === 0; i += 1) {
      page.clock.advance(140);
      await settle();
    }
    expect(results).toEqual([expected]);
  });

  it('ignores a second open while it runs: one overlay, one camera, one result', async () => {
    const { page, camera, results, overlays } = await openScannerPage({ answers: [[], [{ rawValue: '1', format: 'ean_13' }]] });
    page.bridge.openBarcodeScanner();
    page.bridge.openBarcodeScanner();
    await settle();
    page.bridge.openBarcodeScanner();
    await settle();
    expect(overlays()).toHaveLength(1);
    expect(camera.requests).toHaveLength(1);

    page.clock.advance(140);
    await settle();
    expect(results).toHaveLength(1);
  });

  it('reports a refused camera with its error text and removes the overlay', async () => {
    const { page, results, overlays } = await openScannerPage({ camera: 'refuse' });
    page.bridge.openBarcodeScanner();
    await settle();
    expect(results).toEqual([{ success: false, error: 'NotAllowedError: Permission denied' }]);
    expect(overlays()).toEqual([]);
  });

  it('starts the camera, then releases it when the web view has no BarcodeDetector', async () => {
    const { page, camera, results, overlays } = await openScannerPage({ detector: false });
    page.bridge.openBarcodeScanner();
    await settle();
    expect(camera.requests).toHaveLength(1);
    expect(camera.tracks[0].stop).toHaveBeenCalledTimes(1);
    expect(results).toEqual([{ success: false, error: 'Error: BarcodeDetector tidak tersedia di WebView2 ini' }]);
    expect(overlays()).toEqual([]);
  });

  it('fails at once without a camera interface', async () => {
    const { page, results, overlays } = await openScannerPage({ camera: 'none' });
    page.bridge.openBarcodeScanner();
    await settle();
    expect(results).toEqual([{ success: false, error: 'Error: Camera API tidak tersedia' }]);
    expect(overlays()).toEqual([]);
  });

  it('closes at once on cancel during the camera request and releases the camera when it arrives', async () => {
    const { page, camera, detector, results, overlays } = await openScannerPage({ camera: 'ask' });
    page.bridge.openBarcodeScanner();
    await settle();

    overlays()[0].querySelector('button')!.click();
    expect(overlays()).toEqual([]);
    expect(results).toEqual([{ success: false, error: 'Scan dibatalkan' }]);

    camera.pending[0].resolve();
    await settle();
    expect(camera.tracks[0].stop).toHaveBeenCalledTimes(1);
    expect(detector.created).toEqual([]);
    expect(results).toHaveLength(1);
  });

  it('stops scanning frames on cancel', async () => {
    const { page, camera, detector, results, overlays } = await openScannerPage();
    page.bridge.openBarcodeScanner();
    await settle();
    expect(page.clock.pendingTimers).toBe(1);

    overlays()[0].querySelector('button')!.click();
    expect(page.clock.pendingTimers).toBe(0);
    expect(camera.tracks[0].stop).toHaveBeenCalledTimes(1);
    page.clock.advance(1000);
    await settle();
    expect(detector.frames).toHaveLength(1);
    expect(results).toEqual([{ success: false, error: 'Scan dibatalkan' }]);
  });

  it('opens again after a run and keeps a late camera of an earlier run out of the new one', async () => {
    const { page, camera, results, overlays } = await openScannerPage({ camera: 'ask', answers: [[{ rawValue: '5', format: 'ean_13' }]] });
    page.bridge.openBarcodeScanner();
    await settle();
    overlays()[0].querySelector('button')!.click();

    page.bridge.openBarcodeScanner();
    await settle();
    expect(overlays()).toHaveLength(1);

    camera.pending[0].resolve();
    await settle();
    expect(camera.tracks[0].stop).toHaveBeenCalledTimes(1);
    expect(overlays()).toHaveLength(1);

    camera.pending[1].resolve();
    await settle();
    expect(results).toEqual([
      { success: false, error: 'Scan dibatalkan' },
      { success: true, barcode: '5', format: 'ean_13' },
    ]);
    expect(camera.tracks[1].stop).toHaveBeenCalledTimes(1);
    expect(overlays()).toEqual([]);
  });
});
