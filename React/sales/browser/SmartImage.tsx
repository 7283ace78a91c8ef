// A product image. Until the media store exists only an address given directly (http(s),
// data: or blob:) is shown; a media id shows the plain placeholder.
import { useEffect, useState } from 'react';

export interface SmartImageProps {
  mediaId?: string | null;
  alt: string;
  className?: string;
}

const DIRECT_ADDRESS = /^(https?:|data:image\/|blob:)/i;

export function SmartImage({ mediaId, alt, className = '' }: SmartImageProps) {
  const [loaded, setLoaded] = useState(false);
  const [failed, setFailed] = useState(false);
  useEffect(() => {
    setLoaded(false);
    setFailed(false);
  }, [mediaId]);

  if (!mediaId || failed || !DIRECT_ADDRESS.test(mediaId)) {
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
        src={mediaId}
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
