// The period and user filter of the expenses screen, on the records' `timestamp`.

export type ExpensePeriod = 'all' | 'today' | 'week' | 'month' | 'year' | 'range';

export const EXPENSE_PERIODS: readonly ExpensePeriod[] = ['all', 'today', 'week', 'month', 'year', 'range'];

export interface TimedRecord {
  timestamp: number;
  processedBy?: string | null;
}

/** A date input's value (year-month-day) as local midnight; null when it is not a date. */
function localDate(text: string): Date | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (!match) return null;
  return new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
}

/** Where the period starts and ends (epoch ms, both inclusive); null ends do not limit. */
export function periodBounds(period: ExpensePeriod, from: string, to: string, now: Date = new Date()): { start: number | null; end: number | null } {
  const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  switch (period) {
    case 'today':
      return { start: midnight.getTime(), end: null };
    case 'week': {
      // The week starts on Monday; on a Sunday it began six days earlier.
      const back = now.getDay() === 0 ? 6 : now.getDay() - 1;
      return { start: new Date(midnight.getFullYear(), midnight.getMonth(), midnight.getDate() - back).getTime(), end: null };
    }
    case 'month':
      return { start: new Date(now.getFullYear(), now.getMonth(), 1).getTime(), end: null };
    case 'year':
      return { start: new Date(now.getFullYear(), 0, 1).getTime(), end: null };
    case 'range': {
      const first = localDate(from);
      const last = localDate(to);
      if (!first || !last) return { start: null, end: null };
      return { start: first.getTime(), end: new Date(last.getFullYear(), last.getMonth(), last.getDate(), 23, 59, 59, 999).getTime() };
    }
    default:
      return { start: null, end: null };
  }
}

/** The records inside the period and, unless the user is "all", recorded by that user. */
export function filterByPeriodAndUser<T extends TimedRecord>(
  records: readonly T[],
  period: ExpensePeriod,
  from: string,
  to: string,
  user: string,
  now: Date = new Date(),
): T[] {
  const { start, end } = periodBounds(period, from, to, now);
  return records.filter(
    (record) =>
      (start === null || record.timestamp >= start) &&
      (end === null || record.timestamp <= end) &&
      (user === 'all' || record.processedBy === user),
  );
}
