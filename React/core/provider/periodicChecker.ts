// A checker that ticks on a timer, skipping a tick while its previous run is still going or
// while the page is hidden.

export interface PeriodicCheckerOptions {
  firstDelayMs: number;
  periodMs: number;
  run: () => Promise<void>;
  /** Ticks run only while this answers true (the page is visible). */
  isActive?: () => boolean;
  onError?: (error: unknown) => void;
}

/** Starts the checker; the answer stops it. */
export function startPeriodicChecker(options: PeriodicCheckerOptions): () => void {
  let running = false;
  let stopped = false;
  let interval: ReturnType<typeof setInterval> | null = null;

  const tick = () => {
    if (stopped || running) return;
    if (options.isActive && !options.isActive()) return;
    running = true;
    options
      .run()
      .catch((error: unknown) => options.onError?.(error))
      .finally(() => {
        running = false;
      });
  };

  const first = setTimeout(() => {
    tick();
    if (!stopped) interval = setInterval(tick, options.periodMs);
  }, options.firstDelayMs);

  return () => {
    stopped = true;
    clearTimeout(first);
    if (interval !== null) clearInterval(interval);
  };
}

export const pageIsVisible = (): boolean => typeof document === 'undefined' || document.visibilityState !== 'hidden';
