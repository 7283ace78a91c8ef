// The shop logo as thermal printers need it: a PNG at most 512 pixels wide, never enlarged,
// every visible pixel black or white by its luminance, transparency kept.

export const LOGO_MAX_WIDTH = 512;
const BLACK_BELOW = 190;

/** The type test of the file input: the MIME type or the name (any case) decides. */
export function isPngFile(file: Pick<File, 'type' | 'name'>): boolean {
  return file.type === 'image/png' || file.name.toLowerCase().endsWith('.png');
}

export function logoSize(naturalWidth: number, naturalHeight: number): { width: number; height: number } {
  const scale = Math.min(1, LOGO_MAX_WIDTH / naturalWidth);
  return { width: Math.max(1, Math.round(naturalWidth * scale)), height: Math.max(1, Math.round(naturalHeight * scale)) };
}

/** In place over RGBA bytes: fully transparent pixels stay untouched. */
export function toBlackAndWhite(rgba: Uint8ClampedArray | Uint8Array): void {
  for (let at = 0; at + 3 < rgba.length; at += 4) {
    if (rgba[at + 3] === 0) continue;
    const luminance = 0.2126 * rgba[at] + 0.7152 * rgba[at + 1] + 0.0722 * rgba[at + 2];
    const level = luminance < BLACK_BELOW ? 0 : 255;
    rgba[at] = level;
    rgba[at + 1] = level;
    rgba[at + 2] = level;
  }
}

function loadImage(file: Blob): Promise<HTMLImageElement> {
  const url = URL.createObjectURL(file);
  return new Promise<HTMLImageElement>((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error('Failed to load selected image'));
    image.src = url;
  }).finally(() => URL.revokeObjectURL(url));
}

/** The stored logo: the picture scaled, turned black and white, as a PNG data URL. */
export async function convertLogo(file: Blob): Promise<string> {
  const image = await loadImage(file);
  const { width, height } = logoSize(image.naturalWidth, image.naturalHeight);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('Canvas not supported');
  context.drawImage(image, 0, 0, width, height);
  const pixels = context.getImageData(0, 0, width, height);
  toBlackAndWhite(pixels.data);
  context.putImageData(pixels, 0, 0);
  return canvas.toDataURL('image/png');
}
