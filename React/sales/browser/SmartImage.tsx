// A product image from the media store (or a web address): a pulsing placeholder while it is
// read, the picture fading in, or a grey "No Image" box (a missing media id is queued for download).
import { useEffect, useState } from 'react';
import { useMediaImage } from '../../core/media/useMediaImage';

export interface SmartImageProps {
  mediaId?: string | null;
  alt: string;
  className?: string;
}

export function SmartImage({ mediaId, alt, className = '' }: SmartImageProps) {
  const image = useMediaImage(mediaId);
  const [loaded, setLoaded] = useState(false);
  const [failed, setFailed] = useState(false);
  const src = image.status === 'ready' ? image.src : null;
  useEffect(() => {
    setLoaded(false);
    setFailed(false);
  }, [src]);

  if (image.status === 'loading') return <div className={`animate-pulse bg-gray-100 ${className}`} data-testid="image-loading" />;
  if (!src || failed) {
    return (
      <div className={`flex items-center justify-center bg-gray-100 text-[10px] text-gray-400 ${className}`} data-testid="image-placeholder">
        No Image
      </div>
    );
  }
  return (
    <div className={`relative overflow-hidden ${className}`}>
      {!loaded && <div className="absolute inset-0 animate-pulse bg-gray-100" />}
      <img
        src={src}
        alt={alt}
        loading="lazy"
        className={`h-full w-full object-cover transition-opacity duration-300 ${loaded ? 'opacity-100' : 'opacity-0'}`}
        onLoad={() => setLoaded(true)}
        onError={() => {
          console.warn('SmartImage: Gagal load media');
          setFailed(true);
        }}
      />
    </div>
  );
}
