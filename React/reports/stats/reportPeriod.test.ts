// Report periods are local calendar periods. The stage 21-web-tz runs this file again under
// TZ=Asia/Jakarta and TZ=America/New_York; the zone table below then applies.
import { describe, expect, it } from 'vitest';
import { filterByReportPeriod, reportPeriodStart } from './reportPeriod';

const at = (y: number, m: number, d: number, h = 0, min = 0, s = 0, ms = 0): number => new Date(y, m - 1, d, h, min, s, ms).getTime();
const kept = (times: number[], period: string, now: number, from = '', to = ''): number[] =>
  filterByReportPeriod(times.map((timestamp) => ({ timestamp })), period, from, to, now).map((r) => r.timestamp);

describe('period starts', () => {
  it.each([
    // [what, period, now, start]
    ['today on a Wednesday', 'today', at(2025, 3, 5, 10), at(2025, 3, 5)],
    ['week on a Wednesday: the calendar week from Monday', 'week', at(2025, 3, 5, 10), at(2025, 3, 3)],
    ['week on a Sunday: the Monday six days earlier', 'week', at(2025, 3, 9, 23, 59), at(2025, 3, 3)],
    ['week on a Monday just after midnight', 'week', at(2025, 3, 3, 0, 0, 1), at(2025, 3, 3)],
    ['week across a month end', 'week', at(2025, 4, 2, 12), at(2025, 3, 31)],
    ['week across a year end', 'week', at(2025, 1, 1, 8), at(2024, 12, 30)],
    ['month on its last minute', 'month', at(2025, 3, 31, 23, 59), at(2025, 3, 1)],
    ['month on its first instant', 'month', at(2025, 4, 1), at(2025, 4, 1)],
    ['year', 'year', at(2024, 2, 29, 12), at(2024, 1, 1)],
  ])('%s', (_what, period, now, start) => {
    expect(reportPeriodStart(period, now)).toBe(start);
  });

  it.each(['all', 'range', 'nonsense'])('%s has no start', (period) => {
    expect(reportPeriodStart(period, at(2025, 3, 5))).toBeNull();
  });
});

describe('filterByReportPeriod', () => {
  const beforeMidnight = at(2025, 3, 4, 23, 59, 59, 999);
  const midnight = at(2025, 3, 5);
  const tomorrow = at(2025, 3, 6, 9);
  const lastMonth = at(2025, 2, 28, 23, 59, 59, 999);
  const times = [tomorrow, midnight, beforeMidnight, at(2025, 3, 3), at(2025, 3, 2, 23, 59), at(2025, 3, 1), lastMonth, at(2024, 12, 31, 23, 59)];
  const now = at(2025, 3, 5, 10);

  it.each([
    ['all', '', '', times],
    ['today', '', '', [tomorrow, midnight]],
    ['week', '', '', [tomorrow, midnight, beforeMidnight, at(2025, 3, 3)]],
    ['month', '', '', [tomorrow, midnight, beforeMidnight, at(2025, 3, 3), at(2025, 3, 2, 23, 59), at(2025, 3, 1)]],
    ['year', '', '', times.slice(0, 7)],
    ['range', '2025-03-01', '2025-03-04', [beforeMidnight, at(2025, 3, 3), at(2025, 3, 2, 23, 59), at(2025, 3, 1)]],
    ['range', '2025-03-05', '2025-03-05', [midnight]],
    ['range', '2025-02-28', '2025-02-28', [lastMonth]],
    ['range', '2025-03-01', '', times],
    ['range', '', '2025-03-01', times],
    ['range', 'garbage', '2025-03-01', times],
    ['range', '2025-03-05', '2025-03-01', []],
  ])('%s %s – %s', (period, from, to, expected) => {
    expect(kept(times, period, now, from, to)).toEqual(expected);
  });

  it('keeps the list order and the records themselves', () => {
    const records = [{ timestamp: 3, id: 'a' }, { timestamp: 1, id: 'b' }, { timestamp: 2, id: 'c' }];
    const result = filterByReportPeriod(records, 'all', '', '', now);
    expect(result.map((r) => r.id)).toEqual(['a', 'b', 'c']);
    expect(result[0]).toBe(records[0]);
  });
});

// Instants near midnight in the two zones of the shop's markets; expectations are the local days.
const ZONE_CASES: Record<string, [string, string, string, string, boolean][]> = {
  'Asia/Jakarta': [
    // [what, sale instant (UTC), now (UTC), period or "range:from:to", kept]
    ['16:59 UTC is 23:59 the day before', '2025-03-04T16:59:59Z', '2025-03-05T03:00:00Z', 'today', false],
    ['17:00 UTC is the local midnight', '2025-03-04T17:00:00Z', '2025-03-05T03:00:00Z', 'today', true],
    ['a Sunday night is still last week', '2025-03-02T16:59:00Z', '2025-03-03T01:00:00Z', 'week', false],
    ['Monday 00:00 local opens the week', '2025-03-02T17:00:00Z', '2025-03-03T01:00:00Z', 'week', true],
    ['the month opens at 17:00 UTC of the last day', '2025-02-28T17:00:00Z', '2025-03-01T02:00:00Z', 'month', true],
    ['the range holds its whole last local day', '2025-03-05T16:59:59Z', '2025-03-10T00:00:00Z', 'range:2025-03-05:2025-03-05', true],
    ['the range ends at the local midnight', '2025-03-05T17:00:00Z', '2025-03-10T00:00:00Z', 'range:2025-03-05:2025-03-05', false],
  ],
  'America/New_York': [
    ['04:59 UTC is 23:59 the day before', '2025-03-05T04:59:59Z', '2025-03-05T15:00:00Z', 'today', false],
    ['05:00 UTC is the local midnight', '2025-03-05T05:00:00Z', '2025-03-05T15:00:00Z', 'today', true],
    ['a Sunday night is still last week', '2025-03-03T04:59:00Z', '2025-03-03T14:00:00Z', 'week', false],
    ['Monday 00:00 local opens the week', '2025-03-03T05:00:00Z', '2025-03-03T14:00:00Z', 'week', true],
    ['the month opens at 05:00 UTC of the 1st', '2025-03-01T04:59:59Z', '2025-03-02T00:00:00Z', 'month', false],
    ['the range holds its whole last local day, west of UTC', '2025-03-06T04:59:59Z', '2025-03-10T00:00:00Z', 'range:2025-03-05:2025-03-05', true],
    ['the range starts at the local midnight', '2025-03-05T04:59:59Z', '2025-03-10T00:00:00Z', 'range:2025-03-05:2025-03-05', false],
  ],
};

const zone = process.env.TZ ?? '';
describe.runIf(zone in ZONE_CASES)(`around midnight in ${zone}`, () => {
  it.each(ZONE_CASES[zone] ?? [])('%s', (_what, sale, now, period, expected) => {
    const [key, from = '', to = ''] = period.split(':');
    const result = filterByReportPeriod([{ timestamp: Date.parse(sale) }], key, from, to, Date.parse(now));
    expect(result.length === 1).toBe(expected);
  });
});
