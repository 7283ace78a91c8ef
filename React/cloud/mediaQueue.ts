// The product-image transfer queue, resumed at boot and by the refresh.
import type { MediaQueueJob } from '../storage/types';

/** One pass over the queue. Does nothing yet: image transfers arrive with the media subsystem. */
export async function triggerMediaSync(): Promise<void> {}

/** The jobs still waiting. Always none yet: nothing enqueues images before the media subsystem exists. */
export async function getPendingMediaQueue(): Promise<MediaQueueJob[]> {
  return [];
}
