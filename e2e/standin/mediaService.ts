// The media endpoints of the backup service: GET /media/get?id= answers the stored picture
// (404 when there is none), POST /media/upload takes a multipart form with `media_id` and
// `file` and keeps the bytes, refusing a request without a "Bearer" token (401).
import type { Standin, StandinService } from './server';

export interface StoredMedia {
  bytes: Buffer;
  type: string;
  /** The Authorization header it came with. */
  authorization: string;
}

const stores = new WeakMap<Standin, Map<string, StoredMedia>>();

/** The pictures a stand-in holds, by media id (put one there for the page to download). */
export function mediaOf(standin: Standin): Map<string, StoredMedia> {
  let images = stores.get(standin);
  if (!images) {
    images = new Map();
    stores.set(standin, images);
  }
  return images;
}

export const mediaService: StandinService = (standin) => {
  const images = mediaOf(standin);
  standin.on('GET', '/media/get', (request) => {
    const image = images.get(request.query.id ?? '');
    return image ? { body: image.bytes, headers: { 'content-type': image.type } } : { status: 404, body: { error: 'not found' } };
  });
  standin.on('POST', '/media/upload', async (request) => {
    const authorization = request.headers.authorization ?? '';
    if (!/^Bearer \S+$/.test(authorization)) return { status: 401, body: { error: 'unauthorized' } };
    const form = await new Request('http://standin/media/upload', {
      method: 'POST',
      headers: { 'content-type': request.headers['content-type'] ?? '' },
      body: new Uint8Array(request.body),
    }).formData();
    const id = form.get('media_id');
    const file = form.get('file');
    if (typeof id !== 'string' || !(file instanceof Blob)) return { status: 400, body: { error: 'media_id and file are required' } };
    images.set(id, { bytes: Buffer.from(await file.arrayBuffer()), type: file.type, authorization });
    return { body: { success: true, media_id: id } };
  });
};
