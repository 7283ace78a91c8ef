// The in-page reader (quagga2) on a live camera picture, for a host without a native scanner.
// Loaded on first use: inside the shell the native scanner is used and quagga2 never loads.
import type { QuaggaJSConfigObject, QuaggaJSResultObject, QuaggaJSStatic } from '@ericblade/quagga2';

export const READERS = ['ean_reader', 'ean_8_reader', 'upc_reader', 'upc_e_reader', 'code_128_reader', 'code_39_reader'] as const;

export function readerConfig(target: Element, cores: number | undefined): QuaggaJSConfigObject {
  return {
    inputStream: {
      type: 'LiveStream',
      target,
      constraints: {
        facingMode: 'environment',
        width: { min: 640, ideal: 1280, max: 1920 },
        height: { min: 480, ideal: 720, max: 1080 },
        aspectRatio: { min: 1, max: 2 },
      },
    },
    locator: { patchSize: 'medium', halfSample: true },
    numOfWorkers: cores && cores > 0 ? cores : 4,
    decoder: { readers: [...READERS] },
    locate: true,
  };
}

export type LoadQuagga = () => Promise<QuaggaJSStatic>;

export const loadQuagga: LoadQuagga = async () => (await import('@ericblade/quagga2')).default;

export interface InPageReader {
  /** Initialises and starts; resolves with the initialisation error, or null once it runs. */
  start(target: Element, onCode: (code: unknown) => void): Promise<unknown>;
  /** Stops the reader, releases the camera and empties the viewport; each step on its own. */
  stop(viewport: Element | null): Promise<void>;
}

export function createInPageReader(load: LoadQuagga = loadQuagga): InPageReader {
  let quagga: QuaggaJSStatic | null = null;
  let running = false;
  let handler: ((result: QuaggaJSResultObject) => void) | null = null;

  return {
    async start(target, onCode) {
      const reader = (quagga ??= await load());
      const initError = await new Promise<unknown>((resolve) => {
        // The callback carries the outcome; a rejected promise without it counts as a failure too.
        Promise.resolve(reader.init(readerConfig(target, navigator.hardwareConcurrency), (error: unknown) => resolve(error ?? null))).catch(
          (error: unknown) => resolve(error ?? new Error('Quagga init failed')),
        );
      });
      if (initError) return initError;
      if (handler) reader.offDetected(handler);
      handler = (result) => onCode(result?.codeResult?.code);
      reader.onDetected(handler);
      reader.start();
      running = true;
      return null;
    },

    async stop(viewport) {
      const reader = quagga;
      if (reader && running) {
        running = false;
        try {
          if (handler) reader.offDetected(handler);
          handler = null;
          await reader.stop();
        } catch (error) {
          console.error('[Quagga] Stop error:', error);
        }
      }
      if (reader) {
        try {
          await reader.CameraAccess.release();
        } catch (error) {
          console.error('[Quagga] Camera release error:', error);
        }
      }
      try {
        releaseViewportMedia(viewport);
      } catch (error) {
        console.error('[Quagga] DOM media cleanup error:', error);
      }
    },
  };
}

/** Stops every track of every video in the viewport, detaches it and empties the viewport. */
export function releaseViewportMedia(viewport: Element | null): void {
  if (!viewport) return;
  for (const video of Array.from(viewport.querySelectorAll('video'))) {
    const stream = video.srcObject;
    if (stream && typeof (stream as MediaStream).getTracks === 'function') {
      for (const track of (stream as MediaStream).getTracks()) track.stop();
    }
    video.srcObject = null;
  }
  viewport.replaceChildren();
}
