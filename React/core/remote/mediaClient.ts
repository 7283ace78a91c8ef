// The media endpoints of the backup service: a picture fetched by its media id, and a picture
// uploaded under its media id with the account's token. Each request has its own time-out.
import { MEDIA_BASE_URL } from '../../base/config';
import { readCloudConfig } from '../cloud/cloudConfig';
import { bytesToBase64 } from '../files/saveFile';

export const MEDIA_DOWNLOAD_TIMEOUT_MS = 20_000;
export const MEDIA_UPLOAD_TIMEOUT_MS = 30_000;

/** The upload token: base64 of the e-mail, "|" and the subscriber id ("0" without one); null without an account. */
export function mediaUploadToken(): string | null {
  const account = readCloudConfig();
  if (!account || account.email.trim() === '') return null;
  const subscriber = account.subscriberId === '' ? '0' : account.subscriberId;
  // base64 of the UTF-8 bytes: an e-mail may hold letters that btoa alone refuses.
  return bytesToBase64(new TextEncoder().encode(`${account.email}|${subscriber}`));
}

async function withTimeout<T>(timeoutMs: number, run: (signal: AbortSignal) => Promise<T>): Promise<T> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(new Error(`Timed out after ${timeoutMs} ms`)), timeoutMs);
  try {
    return await run(controller.signal);
  } finally {
    clearTimeout(timer);
  }
}

export function mediaDownloadUrl(mediaId: string): string {
  return `${MEDIA_BASE_URL}/get?id=${encodeURIComponent(mediaId)}`;
}

/** The picture's bytes; "Download failed" for an answer that is not OK. The browser cache may answer. */
export function downloadMedia(mediaId: string, timeoutMs = MEDIA_DOWNLOAD_TIMEOUT_MS): Promise<Blob> {
  return withTimeout(timeoutMs, async (signal) => {
    const response = await fetch(mediaDownloadUrl(mediaId), { method: 'GET', cache: 'default', signal });
    if (!response.ok) throw new Error('Download failed');
    return response.blob();
  });
}

/** Sends the picture as the multipart fields `media_id` and `file`; "Upload failed" for an answer that is not OK. */
export function uploadMedia(mediaId: string, blob: Blob, token: string, timeoutMs = MEDIA_UPLOAD_TIMEOUT_MS): Promise<void> {
  return withTimeout(timeoutMs, async (signal) => {
    const form = new FormData();
    form.append('media_id', mediaId);
    form.append('file', blob, `${mediaId}.${blob.type === 'image/webp' ? 'webp' : blob.type === 'image/jpeg' ? 'jpg' : 'img'}`);
    const response = await fetch(`${MEDIA_BASE_URL}/upload`, { method: 'POST', headers: { Authorization: `Bearer ${token}` }, body: form, signal });
    if (!response.ok) throw new Error('Upload failed');
  });
}
