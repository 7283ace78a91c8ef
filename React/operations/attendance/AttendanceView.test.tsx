// The time clock on screen: the keypad and keyboard, a PIN that matches nobody, a clock-in with
// the proposed shift, the clock-out of the open session, and a night shift closed after midnight.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { POSContextValue } from '../../core/provider/posContextValue';
import { POSContext } from '../../core/provider/usePOS';
import { ToastProvider } from '../../core/toast/ToastProvider';
import { hashPin } from '../../storage/pinHash';
import type { AttendanceRecord, ShopSettings, User } from '../../storage/types';
import { AttendanceView } from './AttendanceView';
import type { AttendanceStore } from './useAttendanceClock';

function memoryAttendance(users: User[], seed: AttendanceRecord[] = []) {
  const records = [...seed];
  const store: AttendanceStore = {
    getUsers: async () => [...users],
    getAttendanceForToday: async (day) => records.filter((record) => record.dateStr === day),
    getEmployeeAttendance: async (userId, day) => {
      const mine = records.filter((record) => record.userId === userId && record.dateStr === day).sort((a, b) => b.clockInTime - a.clockInTime);
      return mine.find((record) => record.clockOutTime === undefined) ?? mine[0];
    },
    saveAttendanceRecord: async (record) => {
      const at = records.findIndex((entry) => entry.id === record.id);
      if (at >= 0) records[at] = record;
      else records.push(record);
    },
  };
  return { store, records };
}

function mount(store: AttendanceStore, settings: Partial<ShopSettings> = {}) {
  const value = { state: { shopSettings: { locale: 'en', attendanceEnabled: true, ...settings } }, locale: 'en' } as unknown as POSContextValue;
  render(
    <ToastProvider>
      <POSContext.Provider value={value}>
        <AttendanceView store={store} />
      </POSContext.Provider>
    </ToastProvider>,
  );
}

const pinField = () => screen.getByTestId('attendance-pin') as HTMLInputElement;
const type = (digits: string) => [...digits].forEach((digit) => fireEvent.keyDown(window, { key: digit }));
const DAY = (h: number, m: number, offset = 0) => new Date(2026, 11, 15 + offset, h, m).getTime();

let dewi: User;
let budi: User;
beforeEach(async () => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(DAY(9, 20));
  dewi = { id: 'U-1', name: 'Dewi', role: 'staff', jobTitle: 'Barista', pinHash: await hashPin('1357') };
  budi = { id: 'U-2', name: 'Budi', role: 'admin', pinHash: await hashPin('2468') };
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('the time clock', () => {
  it('takes digits from the keypad and the keyboard, at most 8, and clears on Escape', async () => {
    mount(memoryAttendance([dewi]).store);
    fireEvent.click(screen.getByRole('button', { name: '1' }));
    type('23456789');
    expect(pinField().value).toBe('12345678');
    expect(screen.getByTestId('attendance-punch')).toBeEnabled();
    fireEvent.keyDown(window, { key: 'Backspace' });
    expect(pinField().value).toBe('1234567');
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(pinField().value).toBe('');
    type('123');
    expect(screen.getByTestId('attendance-punch')).toBeDisabled();
  });

  it('refuses a PIN that matches nobody and empties the field', async () => {
    const { store, records } = memoryAttendance([dewi]);
    mount(store);
    type('9999');
    fireEvent.keyDown(window, { key: 'Enter' });
    expect(await screen.findByText('PIN not registered as employee')).toBeInTheDocument();
    expect(pinField().value).toBe('');
    expect(records).toEqual([]);
  });

  it('clocks in on the proposed shift, lists the session, then clocks it out', async () => {
    const shifts = [
      { id: 'shift-1', name: 'Pagi', startTime: '09:00', endTime: '17:00' },
      { id: 'shift-2', name: 'Siang', startTime: '14:00', endTime: '22:00' },
    ];
    const { store, records } = memoryAttendance([dewi, budi]);
    mount(store, { shifts });
    type('1357');
    fireEvent.keyDown(window, { key: 'Enter' });
    const dialog = await screen.findByTestId('attendance-punch-dialog');
    expect(within(dialog).getByText('Barista')).toBeInTheDocument();
    expect(within(dialog).getByText('You have not clocked in today.')).toBeInTheDocument();
    expect((within(dialog).getByRole('combobox') as HTMLSelectElement).value).toBe('shift-1');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Clock In' }));
    expect(await screen.findByText('Clock In Successful: Dewi')).toBeInTheDocument();
    expect(records).toEqual([expect.objectContaining({ userId: 'U-1', shiftId: 'shift-1', shiftName: 'Pagi', isLate: true, lateMinutes: 20, dateStr: '2026-12-15' })]);
    expect(screen.getByTestId('attendance-count-late').textContent).toContain('1');
    expect(screen.getAllByTestId('attendance-row')[0].textContent).toContain('Late 20m');

    vi.setSystemTime(DAY(17, 45));
    type('1357');
    fireEvent.keyDown(window, { key: 'Enter' });
    const closing = await screen.findByTestId('attendance-punch-dialog');
    expect(within(closing).getByText(/Clocked IN/)).toBeInTheDocument();
    fireEvent.click(within(closing).getByRole('button', { name: 'Clock Out' }));
    expect(await screen.findByText('Clock Out Successful: Dewi')).toBeInTheDocument();
    expect(records[0]).toMatchObject({ clockOutTime: DAY(17, 45), isOvertime: true, overtimeMinutes: 45 });
    await waitFor(() => expect(screen.getAllByTestId('attendance-row')[0].textContent).toContain('Overtime 45m'));
  });

  it('closes a night shift begun yesterday, but offers a new clock-in for a day shift left open', async () => {
    const shifts = [
      { id: 'malam', name: 'Malam', startTime: '22:00', endTime: '06:00' },
      { id: 'pagi', name: 'Pagi', startTime: '09:00', endTime: '17:00' },
    ];
    const yesterday = (user: User, shiftId: string, h: number): AttendanceRecord => ({
      id: `attendance-${user.id}-${DAY(h, 0, -1)}`, userId: user.id, userName: user.name, shiftId, shiftName: shiftId, clockInTime: DAY(h, 0, -1),
      isLate: false, lateMinutes: 0, isOvertime: false, overtimeMinutes: 0, dateStr: '2026-12-14',
    });
    vi.setSystemTime(DAY(6, 30));
    const { store, records } = memoryAttendance([dewi, budi], [yesterday(dewi, 'malam', 22), yesterday(budi, 'pagi', 9)]);
    mount(store, { shifts });
    type('1357');
    fireEvent.keyDown(window, { key: 'Enter' });
    fireEvent.click(within(await screen.findByTestId('attendance-punch-dialog')).getByRole('button', { name: 'Clock Out' }));
    expect(await screen.findByText('Clock Out Successful: Dewi')).toBeInTheDocument();
    expect(records[0]).toMatchObject({ clockOutTime: DAY(6, 30), isOvertime: true, overtimeMinutes: 30 });

    type('2468');
    await act(async () => void fireEvent.keyDown(window, { key: 'Enter' }));
    const dialog = await screen.findByTestId('attendance-punch-dialog');
    expect(within(dialog).getByRole('button', { name: 'Clock In' })).toBeInTheDocument();
    expect(within(dialog).getByText('Owner')).toBeInTheDocument();
  });
});
