// The attendance timesheet: the period's records, one row per employee, the tiles, the full CSV
// (read back as a spreadsheet would) and the PDF read back with pdftotext; the export buttons
// only for users with the export right.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { STAFF_PERMISSIONS } from '../../storage/defaults';
import { readCsvRows } from '../../core/files/csv';
import type { POSContextValue } from '../../core/provider/posContextValue';
import { POSContext } from '../../core/provider/usePOS';
import type { AttendanceRecord, User } from '../../storage/types';
import { AttendanceReport } from './AttendanceReport';
import { attendancePdfLines, periodLabel } from './attendanceExports';
import { periodRecords, recordHours, staffSummaries } from './attendanceSummary';

vi.setConfig({ testTimeout: 30_000 });
const work = mkdtempSync(join(tmpdir(), 'morvel-attendance-'));
afterAll(() => rmSync(work, { recursive: true, force: true }));

const T = (day: number, h: number, m: number) => new Date(2026, 11, day, h, m).getTime();
const NOW = T(16, 12, 0); // Wednesday 16 December 2026

function record(id: string, userId: string, userName: string, clockIn: number, clockOut: number | undefined, extra: Partial<AttendanceRecord> = {}): AttendanceRecord {
  return {
    id, userId, userName, clockInTime: clockIn, ...(clockOut === undefined ? {} : { clockOutTime: clockOut }),
    isLate: false, lateMinutes: 0, isOvertime: false, overtimeMinutes: 0, dateStr: `2026-12-${String(new Date(clockIn).getDate()).padStart(2, '0')}`, ...extra,
  };
}

// Newest clock-in first, as the store reads them.
const RECORDS: AttendanceRecord[] = [
  record('a4', 'U-1', 'Dewi "Kak" S', T(16, 9, 0), undefined, { shiftName: 'Pagi, 1', isLate: true, lateMinutes: 12 }),
  record('a3', 'U-2', 'Budi', T(15, 8, 0), T(15, 17, 0), { isOvertime: true, overtimeMinutes: 30 }),
  record('a2', 'U-1', 'Dewi', T(15, 9, 0), T(15, 12, 45), { shiftName: 'Pagi', isLate: true, lateMinutes: 5 }),
  record('a1', 'U-1', 'Dewi', T(14, 9, 0), T(14, 13, 30), { shiftName: 'Pagi' }),
  record('a0', 'U-3', 'Sari', T(1, 9, 0), T(1, 10, 0)),
];

describe('the timesheet figures', () => {
  it.each([
    ['today', '', '', ['a4']],
    ['week', '', '', ['a4', 'a3', 'a2', 'a1']],
    ['month', '', '', ['a4', 'a3', 'a2', 'a1', 'a0']],
    ['range', '2026-12-14', '2026-12-15', ['a3', 'a2', 'a1']],
    ['range', '2026-12-14', '', ['a4', 'a3', 'a2', 'a1', 'a0']],
    ['all', '2026-12-14', '2026-12-15', ['a4', 'a3', 'a2', 'a1', 'a0']],
  ])('period %s (%s – %s)', (period, from, to, ids) => {
    expect(periodRecords(RECORDS, period, from, to, NOW).map((r) => r.id)).toEqual(ids);
  });

  it('sums hours per employee under the newest name, counts an open session for lateness only, most hours first', () => {
    const rows = staffSummaries(periodRecords(RECORDS, 'week', '', '', NOW));
    expect(rows.map((row) => [row.name, row.totalHours.toFixed(1), row.lateCount, row.lateMinutes, row.overtimeCount, row.overtimeMinutes])).toEqual([
      ['Budi', '9.0', 0, 0, 1, 30],
      ['Dewi "Kak" S', '8.3', 2, 17, 0, 0],
    ]);
    expect(RECORDS.slice(0, 4).map(recordHours)).toEqual(['0.00', '9.00', '3.75', '4.50']);
  });

  it.each([
    ['today', '', '', 'Today', 'Hari ini'],
    ['week', '', '', 'This week', 'Minggu ini'],
    ['range', '2026-12-01', '2026-12-15', '2026-12-01 - 2026-12-15', '2026-12-01 - 2026-12-15'],
    ['range', '2026-12-01', '', 'All periods', 'Semua periode'],
    ['all', '2026-12-01', '2026-12-15', 'All periods', 'Semua periode'],
  ])('labels the period %s (%s – %s)', (period, from, to, en, id) => {
    expect(periodLabel(period, from, to, 'en')).toBe(en);
    expect(periodLabel(period, from, to, 'id')).toBe(id);
  });
});

interface Shared {
  name: string;
  base64: string;
}
let shared: Shared[];

function mount(user: User | null, attendanceEnabled = true, props: { period?: string; from?: string; to?: string } = {}) {
  const load = vi.fn(async () => RECORDS);
  const value = { state: { shopSettings: { attendanceEnabled, locale: 'en' }, currentUser: user }, locale: 'en' } as unknown as POSContextValue;
  render(
    <POSContext.Provider value={value}>
      <AttendanceReport period={props.period ?? 'week'} from={props.from ?? ''} to={props.to ?? ''} loadRecords={load} />
    </POSContext.Provider>,
  );
  return load;
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
  shared = [];
  (window as unknown as { AndroidBridge: unknown }).AndroidBridge = { shareFile: (name: string, _type: string, base64: string) => void shared.push({ name, base64 }) };
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  delete (window as unknown as { AndroidBridge?: unknown }).AndroidBridge;
});

const ADMIN: User = { id: 'U-0', name: 'Owner', role: 'admin' };

