// Where a product image chosen in the form is kept.
//
// Seam: the media store (`saveProductImageBlob`, which stores a WebP under a "media_" id and
// queues its upload) belongs to the media module. Until it is part of this build, a chosen
// file is kept the way existing records already hold images: as a URL in `image_url_1`, here
// the file's data URL. Replace `storeProductImage` with the media store's call when it lands.

export type StoreProductImage = (file: File, productId: string) => Promise<string>;

function readAsDataUrl(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error('The image file could not be read'));
    reader.readAsDataURL(file);
  });
}

export const storeProductImage: StoreProductImage = async (file) => readAsDataUrl(file);

/** A URL an <img> can show directly (a stored data URL or a web address); media ids are not. */
export function displayableImage(reference: string | null | undefined): string | null {
  if (!reference) return null;
  return /^(data:|blob:|https?:|\/)/.test(reference) ? reference : null;
}
