// Recognises a barcode scanner that types like a keyboard: a burst of at least 4 characters,
// under 50 ms apart, ending in Enter. The characters still reach the focused field; only the
// Enter of a recognised burst is withheld from the page.
//
// Gaps are measured between the moments the keys were pressed (the event's own time stamp),
// not the moments the page got round to handling them: while the page is busy (rendering the
// catalogue just after login, or filtering it for the characters the burst typed into the
// search box) a scanner's keys wait in the input queue and would otherwise be handled too far
// apart to count as one burst. For the same reason the 100 ms clear is applied when the next
// key is read, against that key's time, rather than by a timer that could run between two
// queued keys of one burst.

export const WEDGE_MIN_LENGTH = 4;
export const WEDGE_MAX_GAP_MS = 50;
export const WEDGE_CLEAR_MS = 100;

export interface WedgeKey {
  key: string;
  ctrlKey?: boolean;
  metaKey?: boolean;
  altKey?: boolean;
  /** When the key was pressed, in the page's event clock (ms); absent or 0 when unknown. */
  timeStamp?: number;
  preventDefault(): void;
  stopPropagation(): void;
}

export interface WedgeReader {
  handleKey(event: WedgeKey): void;
  /** The characters gathered so far (for tests and diagnostics). */
  buffer(): string;
}

/** The epoch time of a key press: its event time stamp when the browser gives one, else now. */
export function keyPressTime(timeStamp: number | undefined, now: () => number, origin: number): number {
  if (timeStamp === undefined || !Number.isFinite(timeStamp) || timeStamp <= 0) return now();
  // Engines give the stamp relative to the page's time origin; older ones as epoch ms.
  return timeStamp < 1e12 ? origin + timeStamp : timeStamp;
}

const pageTimeOrigin = (): number =>
  typeof performance !== 'undefined' && Number.isFinite(performance.timeOrigin) ? performance.timeOrigin : 0;

export function createWedgeReader(
  onCode: (code: string) => void,
  now: () => number = Date.now,
  origin: number = pageTimeOrigin(),
): WedgeReader {
  let buffer = '';
  let lastKeyAt = 0;

  const reset = () => {
    buffer = '';
    lastKeyAt = 0;
  };
  // The buffer empties 100 ms after its last key.
  const expireBefore = (at: number) => {
    if (buffer !== '' && at - lastKeyAt >= WEDGE_CLEAR_MS) reset();
  };

  return {
    handleKey(event) {
      const at = keyPressTime(event.timeStamp, now, origin);
      if (event.key === 'Enter') {
        expireBefore(at);
        const code = buffer.trim();
        reset();
        if (code.length >= WEDGE_MIN_LENGTH) {
          event.preventDefault();
          event.stopPropagation();
          onCode(code);
        }
        return;
      }
      // Only keys that produce one character; a held Ctrl, Command or Alt makes a shortcut.
      if (event.key.length !== 1 || event.ctrlKey || event.metaKey || event.altKey) return;
      expireBefore(at);
      if (buffer === '' || at - lastKeyAt < WEDGE_MAX_GAP_MS) buffer += event.key;
      else buffer = event.key; // Too slow for a scanner: this key starts a new buffer.
      lastKeyAt = at;
    },
    buffer: () => buffer,
  };
}
