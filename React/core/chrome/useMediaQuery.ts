// Media-query flags kept current by a listener; the screen sizes switch at 640 px and 1,024 px.
import { useEffect, useState } from 'react';

export const MOBILE_QUERY = '(max-width: 639px)';
export const TABLET_QUERY = '(min-width: 640px) and (max-width: 1023px)';

function matches(query: string): boolean {
  return typeof window !== 'undefined' && typeof window.matchMedia === 'function' && window.matchMedia(query).matches;
}

export function useMediaQuery(query: string): boolean {
  const [match, setMatch] = useState(() => matches(query));
  useEffect(() => {
    if (typeof window.matchMedia !== 'function') return undefined;
    const list = window.matchMedia(query);
    const update = () => setMatch(list.matches);
    update();
    list.addEventListener('change', update);
    return () => list.removeEventListener('change', update);
  }, [query]);
  return match;
}

/** True up to 639 px wide. */
export function useIsMobile(): boolean {
  return useMediaQuery(MOBILE_QUERY);
}
