// Where a product image chosen in the form is kept: the media store (resized, its upload
// queued) under the product's media id; and how a stored reference is shown.
import { saveProductImageBlob } from '../../core/media/productImages';
import { useMediaImage } from '../../core/media/useMediaImage';

export type StoreProductImage = (file: File, productId: string) => Promise<string>;

export const storeProductImage: StoreProductImage = (file, productId) => saveProductImageBlob(productId, file);

/** A URL an <img> can show directly (a stored data URL or a web address); media ids are not. */
export function displayableImage(reference: string | null | undefined): string | null {
  if (!reference) return null;
  return /^(data:|blob:|https?:|\/)/.test(reference) ? reference : null;
}

/** What an <img> shows for a reference: a web address as it is, a media id through the media store; null while none. */
export function useDisplayableImage(reference: string | null | undefined): string | null {
  const image = useMediaImage(reference);
  return image.status === 'ready' ? image.src : null;
}
