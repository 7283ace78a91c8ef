// Which records a report period holds: local calendar periods from their start onward (future-
// dated records included), a range of whole local days with both ends inclusive.

export type ReportPeriod = 'all' | 'today' | 'week' | 'month' | 'year' | 'range';

function startOfLocalDay(now: number): Date {
  const day = new Date(now);
  day.setHours(0, 0, 0, 0);
  return day;
}

/**
 * Where a period starts, local time; null for "all", "range" and unknown keys. The week starts
 * on Monday, so a Sunday belongs to the week begun six days earlier.
 */
export function reportPeriodStart(period: string, now: number = Date.now()): number | null {
  const day = startOfLocalDay(now);
  switch (period) {
    case 'today':
      return day.getTime();
    case 'week':
      day.setDate(day.getDate() - ((day.getDay() + 6) % 7));
      return day.getTime();
    case 'month':
      day.setDate(1);
      return day.getTime();
    case 'year':
      day.setMonth(0, 1);
      return day.getTime();
    default:
      return null;
  }
}

/** The local day of a date input's text (four-digit year, month, day), or null when it is not one. */
function localDay(text: string | null | undefined, endOfDay: boolean): number | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(text ?? '').trim());
  if (!match) return null;
  const day = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  if (endOfDay) day.setHours(23, 59, 59, 999);
  return day.getTime();
}

/** The test a period puts on a record's time; one test serves a whole list. */
export function reportPeriodTest(
  period: string,
  from?: string | null,
  to?: string | null,
  now: number = Date.now(),
): (time: number) => boolean {
  if (period === 'range') {
    const lower = localDay(from, false);
    const upper = localDay(to, true);
    // A range applies only with both ends set.
    if (lower === null || upper === null) return () => true;
    return (time) => time >= lower && time <= upper;
  }
  const start = reportPeriodStart(period, now);
  if (start === null) return () => true;
  return (time) => time >= start;
}

/** The records whose `timestamp` lies in the period, in their order. */
export function filterByReportPeriod<T extends { timestamp: number }>(
  records: readonly T[],
  period: string,
  from?: string | null,
  to?: string | null,
  now: number = Date.now(),
): T[] {
  const inPeriod = reportPeriodTest(period, from, to, now);
  return records.filter((record) => inPeriod(Number(record.timestamp)));
}
