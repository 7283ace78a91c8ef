// The time clock's arithmetic as a table of clock times and shifts: the proposed shift, the
// lateness of a clock-in and the overtime of a clock-out, across midnight too.
import { describe, expect, it } from 'vitest';
import type { AttendanceRecord, AttendanceShift } from '../../storage/types';
import { clockInRecord, clockOutRecord, nearestShift } from './attendanceClock';

const shift = (id: string, startTime: string, endTime: string): AttendanceShift => ({ id, name: id, startTime, endTime });
/** A local time on 15 December 2026 (day offsets move to the 14th or 16th). */
const at = (time: string, dayOffset = 0, seconds = 0): number => {
  const [h, m] = time.split(':').map(Number);
  return new Date(2026, 11, 15 + dayOffset, h, m, seconds).getTime();
};
const USER = { id: 'U-1', name: 'Dewi' };

describe('the proposed shift', () => {
  it.each([
    ['09:00 and 14:00 at 11:30: a tie of 150 minutes goes to the earlier shift', [shift('pagi', '09:00', '17:00'), shift('siang', '14:00', '22:00')], '11:30', 'pagi'],
    ['22:00 and 09:00 at 00:30: 150 minutes across midnight against 510', [shift('malam', '22:00', '06:00'), shift('pagi', '09:00', '17:00')], '00:30', 'malam'],
    ['09:00 and 14:00 at 13:00', [shift('pagi', '09:00', '17:00'), shift('siang', '14:00', '22:00')], '13:00', 'siang'],
    ['one shift is always chosen', [shift('only', '06:00', '14:00')], '18:00', 'only'],
  ])('%s', (_case, shifts, now, expected) => {
    expect(nearestShift(shifts, at(now))?.id).toBe(expected);
  });

  it('proposes nothing without shifts', () => {
    expect(nearestShift([], at('10:00'))).toBeUndefined();
  });
});

describe('clock-in', () => {
  it.each([
    ['09:00:30 for a 09:00 shift is late by 0 minutes', [shift('pagi', '09:00', '17:00')], 'pagi', at('09:00', 0, 30), true, 0],
    ['08:59 for a 09:00 shift is on time', [shift('pagi', '09:00', '17:00')], 'pagi', at('08:59'), false, 0],
    ['09:47:59 is 47 whole minutes late', [shift('pagi', '09:00', '17:00')], 'pagi', at('09:47', 0, 59), true, 47],
    ['an unknown chosen id takes the first shift', [shift('siang', '13:00', '21:00'), shift('pagi', '09:00', '17:00')], 'gone', at('13:10'), true, 10],
    ['23:00 for a 09:00 shift is 840 minutes late (today\'s start, not tomorrow\'s)', [shift('pagi', '09:00', '17:00')], 'pagi', at('23:00'), true, 840],
    ['00:30 for a 22:00 shift is on time (its start is this evening)', [shift('malam', '22:00', '06:00')], 'malam', at('00:30'), false, 0],
    ['21:50 for a 22:00 shift is on time', [shift('malam', '22:00', '06:00')], 'malam', at('21:50'), false, 0],
    ['22:05 for a 22:00 shift is 5 minutes late', [shift('malam', '22:00', '06:00')], 'malam', at('22:05'), true, 5],
    ['23:55 for a midnight shift is late against today\'s 00:00', [shift('dini', '00:00', '08:00')], 'dini', at('23:55'), true, 1435],
    ['00:20 for a midnight shift is 20 minutes late', [shift('dini', '00:00', '08:00')], 'dini', at('00:20'), true, 20],
  ])('%s', (_case, shifts, chosen, now, late, minutes) => {
    const record = clockInRecord({ user: USER, shifts, chosenShiftId: chosen, now });
    expect([record.isLate, record.lateMinutes]).toEqual([late, minutes]);
    expect(record).toMatchObject({ id: `attendance-U-1-${now}`, userId: 'U-1', userName: 'Dewi', clockInTime: now, isOvertime: false, overtimeMinutes: 0 });
    expect(record.shiftId).toBe(shifts.find((entry) => entry.id === chosen)?.id ?? shifts[0].id);
  });

  it.each([
    ['09:15 without shifts is 15 minutes late against 09:00', undefined, at('09:15'), true, 15],
    ['07:00 with the shop opening at 07:30 is on time', '07:30', at('07:00'), false, 0],
  ])('%s', (_case, open, now, late, minutes) => {
    const record = clockInRecord({ user: USER, shifts: [], chosenShiftId: null, storeOpenTime: open, now });
    expect([record.isLate, record.lateMinutes]).toEqual([late, minutes]);
    expect('shiftId' in record || 'shiftName' in record).toBe(false);
    expect(record.dateStr).toBe('2026-12-15');
  });
});

describe('clock-out', () => {
  const opened = (clockIn: number, shiftId?: string): AttendanceRecord => ({
    id: `attendance-U-1-${clockIn}`,
    userId: 'U-1',
    userName: 'Dewi',
    ...(shiftId ? { shiftId, shiftName: shiftId } : {}),
    clockInTime: clockIn,
    isLate: false,
    lateMinutes: 0,
    isOvertime: false,
    overtimeMinutes: 0,
    dateStr: '2026-12-15',
  });

  it.each([
    ['20:00–04:00 in at 20:10, out 23:00 the same evening: no overtime (the end is tomorrow 04:00)', [shift('malam', '20:00', '04:00')], 'malam', at('20:10'), at('23:00'), false, 0],
    ['20:00–04:00 in at 20:10 yesterday, out 04:45 today: 45 minutes overtime', [shift('malam', '20:00', '04:00')], 'malam', at('20:10', -1), at('04:45'), true, 45],
    ['09:00–17:00 out at 17:30:59: 30 minutes overtime', [shift('pagi', '09:00', '17:00')], 'pagi', at('09:00'), at('17:30', 0, 59), true, 30],
    ['09:00–17:00 out at 16:00: no overtime', [shift('pagi', '09:00', '17:00')], 'pagi', at('09:00'), at('16:00'), false, 0],
    ['a deleted shift falls back to the closing time 21:00', [], 'gone', at('09:00'), at('21:30'), true, 30],
    ['without shifts 21:30 is 30 minutes overtime against 21:00', [], undefined, at('09:15'), at('21:30'), true, 30],
  ])('%s', (_case, shifts, shiftId, clockIn, now, overtime, minutes) => {
    const record = clockOutRecord(opened(clockIn, shiftId), shifts, undefined, now);
    expect([record.isOvertime, record.overtimeMinutes]).toEqual([overtime, minutes]);
    expect(record.clockOutTime).toBe(now);
    expect(record.clockInTime).toBe(clockIn);
  });

  it('takes the shop closing time when it is set', () => {
    expect(clockOutRecord(opened(at('09:00')), [], '22:00', at('22:10')).overtimeMinutes).toBe(10);
  });
});
