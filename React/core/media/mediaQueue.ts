// The image transfer queue: one pass at a time per page works through the pending jobs (and
// the failed ones still under three attempts), downloading into the media store or uploading
// from it. A job that fails is kept as failed with its attempt counted; no error reaches the user.
import {
  deleteMediaJob,
  enqueueMedia,
  getAllMediaQueue,
  getMedia,
  getMediaJob,
  resetProcessingMediaJobs,
  storeDownloadedMedia,
} from '../../storage/records/mediaRecords';
import type { MediaQueueJob } from '../../storage/types';
import { downloadMedia, mediaUploadToken, uploadMedia } from '../remote/mediaClient';

export const MEDIA_MAX_ATTEMPTS = 3;

const isDue = (job: MediaQueueJob): boolean =>
  job.status === 'pending' || (job.status === 'failed' && (job.retryCount ?? 0) < MEDIA_MAX_ATTEMPTS);

async function runJob(job: MediaQueueJob): Promise<void> {
  if (job.type === 'download') {
    const blob = await downloadMedia(job.id);
    await storeDownloadedMedia(job.id, blob);
    return;
  }
  const record = await getMedia(job.id);
  if (!record?.blob) throw new Error('Blob not found');
  const token = mediaUploadToken();
  if (!token) throw new Error('No auth token');
  await uploadMedia(job.id, record.blob, token);
  await deleteMediaJob(job.id);
}

/** One pass over the due jobs, in the store's key order. */
export async function processMediaQueue(): Promise<void> {
  const jobs = (await getAllMediaQueue()).filter(isDue);
  for (const job of jobs) {
    try {
      await enqueueMedia({ ...job, status: 'processing' });
      await runJob(job);
    } catch (error) {
      console.warn(`Sync error (${job.id}):`, error);
      try {
        await enqueueMedia({ ...job, status: 'failed', retryCount: (job.retryCount ?? 0) + 1, updatedAt: Date.now() });
      } catch (writeError) {
        console.warn(`Sync error (${job.id}):`, writeError);
      }
    }
  }
}

let running: Promise<void> | null = null;
let runAgain = false;
let resumed = false;

/**
 * Starts a pass, or joins the running one. Work queued meanwhile is done before the promise
 * resolves. The page's first run puts back to pending the jobs a closed page left "processing"
 * (nothing else of this page can be working on them yet).
 */
export function triggerMediaSync(): Promise<void> {
  if (running) {
    runAgain = true;
    return running;
  }
  running = (async () => {
    try {
      if (!resumed) {
        resumed = true;
        await resetProcessingMediaJobs();
      }
      do {
        runAgain = false;
        await processMediaQueue();
      } while (runAgain);
    } catch (error) {
      console.warn('[Media] Queue pass failed:', error);
    } finally {
      running = null;
    }
  })();
  return running;
}

/** Queues the download of a picture unless a job for it is already waiting; starts a pass. */
export async function addToDownloadQueue(mediaId: string): Promise<void> {
  const existing = await getMediaJob(mediaId);
  if (!existing || existing.status === 'failed') {
    await enqueueMedia({ id: mediaId, type: 'download', status: 'pending', retryCount: 0, updatedAt: Date.now() });
  }
  void triggerMediaSync();
}

/** Queues the upload of a stored picture (replacing any job of that id); starts a pass. */
export async function queueMediaUpload(mediaId: string): Promise<void> {
  await enqueueMedia({ id: mediaId, type: 'upload', status: 'pending', retryCount: 0, updatedAt: Date.now() });
  void triggerMediaSync();
}
