// Pictures for thermal printers: an image drawn on a white canvas, reduced to black and white
// and wrapped in one ESC/POS GS v 0 raster block.

const TAG = '[ESC/POS]';

export const DEFAULT_RASTER_WIDTH = 384;

const ALIGN_CENTRE = [0x1b, 0x61, 0x01];
const ALIGN_LEFT = [0x1b, 0x61, 0x00];
const GS_V_0 = [0x1d, 0x76, 0x30, 0x00];

export interface RasterSize {
  width: number;
  height: number;
}

/** The printed size in dots: scaled down to `maxWidth`, the width a multiple of 8 (at least 8). */
export function rasterSize(width: number, height: number, maxWidth = DEFAULT_RASTER_WIDTH): RasterSize {
  let w = width;
  let h = height;
  if (w > maxWidth) {
    h = (h * maxWidth) / w;
    w = maxWidth;
  }
  w = Math.floor(w / 8) * 8;
  if (w === 0) w = 8;
  return { width: w, height: Math.max(0, Math.floor(h)) };
}

/** 0.299 R + 0.587 G + 0.114 B below 128 prints black (in thousandths: a grey of 128 is exactly 128). */
export function isDarkPixel(red: number, green: number, blue: number): boolean {
  return 299 * red + 587 * green + 114 * blue < 128_000;
}

/**
 * The raster block for RGBA pixels already composed on white (`width` a multiple of 8):
 * ESC a 1, GS v 0 0, bytes a row and height (low byte first), the rows top first with the
 * leftmost pixel in the most significant bit, ESC a 0.
 */
export function rasterFromPixels(pixels: Uint8ClampedArray | Uint8Array, width: number, height: number): Uint8Array {
  if (width % 8 !== 0 || width <= 0) throw new Error(`${TAG} raster width must be a positive multiple of 8, got ${width}`);
  if (pixels.length < width * height * 4) throw new Error(`${TAG} ${pixels.length} bytes cannot hold ${width} x ${height} pixels`);
  const rowBytes = width / 8;
  const header = [...ALIGN_CENTRE, ...GS_V_0, rowBytes & 0xff, (rowBytes >> 8) & 0xff, height & 0xff, (height >> 8) & 0xff];
  const block = new Uint8Array(header.length + rowBytes * height + ALIGN_LEFT.length);
  block.set(header, 0);
  let out = header.length;
  for (let y = 0; y < height; y += 1) {
    for (let byte = 0; byte < rowBytes; byte += 1) {
      let bits = 0;
      for (let bit = 0; bit < 8; bit += 1) {
        const at = (y * width + byte * 8 + bit) * 4;
        if (isDarkPixel(pixels[at], pixels[at + 1], pixels[at + 2])) bits |= 0x80 >> bit;
      }
      block[out] = bits;
      out += 1;
    }
  }
  block.set(ALIGN_LEFT, out);
  return block;
}

function loadImage(source: string): Promise<HTMLImageElement | null> {
  return new Promise((resolve) => {
    const image = new Image();
    image.crossOrigin = 'anonymous';
    image.onload = () => resolve(image);
    image.onerror = () => {
      console.error(`${TAG} Failed to load image`);
      resolve(null);
    };
    image.src = source;
  });
}

/**
 * The raster block of an image (URL or data URL) at most `maxWidth` dots wide, or null when
 * the image cannot be loaded or drawn: callers then print without the picture. Never throws.
 */
export async function imageToEscPosBitmap(source: string, maxWidth = DEFAULT_RASTER_WIDTH): Promise<Uint8Array | null> {
  try {
    const image = await loadImage(source);
    if (!image) return null;
    try {
      const { width, height } = rasterSize(image.naturalWidth || image.width, image.naturalHeight || image.height, maxWidth);
      if (height === 0) return null;
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d');
      if (!context) return null;
      // Transparent parts of a logo must print white, not black.
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, width, height);
      context.drawImage(image, 0, 0, width, height);
      return rasterFromPixels(context.getImageData(0, 0, width, height).data, width, height);
    } catch (error) {
      console.error(`${TAG} Bitmap conversion error:`, error);
      return null;
    }
  } catch (error) {
    console.error(`${TAG} Image processing error:`, error);
    return null;
  }
}
