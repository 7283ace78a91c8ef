// The attendance timesheet of a period: its records, one row per employee and the hours of a record.
import type { AttendanceRecord } from '../../storage/types';
import { reportPeriodTest } from '../stats/reportPeriod';

export interface AttendanceStaffSummary {
  userId: string;
  name: string;
  totalHours: number;
  lateCount: number;
  lateMinutes: number;
  overtimeCount: number;
  overtimeMinutes: number;
}

const HOUR_MS = 3_600_000;

const closed = (record: AttendanceRecord): record is AttendanceRecord & { clockOutTime: number } => typeof record.clockOutTime === 'number';

/** The period's records, in the order given (newest clock-in first). */
export function periodRecords(records: readonly AttendanceRecord[], period: string, from: string, to: string, now?: number): AttendanceRecord[] {
  const inPeriod = reportPeriodTest(period, from, to, now);
  return records.filter((record) => inPeriod(record.clockInTime));
}

/** Hours of one record with two decimals; "0.00" while it is open. */
export const recordHours = (record: AttendanceRecord): string => (closed(record) ? ((record.clockOutTime - record.clockInTime) / HOUR_MS).toFixed(2) : '0.00');

/** One row per employee, named as in their first (newest) record; most hours first, ties in order met. */
export function staffSummaries(records: readonly AttendanceRecord[]): AttendanceStaffSummary[] {
  const rows = new Map<string, AttendanceStaffSummary>();
  for (const record of records) {
    let row = rows.get(record.userId);
    if (!row) {
      row = { userId: record.userId, name: record.userName, totalHours: 0, lateCount: 0, lateMinutes: 0, overtimeCount: 0, overtimeMinutes: 0 };
      rows.set(record.userId, row);
    }
    if (closed(record)) row.totalHours += (record.clockOutTime - record.clockInTime) / HOUR_MS;
    if (record.isLate) {
      row.lateCount += 1;
      row.lateMinutes += record.lateMinutes || 0;
    }
    if (record.isOvertime) {
      row.overtimeCount += 1;
      row.overtimeMinutes += record.overtimeMinutes || 0;
    }
  }
  return [...rows.values()].sort((a, b) => b.totalHours - a.totalHours);
}

export interface AttendanceTotals {
  sessions: number;
  lates: number;
  overtimes: number;
}

export const attendanceTotals = (records: readonly AttendanceRecord[]): AttendanceTotals => ({
  sessions: records.length,
  lates: records.filter((record) => record.isLate).length,
  overtimes: records.filter((record) => record.isOvertime).length,
});
