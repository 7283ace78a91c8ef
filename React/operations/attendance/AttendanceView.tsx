// The "attendance" view: a time clock. An employee types their PIN, the screen finds them and
// records a clock-in with its lateness or closes the open session with its overtime.
import { useEffect, useState } from 'react';
import { formatTime } from '../../core/format';
import { translate } from '../../i18n/translate';
import type { AttendanceRecord } from '../../storage/types';
import { AttendancePunchDialog } from './AttendancePunchDialog';
import { employeeTitle } from './attendanceTexts';
import { PinKeypad } from './PinKeypad';
import { useAttendanceClock, type AttendanceStore } from './useAttendanceClock';

const latestActivity = (record: AttendanceRecord): number => record.clockOutTime ?? record.clockInTime;

function useSecondClock(): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = window.setInterval(() => setNow(Date.now()), 1000);
    return () => window.clearInterval(timer);
  }, []);
  return now;
}

/** `store`: the records' store (tests pass their own); the view table hands its `shell` too. */
export function AttendanceView({ store }: { store?: AttendanceStore; shell?: unknown }) {
  const clock = useAttendanceClock(store);
  const { locale, records, users, punch } = clock;
  const [pin, setPin] = useState('');
  const now = useSecondClock();
  const t = (key: string) => translate('attendance', key, locale);
  const en = locale === 'en';
  const dateLocale = en ? 'en-US' : 'id-ID';
  const late = records.filter((record) => record.isLate).length;
  const sorted = [...records].sort((a, b) => latestActivity(b) - latestActivity(a));

  const press = () => {
    const typed = pin;
    setPin('');
    if (typed.length >= 4) void clock.identify(typed);
  };

  return (
    <div className="grid h-full gap-4 overflow-y-auto p-4 lg:grid-cols-2 lg:p-6" data-testid="attendance-view">
      <section className="flex flex-col gap-4 rounded-2xl border border-gray-200 bg-white p-6">
        <div>
          <h1 className="text-xl font-semibold text-gray-900">{en ? 'Attendance' : 'Absensi'}</h1>
          <p className="text-sm text-gray-500">{t('titleDesc')}</p>
        </div>
        <div className="text-center">
          <div className="text-4xl font-bold tabular-nums" data-testid="attendance-time">
            {new Date(now).toLocaleTimeString(dateLocale, { hour: '2-digit', minute: '2-digit', second: '2-digit' })}
          </div>
          <div className="text-sm text-gray-500">{new Date(now).toLocaleDateString(dateLocale, { weekday: 'long', day: 'numeric', month: 'long' })}</div>
        </div>
        <PinKeypad pin={pin} onPin={setPin} onPunch={press} disabled={clock.busy} punchLabel={en ? 'Clock In / Clock Out' : 'Absen Masuk / Pulang'} active={!punch} />
        <p className="text-center text-xs text-gray-500">{en ? 'Enter a PIN to clock in or clock out.' : 'Masukkan PIN untuk clock in atau clock out.'}</p>
      </section>
      <section className="flex flex-col gap-4">
        <div className="grid grid-cols-3 gap-2">
          {[
            [t('todayAttendance'), records.length, 'today'],
            [t('late'), late, 'late'],
            [t('onTime'), records.length - late, 'on-time'],
          ].map(([label, count, id]) => (
            <div key={id} className="rounded-2xl border border-gray-200 bg-white p-3 text-center" data-testid={`attendance-count-${id}`}>
              <div className="text-xs text-gray-500">{label}</div>
              <div className="text-2xl font-semibold">{count}</div>
            </div>
          ))}
        </div>
        <div className="flex flex-col gap-2 rounded-2xl border border-gray-200 bg-white p-4">
          {sorted.length === 0 && <p className="text-sm text-gray-500">{t('noAttendanceToday')}</p>}
          {sorted.map((record) => (
            <div key={record.id} className="flex items-center justify-between gap-3 border-b border-gray-100 pb-2 last:border-0" data-testid="attendance-row">
              <div className="min-w-0">
                <div className="truncate text-sm font-medium">
                  {record.userName} <span className="text-gray-500">• {employeeTitle(users.get(record.userId), locale)}</span>
                </div>
                <div className="text-xs text-gray-500">
                  {formatTime(record.clockInTime)}
                  {record.clockOutTime !== undefined && record.clockOutTime !== null && ` → ${formatTime(record.clockOutTime)}`}
                  {record.shiftName && ` · ${record.shiftName}`}
                </div>
              </div>
              <div className="flex shrink-0 flex-col items-end gap-1 text-xs font-medium">
                {record.isLate ? <span className="text-red-600">{`${t('late')} ${record.lateMinutes}m`}</span> : <span className="text-green-600">{t('onTime')}</span>}
                {record.isOvertime && <span className="text-blue-600">{`${t('overtime')} ${record.overtimeMinutes}m`}</span>}
              </div>
            </div>
          ))}
        </div>
      </section>
      {punch && (
        <AttendancePunchDialog
          punch={punch}
          shifts={clock.shifts}
          shiftId={clock.shiftId}
          onShift={clock.setShiftId}
          busy={clock.busy}
          locale={locale}
          onClockIn={() => void clock.clockIn()}
          onClockOut={() => void clock.clockOut()}
          onCancel={clock.cancel}
        />
      )}
    </div>
  );
}
