// Stores the newest of a run of states: one write at a time, and while one is in flight only the
// newest state waits for the next one. States in between are skipped; the last one is always
// written. Nothing waits on a timer, so a state given before leaving the screen is still stored.
export interface LatestWriter<T> {
  /** Takes `value` as the state to store and returns at once. */
  write(value: T): void;
  /** Settles when every state given so far is stored (or its write failed). */
  flush(): Promise<void>;
}

export function latestWriter<T>(store: (value: T) => Promise<void>, onError: (error: unknown) => void): LatestWriter<T> {
  let waiting: { value: T } | null = null;
  let running: Promise<void> | null = null;

  const drain = async () => {
    // Let the change that asked for this write be drawn first.
    await Promise.resolve();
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