describe('the attendance section', () => {
  it('shows nothing and reads nothing while attendance is off', () => {
    const load = mount(ADMIN, false);
    expect(screen.queryByTestId('attendance-report')).toBeNull();
    expect(load).not.toHaveBeenCalled();
  });

  it('shows the tiles and one row per employee of the week', async () => {
    mount(ADMIN);
    await waitFor(() => expect(screen.getAllByTestId('attendance-staff-row')).toHaveLength(2));
    expect(screen.getByTestId('attendance-tile-sessions').textContent).toBe('Total Attendance4 Sessions');
    expect(screen.getByTestId('attendance-tile-lates').textContent).toBe('Total Lates2 Times');
    expect(screen.getByTestId('attendance-tile-overtime').textContent).toBe('Total Overtime1 Times');
    expect(screen.getAllByTestId('attendance-staff-row').map((row) => row.textContent)).toEqual(['Budi9.0 Hours-1x30 mins', 'Dewi "Kak" S8.3 Hours2x17 mins-']);
  });

  it.each([
    ['a staff user without the export right', { id: 'U-9', name: 'Kasir', role: 'staff', permissions: { ...STAFF_PERMISSIONS, showInSidebarReports: true } }, false],
    ['a staff user with it', { id: 'U-9', name: 'Kasir', role: 'staff', permissions: { ...STAFF_PERMISSIONS, showExportButton: true } }, true],
    ['a staff user whose rights are unreadable', { id: 'U-9', name: 'Kasir', role: 'staff', permissions: '{broken' }, false],
    ['an admin', ADMIN, true],
  ])('the export buttons for %s: %s', async (_who, user, shown) => {
    mount(user as User);
    await waitFor(() => expect(screen.getAllByTestId('attendance-staff-row')).toHaveLength(2));
    expect(screen.queryByRole('button', { name: 'CSV FULL' }) !== null).toBe(shown);
    expect(screen.queryByRole('button', { name: 'PDF' }) !== null).toBe(shown);
  });

  it('writes every record of the period in the CSV, quotes doubled inside fields', async () => {
    mount(ADMIN);
    await waitFor(() => expect(screen.getAllByTestId('attendance-staff-row')).toHaveLength(2));
    fireEvent.click(screen.getByRole('button', { name: 'CSV FULL' }));
    expect(shared.map((file) => file.name)).toEqual(['attendance-report-week.csv']);
    const text = new TextDecoder('utf-8', { ignoreBOM: true }).decode(Uint8Array.from(atob(shared[0].base64), (c) => c.charCodeAt(0)));
    expect(text.startsWith('\uFEFFEmployee Name,Date,Shift,Clock In,Clock Out,Late (mins),Overtime (mins),Total Hours\n')).toBe(true);
    expect(text.split('\n')[1].startsWith('"Dewi ""Kak"" S",2026-12-16,"Pagi, 1","')).toBe(true);
    const rows = readCsvRows(text).slice(1);
    expect(rows.map((row) => [row[0], row[1], row[2], row[4], row[5], row[6], row[7]])).toEqual([
      ['Dewi "Kak" S', '2026-12-16', 'Pagi, 1', '-', '12', '0', '0.00'],
      ['Budi', '2026-12-15', '-', new Date(T(15, 17, 0)).toLocaleString('en-US'), '0', '30', '9.00'],
      ['Dewi', '2026-12-15', 'Pagi', new Date(T(15, 12, 45)).toLocaleString('en-US'), '5', '0', '3.75'],
      ['Dewi', '2026-12-14', 'Pagi', new Date(T(14, 13, 30)).toLocaleString('en-US'), '0', '0', '4.50'],
    ]);
  });

  it('hands over a PDF whose text pdftotext reads back line by line', async () => {
    mount(ADMIN, true, { period: 'range', from: '2026-12-14', to: '2026-12-15' });
    await waitFor(() => expect(screen.getAllByTestId('attendance-staff-row')).toHaveLength(2));
    fireEvent.click(screen.getByRole('button', { name: 'PDF' }));
    await waitFor(() => expect(shared).toHaveLength(1));
    expect(shared[0].name).toBe('attendance-report-range.pdf');
    const file = join(work, 'report.pdf');
    writeFileSync(file, Buffer.from(shared[0].base64, 'base64'));
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    // The layout keeps the lines' order and their indentation (as fewer blanks).
    const lines = text.split('\n').map((line) => line.trim()).filter((line) => line !== '');
    expect(lines.slice(0, 7)).toEqual(['Attendance & Timesheet', 'Period: 2026-12-14 - 2026-12-15', 'Total sessions: 3', 'Lates: 1', 'Overtime: 1', 'Staff summary', '1. Budi']);
    expect(lines.slice(7, 15)).toEqual([
      'Working hours: 9.0 hours', 'Late: 0x / 0 mins', 'Overtime: 1x / 30 mins',
      '2. Dewi', 'Working hours: 8.3 hours', 'Late: 1x / 5 mins', 'Overtime: 0x / 0 mins',
      'Attendance details',
    ]);
    expect(lines.slice(29)).toEqual([
      '3. Dewi - 2026-12-14', 'Shift: Pagi', `Clock in: ${new Date(T(14, 9, 0)).toLocaleString('en-US')}`, `Clock out: ${new Date(T(14, 13, 30)).toLocaleString('en-US')}`,
      'Late: 0 mins', 'Overtime: 0 mins', 'Total hours: 4.50',
    ]);
    expect(text).toMatch(/\n {2,}Shift: -\n/);
  });

  it('writes the Indonesian PDF lines with the period label and no detail block when the period is empty', () => {
    expect(attendancePdfLines([], 'today', '', '', 'id')).toEqual([
      'Laporan Absensi & Jam Kerja', 'Periode: Hari ini', 'Total sesi: 0', 'Keterlambatan: 0', 'Lembur: 0', '', 'Ringkasan staf',
    ]);
  });
});
