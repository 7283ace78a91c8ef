import { describe, expect, it } from 'vitest';
import { backupPresets, dueBackupSlots, effectiveBackupTimes, lastRunSlot, matchingPreset, nextBackupRun, normalizeBackupTimes, presetTimesLabel } from './backupTimes';

const at = (day: number, hours: number, minutes = 0) => new Date(2024, 2, day, hours, minutes);

describe('backup time slots', () => {
  it.each([
    [['18:00', '9:00', '07:30', '07:30'], ['07:30', '18:00']],
    [[' 06:00 ', '6:00', 'aa:bb', 1200, null], ['06:00']],
    ['18:00', []],
    [undefined, []],
  ])('%j normalises to %j', (given, normal) => {
    expect(normalizeBackupTimes(given)).toEqual(normal);
  });

  it('an empty list counts as 18:00', () => {
    expect(effectiveBackupTimes([])).toEqual(['18:00']);
    expect(effectiveBackupTimes(['bad'])).toEqual(['18:00']);
  });

  it.each([
    ['at 08:00 only the past slot is due', at(5, 8), {}, ['07:30']],
    ['at 18:00 the second is due once the first ran', at(5, 18), { '07:30': '2024-03-05' }, ['18:00']],
    ['at 20:00 after missing both, both are due', at(5, 20), {}, ['07:30', '18:00']],
    ['a slot stamped on an earlier day is due again', at(6, 8), { '07:30': '2024-03-05' }, ['07:30']],
    ['nothing before the first slot', at(5, 7, 29), {}, []],
  ])('%s', (_name, now, stamps, due) => {
    expect(dueBackupSlots(['07:30', '18:00'], stamps, now)).toEqual(due);
  });

  it('the next run is the earliest slot still to come, tomorrow once all have passed', () => {
    expect(nextBackupRun(['07:30', '18:00'], at(5, 8))).toEqual(at(5, 18));
    expect(nextBackupRun(['07:30', '18:00'], at(5, 18))).toEqual(at(6, 7, 30));
    expect(nextBackupRun([], at(5, 8))).toBeNull();
  });

  it('presets: their slots, their labels and which one the list matches', () => {
    const [daily, six, three, hourly] = backupPresets(['09:15', '20:00']);
    expect(daily.times).toEqual(['09:15']);
    expect(six.times).toEqual(['00:00', '06:00', '12:00', '18:00']);
    expect(three.times).toHaveLength(8);
    expect(hourly.times).toHaveLength(24);
    expect(presetTimesLabel(six.times)).toBe('00:00 · 06:00 · 18:00');
    expect(presetTimesLabel(['18:00'])).toBe('18:00');
    expect(matchingPreset(['21:00'])).toBe('daily');
    expect(matchingPreset(six.times)).toBe('6h');
    expect(matchingPreset(['01:00', '02:00'])).toBeNull();
  });

  it('the last slot run is the one whose day and slot sort last', () => {
    expect(lastRunSlot({ '18:00': '2024-03-04', '07:30': '2024-03-05' })).toEqual({ slot: '07:30', day: '2024-03-05' });
    expect(lastRunSlot({})).toBeNull();
  });
});
