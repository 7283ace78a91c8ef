// The punch dialog: clock out an open session, or clock in (choosing the shift when the shop has shifts).
import { formatTime } from '../../core/format';
import { MODAL_CARD_CLASS, MODAL_SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import type { AttendanceShift } from '../../storage/types';
import { isOpen } from './attendanceClock';
import { employeeTitle } from './attendanceTexts';
import type { Punch } from './useAttendanceClock';

interface Props {
  punch: Punch;
  shifts: readonly AttendanceShift[];
  shiftId: string | null;
  onShift: (id: string) => void;
  busy: boolean;
  locale: string;
  onClockIn: () => void;
  onClockOut: () => void;
  onCancel: () => void;
}

export function AttendancePunchDialog({ punch, shifts, shiftId, onShift, busy, locale, onClockIn, onClockOut, onCancel }: Props) {
  const { user, record } = punch;
  const open = isOpen(record);
  const en = locale === 'en';
  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={user.name} className={`${MODAL_CARD_CLASS} max-w-sm p-6`} data-testid="attendance-punch-dialog">
        <h2 className="text-lg font-semibold text-gray-900">{user.name}</h2>
        <p className="mb-4 text-sm text-gray-500">{employeeTitle(user, locale)}</p>
        {open && record ? (
          <div className="mb-4 rounded-xl bg-green-50 p-3 text-sm text-green-800">
            Clocked IN <span className="font-semibold">{formatTime(record.clockInTime)}</span>
          </div>
        ) : (
          <div className="mb-4 flex flex-col gap-3 text-sm text-gray-600">
            <p>
              {record
                ? en
                  ? 'Your previous session is complete. You can clock in again for another shift.'
                  : 'Sesi sebelumnya sudah selesai. Anda bisa Absen Masuk lagi untuk shift berikutnya.'
                : en
                  ? 'You have not clocked in today.'
                  : 'Anda belum melakukan Absensi Masuk hari ini.'}
            </p>
            {record?.clockOutTime && (
              <p data-testid="last-session">
                {en ? 'Last session' : 'Sesi terakhir'}: {formatTime(record.clockInTime)} • {formatTime(record.clockOutTime)}
              </p>
            )}
            {shifts.length > 0 && (
              <label className="flex flex-col gap-1 font-medium">
                {en ? 'Select Your Shift' : 'Pilih Shift Anda'}
                <select className="rounded-xl border border-gray-200 px-3 py-2" value={shiftId ?? shifts[0].id} onChange={(event) => onShift(event.target.value)}>
                  {shifts.map((shift) => (
                    <option key={shift.id} value={shift.id}>
                      {`${shift.name} (${shift.startTime} - ${shift.endTime})`}
                    </option>
                  ))}
                </select>
              </label>
            )}
          </div>
        )}
        <div className="flex gap-2">
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} disabled={busy} onClick={onCancel}>
            Cancel
          </button>
          {open ? (
            <button type="button" className="flex-1 rounded-xl bg-red-600 px-4 py-2.5 text-sm font-medium text-white" disabled={busy} onClick={onClockOut}>
              Clock Out
            </button>
          ) : (
            <button type="button" className="flex-1 rounded-xl bg-green-600 px-4 py-2.5 text-sm font-medium text-white" disabled={busy} onClick={onClockIn}>
              Clock In
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
