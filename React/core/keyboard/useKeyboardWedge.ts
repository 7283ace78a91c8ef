// Installs the keyboard-wedge reader on the document (capture phase) while it is active and
// hands each recognised code to the barcode lookup.
import { useEffect, useRef } from 'react';
import { createWedgeReader } from './wedgeReader';
import { type BarcodeLookupResult, type LookupBarcode, wedgeToast } from './wedgeToast';

export interface KeyboardWedgeOptions {
  /** A user is logged in, the camera scanner is closed and the view is not "attendance". */
  active: boolean;
  lookupBarcode: LookupBarcode | null;
  locale: string;
  showToast: (message: string, type: 'success' | 'error') => void;
  /** The current search text (the reader clears it after every lookup). */
  searchQuery: string;
  setSearchQuery: (query: string) => void;
}

export function useKeyboardWedge(options: KeyboardWedgeOptions): void {
  const latest = useRef(options);
  latest.current = options;
  const enabled = options.active && options.lookupBarcode !== null;

  useEffect(() => {
    if (!enabled) return undefined;
    const onCode = (code: string) => {
      const { lookupBarcode, locale, showToast, setSearchQuery } = latest.current;
      if (!lookupBarcode) return;
      const finish = (result: BarcodeLookupResult) => {
        const toast = wedgeToast(code, result, locale);
        showToast(toast.message, toast.type as 'success' | 'error');
        // Every lookup clears the search text: the burst was also typed into the focused box,
        // and the text seen at the last render may be older than those characters.
        setSearchQuery('');
      };
      Promise.resolve()
        .then(() => lookupBarcode(code))
        .then(finish, (error: unknown) => {
          console.warn('[Scanner] Barcode lookup failed:', error);
          finish(false);
        });
    };
    const reader = createWedgeReader(onCode);
    const onKey = (event: KeyboardEvent) => reader.handleKey(event);
    document.addEventListener('keydown', onKey, true);
    return () => document.removeEventListener('keydown', onKey, true);
  }, [enabled]);
}
