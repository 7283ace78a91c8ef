// The attendance report's files: the CSV of every record of the period and the lines of its PDF.
import { csvNumber, csvQuoted, joinCsvLines } from '../../core/files/csv';
import type { AttendanceRecord } from '../../storage/types';
import { attendanceTotals, recordHours, staffSummaries } from './attendanceSummary';

export const ATTENDANCE_CSV_HEADER = ['Employee Name', 'Date', 'Shift', 'Clock In', 'Clock Out', 'Late (mins)', 'Overtime (mins)', 'Total Hours'].join(',');

export const reportTitle = (locale: string): string => (locale === 'en' ? 'Attendance & Timesheet' : 'Laporan Absensi & Jam Kerja');

const dateTime = (time: number, locale: string): string => new Date(time).toLocaleString(locale === 'en' ? 'en-US' : 'id-ID');

/** A quoted text cell; the "-" of a missing value stays a plain dash. */
const quotedOrDash = (text: string | undefined): string => (text ? csvQuoted(text) : '"-"');

/** Every record of the period, newest first; quotes inside a text are doubled. */
export function attendanceCsv(records: readonly AttendanceRecord[], locale: string): string {
  const rows = records.map((record) =>
    [
      csvQuoted(record.userName),
      record.dateStr,
      quotedOrDash(record.shiftName),
      csvQuoted(dateTime(record.clockInTime, locale)),
      quotedOrDash(typeof record.clockOutTime === 'number' ? dateTime(record.clockOutTime, locale) : undefined),
      csvNumber(record.lateMinutes),
      csvNumber(record.overtimeMinutes),
      recordHours(record),
    ].join(','),
  );
  return joinCsvLines([ATTENDANCE_CSV_HEADER, ...rows]);
}

export function periodLabel(period: string, from: string, to: string, locale: string): string {
  const en = locale === 'en';
  switch (period) {
    case 'today':
      return en ? 'Today' : 'Hari ini';
    case 'week':
      return en ? 'This week' : 'Minggu ini';
    case 'month':
      return en ? 'This month' : 'Bulan ini';
    case 'year':
      return en ? 'This year' : 'Tahun ini';
    default:
      if (period === 'range' && from && to) return `${from} - ${to}`;
      return en ? 'All periods' : 'Semua periode';
  }
}

export function attendancePdfLines(records: readonly AttendanceRecord[], period: string, from: string, to: string, locale: string): string[] {
  const en = locale === 'en';
  const mins = en ? 'mins' : 'menit';
  const totals = attendanceTotals(records);
  const lines = [
    reportTitle(locale),
    `${en ? 'Period' : 'Periode'}: ${periodLabel(period, from, to, locale)}`,
    `${en ? 'Total sessions' : 'Total sesi'}: ${totals.sessions}`,
    `${en ? 'Lates' : 'Keterlambatan'}: ${totals.lates}`,
    `${en ? 'Overtime' : 'Lembur'}: ${totals.overtimes}`,
    '',
    en ? 'Staff summary' : 'Ringkasan staf',
  ];
  staffSummaries(records).forEach((row, index) => {
    lines.push(
      `${index + 1}. ${row.name}`,
      `   ${en ? 'Working hours' : 'Jam kerja'}: ${row.totalHours.toFixed(1)} ${en ? 'hours' : 'jam'}`,
      `   ${en ? 'Late' : 'Terlambat'}: ${row.lateCount}x / ${row.lateMinutes} ${mins}`,
      `   ${en ? 'Overtime' : 'Lembur'}: ${row.overtimeCount}x / ${row.overtimeMinutes} ${mins}`,
    );
  });
  if (records.length > 0) {
    lines.push('', en ? 'Attendance details' : 'Detail kehadiran');
    records.forEach((record, index) => {
      lines.push(
        `${index + 1}. ${record.userName} - ${record.dateStr}`,
        `   Shift: ${record.shiftName || '-'}`,
        `   ${en ? 'Clock in' : 'Masuk'}: ${dateTime(record.clockInTime, locale)}`,
        `   ${en ? 'Clock out' : 'Pulang'}: ${typeof record.clockOutTime === 'number' ? dateTime(record.clockOutTime, locale) : '-'}`,
        `   ${en ? 'Late' : 'Terlambat'}: ${record.lateMinutes} ${mins}`,
        `   ${en ? 'Overtime' : 'Lembur'}: ${record.overtimeMinutes} ${mins}`,
        `   ${en ? 'Total hours' : 'Total jam'}: ${recordHours(record)}`,
      );
    });
  }
  return lines;
}
