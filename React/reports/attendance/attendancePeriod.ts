// The reports screen's periods over a time: local calendar periods from their start onward, a
// range of whole local days (both ends inclusive, only with both dates set).

export type ReportPeriod = 'all' | 'today' | 'week' | 'month' | 'year' | 'range';

function startOfDay(now: number): Date {
  const day = new Date(now);
  day.setHours(0, 0, 0, 0);
  return day;
}

/** Where the period starts (null: no lower bound). A Sunday belongs to the week begun on Monday. */
export function periodStart(period: string, now: number): number | null {
  const day = startOfDay(now);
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

const dayBound = (text: string, end: boolean): number | null => {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (!match) return null;
  const day = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  if (end) day.setHours(23, 59, 59, 999);
  return day.getTime();
};

export function inReportPeriod(time: number, period: string, from: string, to: string, now: number = Date.now()): boolean {
  if (period === 'range') {
    const lower = dayBound(from, false);
    const upper = dayBound(to, true);
    if (lower === null || upper === null) return true;
    return time >= lower && time <= upper;
  }
  const start = periodStart(period, now);
  return start === null || time >= start;
}
