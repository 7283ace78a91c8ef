import { describe, expect, it } from 'vitest';
import { formatRelativeTime, readServiceTime } from './relativeTime';

const NOW = new Date(2026, 2, 10, 12, 0, 0).getTime();
const MIN = 60_000;

describe('formatRelativeTime', () => {
  it.each([
    [NOW - 30_000, 'en', 'Just now'],
    [NOW - 59 * MIN, 'en', '59 min ago'],
    [NOW - 5 * MIN, 'id', '5 menit lalu'],
    [NOW - 23 * 60 * MIN, 'en', '23h ago'],
    [NOW - 47 * 60 * MIN, 'en', '1d ago'],
    [String(NOW - 2 * 60 * MIN), 'en', '2h ago'],
    ['2026-03-10 11:00:00', 'en', '1h ago'],
    ['', 'en', '-'],
    ['not a date', 'en', '-'],
  ])('%j in %s is %j', (value, locale, text) => {
    expect(formatRelativeTime(value, locale, NOW)).toBe(text);
  });

  it('shows the full date from 3 days on', () => {
    expect(formatRelativeTime(NOW - 3 * 24 * 60 * MIN, 'en', NOW)).toMatch(/Mar 07, 2026/);
  });

  it('reads the year-month-day time as local time and digits as milliseconds', () => {
    expect(readServiceTime('2026-03-10 11:00:00')).toBe(new Date(2026, 2, 10, 11).getTime());
    expect(readServiceTime('1700000000000')).toBe(1_700_000_000_000);
  });
});
