import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { BACKENDS, freshRecords, quietStorageLogs, sqliteRows, type RecordModules } from '../../test/recordModules';
import type { AttendanceRecord, CashMovement, Customer, OnlineOrder, Shift } from '../types';
import { readCustomer } from './customerRecords';

const NOW = 1_734_000_000_000;

const shift = (id: string, status: string, openedAt: number): Shift =>
  ({ id, cashierId: 'U-1', cashierName: 'Ani', status, openedAt, startingCash: 0 }) as Shift;
const movement = (id: string, shiftId: string, timestamp: number): CashMovement => ({
  id, shiftId, type: 'paid_in', amount: 1000, note: '', timestamp, processedBy: 'Ani',
});
const attendance = (userId: string, clockInTime: number, clockOutTime?: number, dateStr = '2024-12-12'): AttendanceRecord => ({
  id: `attendance-${userId}-${clockInTime}`, userId, userName: userId, clockInTime, ...(clockOutTime ? { clockOutTime } : {}),
  isLate: false, lateMinutes: 0, isOvertime: false, overtimeMinutes: 0, dateStr,
});

describe('readCustomer', () => {
  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['isMember 1 from SQLite', { isMember: 1 }, { isMember: true }],
    ['isMember 0', { isMember: 0 }, { isMember: false }],
    ['isMember NULL', { isMember: null }, { isMember: false }],
    ['points NULL', { points: null }, { points: 0 }],
    ['points kept', { points: 12.5 }, { points: 12.5 }],
  ])('%s', (_label, fields, expected) => {
    expect(readCustomer({ id: 'CU', name: 'A', ...fields })).toMatchObject(expected);
  });

  it('keeps only the 10 fields', () => {
    expect(Object.keys(readCustomer({ id: 'CU', name: 'A', isMember: 1, points: 3, tier: 'gold', note: 'x' })).sort()).toEqual(
      ['id', 'isMember', 'name', 'points'],
    );
  });
});

describe.each(BACKENDS)('shop operations on %s', (backend) => {
  let r: RecordModules;
  beforeEach(async () => {
    quietStorageLogs();
    r = await freshRecords(backend);
  });
  afterEach(() => r.fake?.uninstall());

  it('lists shifts newest first and finds the open one', async () => {
    expect(await r.operations.getActiveShift()).toBeNull();
    await r.operations.saveShift(shift('SH-1', 'closed', 1));
    await r.operations.saveShift(shift('SH-2', 'open', 3));
    await r.operations.saveShift(shift('SH-3', 'closed', 2));
    expect((await r.operations.getShifts()).map((s) => s.id)).toEqual(['SH-2', 'SH-3', 'SH-1']);
    expect(await r.operations.getActiveShift()).toEqual(shift('SH-2', 'open', 3));
  });

  it('lists cash movements newest first, and one shift\'s oldest first', async () => {
    for (const m of [movement('CM-1', 'SH-1', 5), movement('CM-2', '', 9), movement('CM-3', 'SH-1', 2), movement('CM-4', 'SH-2', 7)]) {
      await r.operations.saveCashMovement(m);
    }
    expect((await r.operations.getCashMovements()).map((m) => m.id)).toEqual(['CM-2', 'CM-4', 'CM-1', 'CM-3']);
    expect((await r.operations.getCashMovementsForShift('SH-1')).map((m) => m.id)).toEqual(['CM-3', 'CM-1']);
    await r.operations.deleteCashMovement('CM-3');
    expect((await r.operations.getCashMovementsForShift('SH-1')).map((m) => m.id)).toEqual(['CM-1']);
  });

  it('finds the day\'s attendance and a user\'s open record before a later closed one', async () => {
    const records = [
      attendance('U-1', NOW, NOW + 100),
      attendance('U-1', NOW + 200),
      attendance('U-1', NOW + 300, NOW + 400),
      attendance('U-2', NOW + 50, NOW + 60),
      attendance('U-2', NOW + 70, NOW + 80),
      attendance('U-1', NOW + 999, undefined, '2024-12-13'),
    ];
    for (const record of records) await r.operations.saveAttendanceRecord(record);
    expect((await r.operations.getAttendanceForToday('2024-12-12'))).toHaveLength(5);
    expect((await r.operations.getAttendanceRecords())[0].clockInTime).toBe(NOW + 999);
    expect((await r.operations.getEmployeeAttendance('U-1', '2024-12-12'))?.clockInTime).toBe(NOW + 200);
    expect((await r.operations.getEmployeeAttendance('U-2', '2024-12-12'))?.clockInTime).toBe(NOW + 70);
    expect(await r.operations.getEmployeeAttendance('U-3', '2024-12-12')).toBeUndefined();
  });

  it('stores couriers and deletes them', async () => {
    await r.operations.saveDeliveryDriver({ id: 'DRV-1', name: 'Joko', whatsapp: '08', isActive: true, createdAt: 1, updatedAt: 1 });
    await r.operations.deleteDeliveryDriver('DRV-1');
    expect(await r.operations.getDeliveryDrivers()).toEqual([]);
  });

  it('a customer saved as a member reads back as one, with 0 points when it had none', async () => {
    await r.customers.saveCustomer({ id: 'CU-1', name: 'Budi', phone: '0812', isMember: true } as Customer);
    expect(await r.customers.getCustomers()).toEqual([{ id: 'CU-1', name: 'Budi', phone: '0812', isMember: true, points: 0 }]);
    if (backend === 'sqlite') expect(sqliteRows(r, 'customers')[0]).toMatchObject({ isMember: 1, points: 0 });
    await r.customers.deleteCustomer('CU-1');
    expect(await r.customers.getCustomers()).toEqual([]);
  });

  it('the readers that promise an empty answer give one when the database fails', async () => {
    await r.operations.saveShift(shift('SH-1', 'open', 1));
    await r.operations.saveAttendanceRecord(attendance('U-1', NOW));
    (await r.idb.initDB()).close();
    r.fake?.intercept(() => {
      throw new Error('bridge gone');
    });
    expect(await r.operations.getAttendanceRecords()).toEqual([]);
    expect(await r.operations.getAttendanceForToday('2024-12-12')).toEqual([]);
    expect(await r.operations.getCashMovementsForShift('SH-1')).toEqual([]);
    expect(await r.operations.getShifts()).toEqual([]);
    expect(await r.operations.getActiveShift()).toBeNull();
    expect(await r.skus.getPriceTiers()).toEqual([]);
    expect(await r.stockTake.getStockOpnameSessions()).toEqual([]);
    expect(await r.stockTake.getStockOpnameSessionById('x')).toBeUndefined();
    expect(await r.stockTake.getInventoryMovements()).toEqual([]);
  });
});

describe('online orders on SQLite', () => {
  it('an order with a field that has no column is kept in IndexedDB instead of being lost', async () => {
    quietStorageLogs();
    const r = await freshRecords('sqlite');
    const order = (ref: string, extra: Record<string, unknown> = {}) =>
      ({ order_ref: ref, items: [], status: 'pending', created_at_ms: NOW, ...extra }) as unknown as OnlineOrder;
    await r.operations.saveOnlineOrdersBatch([order('A'), order('B', { courier_tracking: 'x' })]);
    expect(sqliteRows(r, 'online_orders').map((row) => row.order_ref)).toEqual(['A']);
    expect(await r.idb.idbGetAll('onlineOrders')).toEqual([order('B', { courier_tracking: 'x' })]);
    expect((await r.operations.getOnlineOrders()).map((o) => o.order_ref)).toContain('A');
    r.fake?.uninstall();
  });
});
