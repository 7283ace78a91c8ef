// Recognises a barcode scanner that types like a keyboard: a burst of at least 4 characters,
// under 50 ms apart, ending in Enter. The characters still reach the focused field; only the
// Enter of a recognised burst is withheld from the page.

export const WEDGE_MIN_LENGTH = 4;
export const WEDGE_MAX_GAP_MS = 50;
export const WEDGE_CLEAR_MS = 100;

export interface WedgeKey {
  key: string;
  ctrlKey?: boolean;
  metaKey?: boolean;
  altKey?: boolean;
  preventDefault(): void;
  stopPropagation(): void;
}

export interface WedgeReader {
  handleKey(event: WedgeKey): void;
  /** The characters gathered so far (for tests and diagnostics). */
  buffer(): string;
  dispose(): void;
}

export function createWedgeReader(onCode: (code: string) => void, now: () => number = Date.now): WedgeReader {
  let buffer = '';
  let lastKeyAt = 0;
  let clearTimer: ReturnType<typeof setTimeout> | null = null;

  const cancelTimer = () => {
    if (clearTimer !== null) clearTimeout(clearTimer);
    clearTimer = null;
  };
  const reset = () => {
    buffer = '';
    lastKeyAt = 0;
  };

  return {
    handleKey(event) {
      if (event.key === 'Enter') {
        const code = buffer.trim();
        if (code.length >= WEDGE_MIN_LENGTH) {
          event.preventDefault();
          event.stopPropagation();
          reset();
          cancelTimer();
          onCode(code);
        } else {
          reset();
        }
        return;
      }
      // Only keys that produce one character; a held Ctrl, Command or Alt makes a shortcut.
      if (event.key.length !== 1 || event.ctrlKey || event.metaKey || event.altKey) return;
      const at = now();
      if (buffer === '' || at - lastKeyAt < WEDGE_MAX_GAP_MS) {
        buffer += event.key;
        lastKeyAt = at;
        cancelTimer();
        clearTimer = setTimeout(() => {
          clearTimer = null;
          reset();
        }, WEDGE_CLEAR_MS);
      } else {
        // Too slow for a scanner: this key starts a new buffer (the pending clear still runs).
        buffer = event.key;
        lastKeyAt = at;
      }
    },
    buffer: () => buffer,
    dispose: cancelTimer,
  };
}
