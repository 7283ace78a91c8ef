// The picture encoder of the media store, as one classic script for a page under test (the
// browser checks and the real window): window.__morvelMedia.
import { fitWithin, resizeImageToWebp } from '../../React/core/media/resizeImage';

/** A photo-like picture of the given size, as a PNG, and what the media store makes of it. */
async function storedFormOf(width: number, height: number) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('no 2d canvas');
  const gradient = context.createLinearGradient(0, 0, width, height);
  gradient.addColorStop(0, '#b91c1c');
  gradient.addColorStop(1, '#1d4ed8');
  context.fillStyle = gradient;
  context.fillRect(0, 0, width, height);
  const png = await new Promise<Blob>((resolve, reject) => canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('no PNG'))), 'image/png'));
  const stored = await resizeImageToWebp(png);
  const bitmap = await createImageBitmap(stored);
  const head = Array.from(new Uint8Array(await stored.slice(0, 12).arrayBuffer()));
  return { type: stored.type, width: bitmap.width, height: bitmap.height, bytes: stored.size, pngBytes: png.size, head };
}

(window as unknown as { __morvelMedia: unknown }).__morvelMedia = { storedFormOf, fitWithin };
