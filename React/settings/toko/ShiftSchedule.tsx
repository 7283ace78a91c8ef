// The attendance shift schedule. The rows are edited as a copy of the stored list and every
// edit saves the whole copy, so quick typing never starts from an older stored list.
import { Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { translate } from '../../i18n/translate';
import type { AttendanceShift } from '../../storage/types';
import { INPUT_CLASS, SettingsCard } from '../controls';
import { pick } from '../texts';
import { addShift, removeShift, updateShift } from './shopFields';

export function ShiftSchedule({ shifts, locale, save }: { shifts: AttendanceShift[] | undefined; locale: string; save: (shifts: AttendanceShift[]) => Promise<void> }) {
  const [rows, setRows] = useState<AttendanceShift[]>(() => shifts ?? []);
  const change = (next: AttendanceShift[]) => {
    setRows(next);
    void save(next);
  };
  return (
    <SettingsCard
      title={pick(locale, 'Jadwal Shift', 'Shift Schedules')}
      hint={pick(locale, 'Batas jam masuk dan keluar absensi', 'Attendance check in/out threshold')}
      testId="shift-schedule"
      actions={
        <button type="button" className="inline-flex items-center gap-1 rounded-xl bg-purple-600 px-3 py-2 text-sm font-medium text-white" onClick={() => change(addShift(rows, Date.now()))}>
          <Plus size={14} aria-hidden="true" />
          {pick(locale, 'Tambah Shift', 'Add Shift')}
        </button>
      }
    >
      {rows.length === 0 && <p className="text-sm text-gray-500">{pick(locale, 'Belum ada Shift yang diatur.', 'No shifts defined.')}</p>}
      <div className="flex flex-col gap-2">
        {rows.map((shift, index) => (
          <div key={shift.id} className="flex flex-wrap items-end gap-2" data-testid="shift-row">
            <input
              className={`${INPUT_CLASS} min-w-40 flex-1`}
              aria-label={pick(locale, 'Nama Shift (Cth: Pagi)', 'Shift Name (e.g. Morning)')}
              placeholder={pick(locale, 'Nama Shift (Cth: Pagi)', 'Shift Name (e.g. Morning)')}
              value={shift.name}
              onChange={(event) => change(updateShift(rows, index, { name: event.target.value }))}
            />
            <label className="flex flex-col text-xs text-gray-600">
              {translate('attendance', 'clockIn', locale)}
              <input type="time" className={INPUT_CLASS} value={shift.startTime} onChange={(event) => change(updateShift(rows, index, { startTime: event.target.value }))} />
            </label>
            <label className="flex flex-col text-xs text-gray-600">
              {translate('attendance', 'clockOut', locale)}
              <input type="time" className={INPUT_CLASS} value={shift.endTime} onChange={(event) => change(updateShift(rows, index, { endTime: event.target.value }))} />
            </label>
            <button type="button" aria-label={`${translate('common', 'remove', locale)} ${shift.name}`} className="rounded-xl p-2 text-red-600 hover:bg-red-50" onClick={() => change(removeShift(rows, index))}>
              <Trash2 size={16} aria-hidden="true" />
            </button>
          </div>
        ))}
      </div>
    </SettingsCard>
  );
}
