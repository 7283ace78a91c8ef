// Local day keys and date texts. The stage 21-web-tz runs this file again under
// TZ=Asia/Jakarta and TZ=America/New_York; the zone tables below then apply.
import { describe, expect, it } from 'vitest';
import { formatDateTime, formatTime, toDateKey, toLocalIsoString } from './format';

const zone = process.env.TZ ?? '';
const plain = (text: string): string => text.replace(/[\u00a0\u202f]/g, ' ');

describe('local calendar fields whatever the zone', () => {
  it.each([
    // [local y, m (0-based), d, h, min, s, day key, local ISO text]
    [2024, 11, 31, 23, 30, 0, '2024-12-31', '2024-12-31T23:30:00'],
    [2025, 0, 1, 0, 0, 0, '2025-01-01', '2025-01-01T00:00:00'],
    [2024, 1, 29, 23, 59, 59, '2024-02-29', '2024-02-29T23:59:59'],
    [2024, 2, 5, 9, 7, 3, '2024-03-05', '2024-03-05T09:07:03'],
    [2023, 9, 9, 0, 0, 1, '2023-10-09', '2023-10-09T00:00:01'],
  ])('%i-%i-%i %i:%i:%i reads back as %s', (y, m, d, h, min, s, key, iso) => {
    const local = new Date(y, m, d, h, min, s);
    expect(toDateKey(local)).toBe(key);
    expect(toDateKey(local.getTime())).toBe(key);
    expect(toLocalIsoString(local)).toBe(iso);
    expect(toLocalIsoString(local.getTime())).toBe(iso);
  });

  it('defaults toDateKey to today', () => {
    const now = new Date();
    const expected = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-${String(now.getDate()).padStart(2, '0')}`;
    expect(toDateKey()).toBe(expected);
  });

  it.each([
    [new Date(2024, 11, 31, 23, 30), 'id', '31 Des 2024, 23.30'],
    [new Date(2024, 11, 31, 23, 30), 'en', 'Dec 31, 2024, 11:30 PM'],
    [new Date(2024, 2, 5, 9, 7), 'id', '05 Mar 2024, 09.07'],
    [new Date(2024, 2, 5, 9, 7), 'fr', 'Mar 05, 2024, 09:07 AM'],
  ])('formatDateTime(%s, %s) is %s', (time, locale, expected) => {
    expect(plain(formatDateTime(time, locale))).toBe(expected);
    expect(plain(formatDateTime(time.getTime(), locale))).toBe(expected);
  });

  it.each([
    [new Date(2024, 0, 5, 9, 7), '09.07'],
    [new Date(2024, 0, 5, 23, 59), '23.59'],
    [new Date(2024, 0, 5, 0, 0), '00.00'],
  ])('formatTime(%s) is %s in id-ID notation', (time, expected) => {
    expect(formatTime(time)).toBe(expected);
  });
});

// One instant on each side of midnight in the two zones of the shop's markets.
const ZONE_CASES: Record<string, { offset: number; cases: [string, string, string][] }> = {
  'Asia/Jakarta': {
    offset: -420,
    cases: [
      // [UTC instant, day key, local ISO text]
      ['2024-12-31T16:30:00Z', '2024-12-31', '2024-12-31T23:30:00'],
      ['2024-12-31T17:00:00Z', '2025-01-01', '2025-01-01T00:00:00'],
      ['2024-12-31T17:30:00Z', '2025-01-01', '2025-01-01T00:30:00'],
      ['2025-01-01T03:00:00Z', '2025-01-01', '2025-01-01T10:00:00'],
    ],
  },
  'America/New_York': {
    offset: 300,
    cases: [
      ['2024-12-31T16:30:00Z', '2024-12-31', '2024-12-31T11:30:00'],
      ['2025-01-01T03:00:00Z', '2024-12-31', '2024-12-31T22:00:00'],
      ['2025-01-01T04:59:59Z', '2024-12-31', '2024-12-31T23:59:59'],
      ['2025-01-01T05:00:00Z', '2025-01-01', '2025-01-01T00:00:00'],
      // Summer time: UTC-4.
      ['2024-07-01T03:30:00Z', '2024-06-30', '2024-06-30T23:30:00'],
    ],
  },
};

describe.runIf(zone in ZONE_CASES)(`day keys in ${zone}`, () => {
  const table = ZONE_CASES[zone];

  it('runs in the zone it names', () => {
    expect(new Date('2025-01-15T12:00:00Z').getTimezoneOffset()).toBe(table?.offset);
  });

  it.each(table?.cases ?? [])('%s is local day %s (%s)', (instant, key, iso) => {
    const ms = Date.parse(instant);
    expect(toDateKey(ms)).toBe(key);
    expect(toLocalIsoString(ms)).toBe(iso);
  });
});
