// Stores the newest of a run of states: one write at a time, and while one is in flight only the
// newest state waits for the next one. States in between are skipped; the last one is always
// written. Nothing waits on a timer, so a state given before leaving the screen is still stored.
export interface LatestWriter<T> {
  /** Takes `value` as the state to store and returns at once. */
  write(value: T): void;
  /** Settles when every state given so far is stored (or its write failed). */
  flush(): Promise<void>;
}

/**
 * `beforeWrites` is awaited before a run of writes starts: by default a microtask, so the change
 * that asked for the write is taken first; a caller may let the page draw it first.
 */
export function latestWriter<T>(store: (value: T) => Promise<void>, onError: (error: unknown) => void, beforeWrites: () => Promise<void> = () => Promise.resolve()): LatestWriter<T> {
  let waiting: { value: T } | null = null;
  let running: Promise<void> | null = null;

  const drain = async () => {
    await beforeWrites();
    while (waiting) {
      const { value } = waiting;
      waiting = null;
      try {
        await store(value);
      } catch (error) {
        onError(error);
      }
    }
    running = null;
  };

  return {
    write(value) {
      waiting = { value };
      running ??= drain();
    },
    flush: () => running ?? Promise.resolve(),
  };
}
