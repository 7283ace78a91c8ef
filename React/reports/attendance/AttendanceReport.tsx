// The attendance section of the reports screen: tiles, one row per employee, the full CSV and
// the PDF of the period. It shows, and reads the records, only while attendance is switched on;
// the two export buttons show only to users with the export right.
import { FileDown, FileText } from 'lucide-react';
import { useEffect, useMemo, useState } from 'react';
import { saveCsv } from '../../core/files/csv';
import { usePOS } from '../../core/provider/usePOS';
import { useMaySee } from '../../core/session/userRights';
import { raiseToast } from '../../core/toast/toastEvent';
import { exportAttendanceReportPDF } from '../../printing/pdfDocuments';
import { storage } from '../../storage/storage';
import type { AttendanceRecord } from '../../storage/types';
import { attendanceCsv, attendancePdfLines, reportTitle } from './attendanceExports';
import { attendanceTotals, periodRecords, staffSummaries } from './attendanceSummary';

export interface AttendanceReportProps {
  period: string;
  from: string;
  to: string;
  /** Reads every record, newest clock-in first (tests pass their own). */
  loadRecords?: () => Promise<AttendanceRecord[]>;
}

export function AttendanceReport(props: AttendanceReportProps) {
  const { state } = usePOS();
  if (state.shopSettings.attendanceEnabled !== true) return null;
  return <AttendanceSection {...props} />;
}

function AttendanceSection({ period, from, to, loadRecords = storage.getAttendanceRecords }: AttendanceReportProps) {
  const { locale } = usePOS();
  const mayExport = useMaySee('export');
  const [all, setAll] = useState<AttendanceRecord[]>([]);
  useEffect(() => {
    let live = true;
    loadRecords()
      .then((records) => live && setAll(records))
      .catch(() => live && setAll([]));
    return () => {
      live = false;
    };
    // Read once when the section appears, not again while it stays on screen.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const records = useMemo(() => periodRecords(all, period, from, to), [all, period, from, to]);
  const rows = useMemo(() => staffSummaries(records), [records]);
  const totals = attendanceTotals(records);
  const en = locale === 'en';
  const mins = en ? 'mins' : 'menit';

  const exportPdf = async () => {
    const title = reportTitle(locale);
    const answer = await exportAttendanceReportPDF({ dateRange: period, title, lines: attendancePdfLines(records, period, from, to, locale) });
    if (!answer.success) raiseToast(answer.message, 'error');
  };

  const tile = (id: string, label: string, count: number, unit: string) => (
    <div className="rounded-2xl border border-gray-200 bg-white p-4" data-testid={`attendance-tile-${id}`}>
      <div className="text-xs text-gray-500">{label}</div>
      <div className="text-2xl font-semibold">
        {count} <span className="text-sm font-normal text-gray-500">{unit}</span>
      </div>
    </div>
  );

  const countCell = (count: number, minutes: number) =>
    count > 0 ? (
      <div>
        <div className="font-medium">{`${count}x`}</div>
        <div className="text-xs text-gray-500">{`${minutes} ${mins}`}</div>
      </div>
    ) : (
      '-'
    );

  return (
    <section id="section-attendance" className="flex flex-col gap-4" data-testid="attendance-report">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <h2 className="text-lg font-semibold text-gray-900">{reportTitle(locale)}</h2>
          <p className="text-sm text-gray-500">{en ? 'Recap of total working hours, tardiness, and staff overtime' : 'Rekapitulasi total jam kerja, keterlambatan, dan lembur staf'}</p>
        </div>
        {mayExport && (
          <div className="flex gap-2">
            <button type="button" className="inline-flex items-center gap-1 rounded-xl border border-gray-200 px-3 py-2 text-sm font-medium" onClick={() => void exportPdf()}>
              <FileText size={16} aria-hidden="true" />
              PDF
            </button>
            <button
              type="button"
              className="inline-flex items-center gap-1 rounded-xl bg-purple-600 px-3 py-2 text-sm font-medium text-white"
              onClick={() => saveCsv({ filename: `attendance-report-${period}.csv`, csv: attendanceCsv(records, locale) })}
            >
              <FileDown size={16} aria-hidden="true" />
              CSV FULL
            </button>
          </div>
        )}
      </div>
      <div className="grid gap-3 sm:grid-cols-3">
        {tile('sessions', en ? 'Total Attendance' : 'Total Kehadiran', totals.sessions, en ? 'Sessions' : 'Sesi')}
        {tile('lates', en ? 'Total Lates' : 'Total Keterlambatan', totals.lates, en ? 'Times' : 'Kali')}
        {tile('overtime', en ? 'Total Overtime' : 'Total Lembur', totals.overtimes, en ? 'Times' : 'Kali')}
      </div>
      <div className="overflow-x-auto rounded-2xl border border-gray-200 bg-white">
        <table className="w-full text-left text-sm">
          <thead className="bg-gray-50 text-xs text-gray-500">
            <tr>
              <th className="px-4 py-2">{en ? 'Employee Name' : 'Nama Pegawai'}</th>
              <th className="px-4 py-2">{en ? 'Total Working Hours' : 'Total Jam Kerja'}</th>
              <th className="px-4 py-2">{en ? 'Late' : 'Terlambat'}</th>
              <th className="px-4 py-2">{en ? 'Overtime' : 'Lembur'}</th>
            </tr>
          </thead>
          <tbody>
            {rows.length === 0 && (
              <tr>
                <td colSpan={4} className="px-4 py-6 text-center text-gray-500">
                  {en ? 'No attendance data for this time range.' : 'Tidak ada data absensi pada rentang waktu ini.'}
                </td>
              </tr>
            )}
            {rows.map((row) => (
              <tr key={row.userId} className="border-t border-gray-100" data-testid="attendance-staff-row">
                <td className="px-4 py-2 font-medium">{row.name}</td>
                <td className="px-4 py-2">{`${row.totalHours.toFixed(1)} ${en ? 'Hours' : 'Jam'}`}</td>
                <td className="px-4 py-2">{countCell(row.lateCount, row.lateMinutes)}</td>
                <td className="px-4 py-2">{countCell(row.overtimeCount, row.overtimeMinutes)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
