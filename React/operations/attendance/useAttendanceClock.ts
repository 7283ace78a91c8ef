// The time clock's steps: today's records and the users, identifying a PIN, clock-in and
// clock-out. The typed PIN is hashed and compared, never stored or logged.
import { useCallback, useEffect, useState } from 'react';
import { toDateKey } from '../../core/format';
import { usePOS } from '../../core/provider/usePOS';
import { useToast } from '../../core/toast/useToast';
import { translate } from '../../i18n/translate';
import { hashPin } from '../../storage/pinHash';
import { storage, type StorageApi } from '../../storage/storage';
import type { AttendanceRecord, User } from '../../storage/types';
import { clockInRecord, clockOutRecord, crossesMidnight, isOpen, nearestShift, previousDayKey } from './attendanceClock';

export type AttendanceStore = Pick<StorageApi, 'getAttendanceForToday' | 'getEmployeeAttendance' | 'saveAttendanceRecord' | 'getUsers'>;

export interface Punch {
  user: User;
  record: AttendanceRecord | undefined;
}

export function useAttendanceClock(store: AttendanceStore = storage) {
  const { state, locale } = usePOS();
  const { showToast } = useToast();
  const settings = state.shopSettings;
  const shifts = settings.shifts ?? [];
  const [records, setRecords] = useState<AttendanceRecord[]>([]);
  const [users, setUsers] = useState<Map<string, User>>(new Map());
  const [busy, setBusy] = useState(false);
  const [punch, setPunch] = useState<Punch | null>(null);
  const [shiftId, setShiftId] = useState<string | null>(null);

  const reload = useCallback(async () => {
    const [today, all] = await Promise.all([store.getAttendanceForToday(toDateKey()), store.getUsers().catch(() => [] as User[])]);
    setRecords(today);
    setUsers(new Map(all.map((user) => [user.id, user])));
  }, [store]);

  useEffect(() => {
    void reload();
  }, [reload]);

  /** Today's session of the user; a night shift begun yesterday and still open counts as today's. */
  const sessionOf = async (userId: string, now: number): Promise<AttendanceRecord | undefined> => {
    const today = await store.getEmployeeAttendance(userId, toDateKey(now));
    if (isOpen(today)) return today;
    const yesterday = await store.getEmployeeAttendance(userId, previousDayKey(now));
    const shift = yesterday && isOpen(yesterday) ? shifts.find((entry) => entry.id === yesterday.shiftId) : undefined;
    return shift && crossesMidnight(shift) ? yesterday : today;
  };

  const identify = async (pin: string): Promise<void> => {
    setBusy(true);
    try {
      const hash = await hashPin(pin);
      const user = (await store.getUsers()).find((candidate) => candidate.pinHash === hash);
      if (!user) {
        showToast(translate('attendance', 'employeeNotFound', locale), 'error');
        return;
      }
      const now = Date.now();
      const record = await sessionOf(user.id, now);
      if (!isOpen(record) && shifts.length > 0) setShiftId(nearestShift(shifts, now)?.id ?? null);
      setPunch({ user, record });
    } catch (error) {
      console.error('Error verifying PIN', error);
      showToast('Error verifying PIN', 'error');
    } finally {
      setBusy(false);
    }
  };

  const finish = async (record: AttendanceRecord, key: 'successClockIn' | 'successClockOut', name: string) => {
    await store.saveAttendanceRecord(record);
    showToast(`${translate('attendance', key, locale)}: ${name}`, 'success');
    await reload();
    setPunch(null);
  };

  const clockIn = async (): Promise<void> => {
    if (!punch) return;
    setBusy(true);
    try {
      const record = clockInRecord({ user: punch.user, shifts, chosenShiftId: shiftId, storeOpenTime: settings.storeOpenTime, now: Date.now() });
      await finish(record, 'successClockIn', punch.user.name);
    } catch (error) {
      console.error('Error recording Clock In', error);
      showToast('Error recording Clock In', 'error');
    } finally {
      setBusy(false);
    }
  };

  const clockOut = async (): Promise<void> => {
    if (!punch?.record) return;
    setBusy(true);
    try {
      await finish(clockOutRecord(punch.record, shifts, settings.storeCloseTime, Date.now()), 'successClockOut', punch.user.name);
    } catch (error) {
      console.error('Error recording Clock Out', error);
      showToast('Error recording Clock Out', 'error');
    } finally {
      setBusy(false);
    }
  };

  return { locale, shifts, records, users, busy, punch, shiftId, setShiftId, identify, clockIn, clockOut, cancel: () => setPunch(null) };
}
