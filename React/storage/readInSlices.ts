// Reading a long list of stored rows into records runs in slices with a turn of the page's
// event loop between them, so that a year of sales does not hold the page in one long task.

export const ROWS_PER_SLICE = 5_000;

/** Resolves in a later task: after input and painting had their turn, without a timer's delay. */
export function nextTask(): Promise<void> {
  if (typeof MessageChannel === 'undefined') return new Promise((resolve) => setTimeout(resolve, 0));
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

/**
 * Replaces each row of `rows` (the caller's own list) by its record, in order, and returns the
 * same list. A row is dropped from the list as soon as it is read, so it can be collected.
 */
export async function readInSlices<R>(rows: unknown[], read: (row: Record<string, unknown>) => R, slice = ROWS_PER_SLICE): Promise<R[]> {
  for (let start = 0; start < rows.length; start += slice) {
    if (start > 0) await nextTask();
    const end = Math.min(rows.length, start + slice);
    for (let index = start; index < end; index += 1) rows[index] = read(rows[index] as Record<string, unknown>);
  }
  return rows as R[];
}
