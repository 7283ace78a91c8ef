// The image store (`media_store`) and the image transfer queue (`media_queue`): IndexedDB only.
import { idbDelete, idbGet, idbGetAll, idbPut, initDB } from '../indexedDb';
import type { MediaQueueJob, MediaRecord } from '../types';

export function getMedia(id: string): Promise<MediaRecord | undefined> {
  return idbGet<MediaRecord>('media_store', id);
}

/** Stores the picture as available. */
export function saveMediaBlob(id: string, blob: Blob): Promise<void> {
  return idbPut('media_store', { id, blob, status: 'available', updatedAt: Date.now() } satisfies MediaRecord);
}

/** A "missing" record for an id that has none yet; an existing record is kept. */
export async function saveMediaPlaceholder(id: string): Promise<void> {
  if (await getMedia(id)) return;
  await idbPut('media_store', { id, status: 'missing', updatedAt: Date.now() } satisfies MediaRecord);
}

export function getAllMediaQueue(): Promise<MediaQueueJob[]> {
  return idbGetAll<MediaQueueJob>('media_queue');
}

export async function getPendingMediaQueue(): Promise<MediaQueueJob[]> {
  return (await getAllMediaQueue()).filter((job) => job.status === 'pending');
}

export function getMediaJob(id: string): Promise<MediaQueueJob | undefined> {
  return idbGet<MediaQueueJob>('media_queue', id);
}

/** Puts a job (one per media id: it replaces any job of that id). */
export function enqueueMedia(job: MediaQueueJob): Promise<void> {
  return idbPut('media_queue', job);
}

export function deleteMediaJob(id: string): Promise<void> {
  return idbDelete('media_queue', id);
}

/** A downloaded picture stored as available and its job deleted, in one transaction. */
export async function storeDownloadedMedia(id: string, blob: Blob): Promise<void> {
  const db = await initDB();
  const transaction = db.transaction(['media_store', 'media_queue'], 'readwrite');
  const done = new Promise<void>((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error ?? new Error('IndexedDB transaction failed'));
    transaction.onabort = () => reject(transaction.error ?? new Error('IndexedDB transaction aborted'));
  });
  transaction.objectStore('media_store').put({ id, blob, status: 'available', updatedAt: Date.now() } satisfies MediaRecord);
  transaction.objectStore('media_queue').delete(id);
  await done;
}

/** Jobs a closed page left "processing" go back to "pending"; answers how many. */
export async function resetProcessingMediaJobs(): Promise<number> {
  const stuck = (await getAllMediaQueue()).filter((job) => job.status === 'processing');
  for (const job of stuck) await enqueueMedia({ ...job, status: 'pending', updatedAt: Date.now() });
  return stuck.length;
}
