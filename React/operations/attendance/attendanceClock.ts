// The time clock's arithmetic: which shift to propose, and a clock-in's lateness and a
// clock-out's overtime against the shift (or the shop's opening hours without shifts),
// shifts that run past midnight included.
import { toDateKey } from '../../core/format';
import type { AttendanceRecord, AttendanceShift, User } from '../../storage/types';

const DAY_MS = 86_400_000;
const HALF_DAY_MINUTES = 720;

export const DEFAULT_OPEN_TIME = '09:00';
export const DEFAULT_CLOSE_TIME = '21:00';

function hourMinute(text: string): [number, number] {
  const [hours, minutes] = text.split(':').map((part) => Number(part));
  return [Number.isFinite(hours) ? hours : 0, Number.isFinite(minutes) ? minutes : 0];
}

/** The instant of a time of day on the local day of `day`, 0 seconds. */
export function instantOn(day: number, time: string): number {
  const [hours, minutes] = hourMinute(time);
  const at = new Date(day);
  at.setHours(hours, minutes, 0, 0);
  return at.getTime();
}

/** The shift whose start is nearest to now on a 24-hour clock; the earlier shift wins a tie. */
export function nearestShift(shifts: readonly AttendanceShift[], now: number): AttendanceShift | undefined {
  const clock = new Date(now);
  const minutes = clock.getHours() * 60 + clock.getMinutes();
  let best: AttendanceShift | undefined;
  let bestDistance = Infinity;
  for (const shift of shifts) {
    const [hours, mins] = hourMinute(shift.startTime);
    let distance = Math.abs(minutes - (hours * 60 + mins));
    if (distance > HALF_DAY_MINUTES) distance = 1440 - distance;
    if (distance < bestDistance) {
      best = shift;
      bestDistance = distance;
    }
  }
  return best;
}

/** A shift whose end comes before its start on the clock runs past midnight. */
export const crossesMidnight = (shift: AttendanceShift): boolean => {
  const [sh, sm] = hourMinute(shift.startTime);
  const [eh, em] = hourMinute(shift.endTime);
  return eh * 60 + em < sh * 60 + sm;
};

const wholeMinutesAfter = (later: number, earlier: number): number => Math.floor((later - earlier) / 60_000);

export interface ClockInInput {
  user: Pick<User, 'id' | 'name'>;
  shifts: readonly AttendanceShift[];
  chosenShiftId: string | null;
  storeOpenTime?: string;
  now: number;
}

/**
 * A new session, late against the start of the shift (or the shop's opening time) on today's
 * local date: a 09:00 shift clocked in at 23:00 is late, and a 22:00 shift clocked in at 00:30 is
 * not (its start is this evening). Only the proposed shift looks across midnight.
 */
export function clockInRecord({ user, shifts, chosenShiftId, storeOpenTime, now }: ClockInInput): AttendanceRecord {
  const shift = shifts.length > 0 ? (shifts.find((entry) => entry.id === chosenShiftId) ?? shifts[0]) : undefined;
  const start = instantOn(now, shift ? shift.startTime : storeOpenTime || DEFAULT_OPEN_TIME);
  const late = now > start;
  return {
    id: `attendance-${user.id}-${now}`,
    userId: user.id,
    userName: user.name,
    ...(shift ? { shiftId: shift.id, shiftName: shift.name } : {}),
    clockInTime: now,
    isLate: late,
    lateMinutes: late ? wholeMinutesAfter(now, start) : 0,
    isOvertime: false,
    overtimeMinutes: 0,
    dateStr: toDateKey(now),
  };
}

/** The session closed now, with its overtime past the shift's end (or the shop's closing time). */
export function clockOutRecord(record: AttendanceRecord, shifts: readonly AttendanceShift[], storeCloseTime: string | undefined, now: number): AttendanceRecord {
  const shift = record.shiftId ? shifts.find((entry) => entry.id === record.shiftId) : undefined;
  const endTime = shift ? shift.endTime : storeCloseTime || DEFAULT_CLOSE_TIME;
  let end = instantOn(now, endTime);
  const [endHour] = hourMinute(endTime);
  if (endHour < new Date(record.clockInTime).getHours() && end < record.clockInTime) end += DAY_MS;
  const overtime = now > end;
  return { ...record, clockOutTime: now, isOvertime: overtime, overtimeMinutes: overtime ? wholeMinutesAfter(now, end) : 0 };
}

export const isOpen = (record: AttendanceRecord | undefined): boolean => !!record && (record.clockOutTime === undefined || record.clockOutTime === null);

/** The previous local day's key. */
export const previousDayKey = (now: number): string => {
  const day = new Date(now);
  day.setDate(day.getDate() - 1);
  return toDateKey(day);
};
