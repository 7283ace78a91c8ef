// The picture a product names, ready for an <img>: a web address as it is, a media id through
// the media store (an object address, revoked when the id changes or the element goes). A
// media id the store lacks asks the queue to download it.
import { useEffect, useState } from 'react';
import { getMedia } from '../../storage/records/mediaRecords';
import { addToDownloadQueue } from './mediaQueue';
import { isMediaId } from './productImages';

export type MediaImage = { status: 'loading' } | { status: 'ready'; src: string } | { status: 'none' };

const DIRECT_ADDRESS = /^(https?:|data:image\/|blob:|\/)/i;

export function useMediaImage(reference: string | null | undefined): MediaImage {
  const [image, setImage] = useState<MediaImage>({ status: 'loading' });
  useEffect(() => {
    if (!reference) {
      setImage({ status: 'none' });
      return undefined;
    }
    if (DIRECT_ADDRESS.test(reference)) {
      setImage({ status: 'ready', src: reference });
      return undefined;
    }
    let live = true;
    let objectUrl: string | null = null;
    setImage({ status: 'loading' });
    getMedia(reference).then(
      (record) => {
        if (!live) return;
        if (record?.blob) {
          objectUrl = URL.createObjectURL(record.blob);
          setImage({ status: 'ready', src: objectUrl });
          return;
        }
        setImage({ status: 'none' });
        if (isMediaId(reference)) void addToDownloadQueue(reference).catch((error: unknown) => console.warn('[Media] Download queue failed:', error));
      },
      (error: unknown) => {
        console.warn('SmartImage: Gagal load media', error);
        if (live) setImage({ status: 'none' });
      },
    );
    return () => {
      live = false;
      if (objectUrl) URL.revokeObjectURL(objectUrl);
    };
  }, [reference]);
  return image;
}
