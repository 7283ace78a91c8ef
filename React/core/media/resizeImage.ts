// Pictures as the media store keeps them: the longer side at most 1000 pixels, re-encoded as
// WebP. A web view whose canvas cannot write WebP (it hands back PNG instead) gets JPEG at the
// same quality on a white ground: far smaller than PNG for photographs.
export const MEDIA_MAX_SIDE = 1000;
export const MEDIA_QUALITY = 0.85;

/** The size to draw at: scaled down to fit `maxSide`, never enlarged, each side rounded. */
export function fitWithin(width: number, height: number, maxSide = MEDIA_MAX_SIDE): { width: number; height: number } {
  const longer = Math.max(width, height);
  if (longer <= maxSide) return { width, height };
  const scale = maxSide / longer;
  return { width: Math.round(width * scale), height: Math.round(height * scale) };
}

function loadImage(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error('Image load failed'));
    image.src = url;
  });
}

function encode(canvas: HTMLCanvasElement, type: string, quality: number): Promise<Blob | null> {
  return new Promise((resolve) => canvas.toBlob(resolve, type, quality));
}

/** The picture re-encoded for the media store (WebP, else JPEG where the web view cannot write WebP). */
export async function resizeImageToWebp(file: Blob, maxSide = MEDIA_MAX_SIDE, quality = MEDIA_QUALITY): Promise<Blob> {
  const url = URL.createObjectURL(file);
  let canvas: HTMLCanvasElement;
  try {
    const image = await loadImage(url);
    const size = fitWithin(image.naturalWidth, image.naturalHeight, maxSide);
    canvas = document.createElement('canvas');
    canvas.width = size.width;
    canvas.height = size.height;
    const context = canvas.getContext('2d');
    if (!context) throw new Error('Canvas not supported');
    context.drawImage(image, 0, 0, size.width, size.height);
  } finally {
    URL.revokeObjectURL(url);
  }
  const webp = await encode(canvas, 'image/webp', quality);
  if (webp && webp.size > 0 && webp.type === 'image/webp') return webp;
  // JPEG has no transparency: paint white behind what was drawn, not black.
  const context = canvas.getContext('2d');
  if (context) {
    context.globalCompositeOperation = 'destination-over';
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, canvas.width, canvas.height);
  }
  const jpeg = await encode(canvas, 'image/jpeg', quality);
  if (!jpeg || jpeg.size === 0) throw new Error('Image resize failed');
  return jpeg;
}
