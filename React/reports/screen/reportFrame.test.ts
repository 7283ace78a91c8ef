// The frame's small rules: the daily summary's date label, the narrow scroll offset, the
// chart ticks and names, and the product drill-down's rolling periods.
import { describe, expect, it } from 'vitest';
import { drillPeriodStart } from '../drilldowns/drillDownModel';
import { dayTick, shortName } from './ReportCharts';
import { dateLabel, sectionScrollTop, type ReportPeriod } from './reportFrame';

const NOW = new Date(2026, 11, 16, 12, 0);

describe('dateLabel', () => {
  it.each<[ReportPeriod, string, string, string, string]>([
    ['all', '', '', 'id', 'Semua Periode'],
    ['all', '2026-12-01', '2026-12-02', 'en', 'All Time'],
    ['today', '', '', 'id', `Hari Ini - ${NOW.toLocaleDateString('id-ID')}`],
    ['today', '', '', 'en', `Today - ${NOW.toLocaleDateString('en-US')}`],
    ['week', '', '', 'en', 'This Week'],
    ['month', '', '', 'id', 'Bulan Ini'],
    ['year', '', '', 'id', 'Tahunan'],
    ['range', '2026-12-01', '2026-12-10', 'id', '2026-12-01 — 2026-12-10'],
    ['range', '2026-12-01', '', 'en', 'Range'],
  ])('%s %s–%s (%s) → %s', (period, from, to, locale, label) => {
    expect(dateLabel({ period, from, to }, locale, NOW)).toBe(label);
  });
});

describe('chart texts and the scroll offset', () => {
  it.each([
    ['Kopi', 'Kopi'],
    ['Kopi Susu Ge', 'Kopi Susu Ge'],
    ['Kopi Susu Gul', 'Kopi Susu Gu...'],
  ])('%s on the items axis reads %s', (name, shown) => expect(shortName(name)).toBe(shown));

  it('ticks days without leading zeros', () => expect(['2026-01-05', '2026-12-16'].map(dayTick)).toEqual(['5/1', '16/12']));

  it.each([
    [900, 100, 0, 150, 636],
    [300, 100, 500, 150, 536],
    [120, 100, 0, 150, 0],
  ])('section at %i in a box at %i scrolled %i, bars %i → %i', (top, box, scroll, bars, expected) => {
    expect(sectionScrollTop(top, box, scroll, bars)).toBe(expected);
  });
});

describe('drillPeriodStart', () => {
  const at = (y: number, m: number, d: number) => new Date(y, m - 1, d).getTime();
  it.each<[ReportPeriod, Date, number | null]>([
    ['all', NOW, null],
    ['range', NOW, null],
    ['today', NOW, at(2026, 12, 16)],
    ['week', NOW, at(2026, 12, 9)],
    ['month', NOW, at(2026, 11, 16)],
    ['year', NOW, at(2025, 12, 16)],
    // A day the earlier month lacks runs on into the next one.
    ['month', new Date(2026, 2, 31, 9), at(2026, 3, 3)],
    ['month', new Date(2024, 2, 31, 9), at(2024, 3, 2)],
  ])('%s from %s', (period, now, start) => expect(drillPeriodStart(period, now)).toBe(start));
});
