// The figures of the finished sessions the History tab lists. Twelve sessions of 20,000 lines
// are a quarter of a million lines: they are summed in slices of a few milliseconds with a turn
// of the page between them, and a session once summed is not summed again.
import { useEffect, useState } from 'react';
import { nextTask } from '../../storage/readInSlices';
import type { StockOpnameSession } from '../../storage/types';
import { hasDifference, isCounted, type SessionSummary } from './stockTakeModel';

/** A slice's budget: well within a frame, so a press meanwhile is answered at once. */
export const SLICE_MS = 12;
/** Lines summed between two looks at the clock. */
const LINES_PER_LOOK = 1_000;

// Sessions are replaced, never changed, when the screen loads them again: a summary belongs to
// the very session record it was computed from.
const summarized = new WeakMap<StockOpnameSession, SessionSummary>();

/** The summaries already computed for `sessions`, in their order, or null while one is missing. */
export function knownSummaries(sessions: readonly StockOpnameSession[]): SessionSummary[] | null {
  const known: SessionSummary[] = [];
  for (const session of sessions) {
    const summary = summarized.get(session);
    if (!summary) return null;
    known.push(summary);
  }
  return known;
}

export interface SliceOptions {
  signal?: AbortSignal;
  /** Milliseconds a slice may take before it yields. */
  sliceMs?: number;
  /** The clock slices are measured with. */
  now?: () => number;
}

/**
 * Each session's summary (the same figures `summarizeSession` gives), in the sessions' order.
 * The work yields to the page first and whenever a slice has used its budget; it stops, and
 * resolves null, once `signal` is aborted.
 */
export async function summarizeSessionsInSlices(sessions: readonly StockOpnameSession[], options: SliceOptions = {}): Promise<SessionSummary[] | null> {
  const { signal, sliceMs = SLICE_MS, now = () => performance.now() } = options;
  const summaries: SessionSummary[] = [];
  await nextTask();
  if (signal?.aborted) return null;
  let sliceStart = now();
  for (const session of sessions) {
    const done = summarized.get(session);
    if (done) {
      summaries.push(done);
      continue;
    }
    const { items } = session;
    let active = 0;
    let counted = 0;
    let differences = 0;
    for (let start = 0; start < items.length; start += LINES_PER_LOOK) {
      if (start > 0 && now() - sliceStart >= sliceMs) {
        await nextTask();
        if (signal?.aborted) return null;
        sliceStart = now();
      }
      const end = Math.min(items.length, start + LINES_PER_LOOK);
      for (let index = start; index < end; index += 1) {
        const item = items[index];
        if (item.isActive) active += 1;
        if (isCounted(item)) counted += 1;
        if (hasDifference(item)) differences += 1;
      }
    }
    const summary: SessionSummary = { total: items.length, active, inactive: items.length - active, counted, differences };
    summarized.set(session, summary);
    summaries.push(summary);
  }
  return summaries;
}

/**
 * The summaries of `sessions` for the History tab: null while they are computed. A newer list
 * (a reload) or leaving the tab stops the computation under way; what it had finished is kept.
 */
export function useSessionSummaries(sessions: readonly StockOpnameSession[]): SessionSummary[] | null {
  const [computed, setComputed] = useState<{ sessions: readonly StockOpnameSession[]; summaries: SessionSummary[] } | null>(null);
  const known = computed?.sessions === sessions ? computed.summaries : knownSummaries(sessions);
  useEffect(() => {
    if (knownSummaries(sessions)) return undefined;
    const controller = new AbortController();
    void summarizeSessionsInSlices(sessions, { signal: controller.signal }).then((summaries) => {
      if (summaries) setComputed({ sessions, summaries });
    });
    return () => controller.abort();
  }, [sessions]);
  return known;
}
