// Every figure of the reports screen from the filtered sales and expenses: in one task, or in
// slices with the page's other work between them (a year of sales takes longer than a frame).
import type { Expense, Transaction } from '../../storage/types';
import { nextTask } from '../../storage/readInSlices';
import { createReportAccumulator, type ReportCatalogue } from './reportAccumulator';
import type { ReportStats } from './reportStatsTypes';

export type { ReportCatalogue } from './reportAccumulator';

export function computeReportStats(
  transactions: readonly Transaction[],
  expenses: readonly Expense[],
  catalogue: ReportCatalogue,
): ReportStats {
  const figures = createReportAccumulator(expenses, catalogue);
  figures.add(transactions, 0, transactions.length);
  return figures.finish();
}

export interface SliceOptions {
  /** Ends the work at the next slice; the answer is then null. */
  signal?: AbortSignal;
  /** How long one slice may run, in milliseconds (default 12). */
  sliceMs?: number;
  /** Gives the page its turn between two slices (default: a new task). */
  yieldToPage?: () => Promise<void>;
  /** The clock the slices are measured on. */
  now?: () => number;
}

/** The clock is read once per this many sales. */
const SALES_PER_CHECK = 128;

/**
 * The figures of `computeReportStats`, taken in slices of about `sliceMs` each with the page's
 * turn between them. The sales are added in the same order, so every figure is the same.
 */
export async function computeReportStatsInSlices(
  transactions: readonly Transaction[],
  expenses: readonly Expense[],
  catalogue: ReportCatalogue,
  { signal, sliceMs = 12, yieldToPage = nextTask, now = () => performance.now() }: SliceOptions = {},
): Promise<ReportStats | null> {
  const figures = createReportAccumulator(expenses, catalogue);
  let next = 0;
  while (next < transactions.length) {
    if (signal?.aborted) return null;
    const began = now();
    do {
      const end = Math.min(transactions.length, next + SALES_PER_CHECK);
      figures.add(transactions, next, end);
      next = end;
    } while (next < transactions.length && now() - began < sliceMs);
    if (next < transactions.length) await yieldToPage();
  }
  return signal?.aborted ? null : figures.finish();
}
