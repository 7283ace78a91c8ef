// The one serial print queue of the page. `window.onPrintResult` is a single global slot, so
// two jobs that wait for their answers at the same time would read each other's results:
// receipts, kitchen tickets and drawer kicks therefore run one after another.

let tail: Promise<unknown> = Promise.resolve();

/**
 * Runs `job` once every job queued before it has settled (their failures are ignored) and
 * answers the job's own promise: a failure reaches this caller and does not stop the queue.
 */
export function enqueuePrintJob<T>(job: () => Promise<T>): Promise<T> {
  const run = tail.then(() => job());
  tail = run.catch(() => undefined);
  return run;
}
