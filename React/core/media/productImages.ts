// Product pictures in the media store: a picture chosen in the product form, one fetched from
// an address of an imported file, and the scan for pictures a restored catalogue names but this
// device lacks.
import { getAll, getById, put } from '../../storage/genericOps';
import { getBaseProducts, readBaseProduct, saveBaseProduct } from '../../storage/records/catalogueRecords';
import { getMedia, saveMediaBlob, saveMediaPlaceholder } from '../../storage/records/mediaRecords';
import { getSettings } from '../../storage/settingsOps';
import type { BaseProduct, LegacyProduct } from '../../storage/types';
import { addToDownloadQueue, queueMediaUpload, triggerMediaSync } from './mediaQueue';
import { resizeImageToWebp } from './resizeImage';

export const MEDIA_ID_PREFIX = 'media_';

export function mediaIdForProduct(productId: string): string {
  return MEDIA_ID_PREFIX + productId;
}

export const isMediaId = (reference: unknown): reference is string => typeof reference === 'string' && reference.startsWith(MEDIA_ID_PREFIX);

/** A "missing" record for the product's picture, and its `image_url_1` pointed at it. */
export async function registerProductImage(productId: string): Promise<string> {
  const mediaId = mediaIdForProduct(productId);
  await saveMediaPlaceholder(mediaId);
  const stored = await getById<BaseProduct>('baseProducts', productId);
  if (stored) {
    // The row as the application reads it (flags and variant groups as stored in SQLite read back).
    await saveBaseProduct({ ...readBaseProduct(stored), image_url_1: mediaId, updatedAt: Date.now() });
  } else {
    const legacy = await getById<LegacyProduct>('products', productId);
    if (legacy) await put('products', { ...legacy, image_url_1: mediaId, updatedAt: Date.now() });
  }
  return mediaId;
}

/** Stores the chosen picture of a product (resized), queues its upload and answers its media id. */
export async function saveProductImageBlob(productId: string, file: Blob): Promise<string> {
  const mediaId = await registerProductImage(productId);
  const blob = await resizeImageToWebp(file);
  await saveMediaBlob(mediaId, blob);
  await queueMediaUpload(mediaId);
  return mediaId;
}

/** Fetches an image address into the store under `mediaId`; null when it cannot be had. */
export async function processImportedImageUrl(mediaId: string, url: string): Promise<string | null> {
  try {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    const blob = await resizeImageToWebp(await response.blob());
    await saveMediaBlob(mediaId, blob);
    await queueMediaUpload(mediaId);
    return mediaId;
  } catch (error) {
    console.warn(`Failed to process imported image: ${url}`, error);
    return null;
  }
}

const IMAGE_FIELDS = ['image_url_1', 'image_url_2', 'image_url_3', 'image_url_4', 'image_url_5'] as const;

/** Queues the download of every picture the catalogue or the settings name and this device lacks. */
export async function downloadAllProductMedia(): Promise<number> {
  const ids = new Set<string>();
  try {
    for (const product of await getBaseProducts()) {
      for (const field of IMAGE_FIELDS) if (isMediaId(product[field])) ids.add(product[field] as string);
    }
    for (const legacy of await getAll<LegacyProduct>('products')) if (isMediaId(legacy.image_url_1)) ids.add(legacy.image_url_1);
    const logo = (await getSettings())?.logo;
    if (isMediaId(logo)) ids.add(logo);
  } catch (error) {
    console.warn('[Media Restore] Failed to scan products for media:', error);
    return 0;
  }
  console.log(`[Media Restore] Found ${ids.size} media IDs to check`);
  let queued = 0;
  for (const id of ids) {
    let present = false;
    try {
      present = Boolean((await getMedia(id))?.blob);
    } catch {
      present = false;
    }
    if (present) continue;
    await addToDownloadQueue(id);
    queued += 1;
  }
  if (queued > 0) {
    void triggerMediaSync();
    console.log(`[Media Restore] Queued ${queued} media items for download`);
  } else {
    console.log('[Media Restore] All media already available locally');
  }
  return queued;
}
