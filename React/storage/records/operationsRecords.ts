// The shop's daily operations: couriers, cashier shifts and their cash movements, online
// orders and staff attendance.
import { getAll, put, remove } from '../genericOps';
import { isSqliteRouted } from '../storeRouting';
import type { AttendanceRecord, CashMovement, DeliveryDriver, OnlineOrder, OnlineOrderItem, Shift } from '../types';
import { idbGetAllByIndex, idbGetFirstByIndex, idbPutAll } from './idbRecords';
import { newestFirst, oldestFirst, readJsonList, withoutNulls } from './recordShape';

/** Runs a reader that answers `fallback` (with a warning) instead of failing. */
async function orFallback<T>(name: string, fallback: T, read: () => Promise<T>): Promise<T> {
  try {
    return await read();
  } catch (error) {
    console.warn(`[Storage] ${name} failed:`, error);
    return fallback;
  }
}

/* couriers (IndexedDB only) */

export function getDeliveryDrivers(): Promise<DeliveryDriver[]> {
  return getAll<DeliveryDriver>('deliveryDrivers');
}

export function saveDeliveryDriver(driver: DeliveryDriver): Promise<void> {
  return put('deliveryDrivers', driver);
}

export function deleteDeliveryDriver(id: string): Promise<void> {
  return remove('deliveryDrivers', id);
}

/* cashier shifts */

export function getShifts(): Promise<Shift[]> {
  return orFallback('getShifts', [], async () => newestFirst(await getAll<Shift>('shifts'), 'openedAt').map(withoutNulls));
}

export function saveShift(shift: Shift): Promise<void> {
  return put('shifts', shift);
}

/** The first open shift, or null (also on any failure). */
export function getActiveShift(): Promise<Shift | null> {
  return orFallback('getActiveShift', null, async () => {
    if (isSqliteRouted('shifts')) {
      const open = (await getAll<Shift>('shifts')).find((shift) => shift.status === 'open');
      return open ? withoutNulls(open) : null;
    }
    return (await idbGetFirstByIndex<Shift>('shifts', 'status', 'open')) ?? null;
  });
}

/* cash movements */

export function getCashMovements(): Promise<CashMovement[]> {
  return orFallback('getCashMovements', [], async () =>
    newestFirst(await getAll<CashMovement>('cashMovements'), 'timestamp').map(withoutNulls),
  );
}

export function saveCashMovement(movement: CashMovement): Promise<void> {
  return put('cashMovements', movement);
}

export function deleteCashMovement(id: string): Promise<void> {
  return remove('cashMovements', id);
}

/** One shift's movements, oldest first. */
export function getCashMovementsForShift(shiftId: string): Promise<CashMovement[]> {
  return orFallback('getCashMovementsForShift', [], async () => {
    const movements = isSqliteRouted('cashMovements')
      ? (await getAll<CashMovement>('cashMovements')).filter((movement) => movement.shiftId === shiftId)
      : await idbGetAllByIndex<CashMovement>('cashMovements', 'shiftId', shiftId);
    return oldestFirst(movements, 'timestamp').map(withoutNulls);
  });
}

/* online orders */

export function readOnlineOrder(stored: OnlineOrder): OnlineOrder {
  return { ...withoutNulls(stored), items: readJsonList<OnlineOrderItem>(stored.items) };
}

/** Every order, newest `created_at_ms` first. */
export async function getOnlineOrders(): Promise<OnlineOrder[]> {
  return newestFirst(await getAll<OnlineOrder>('onlineOrders'), 'created_at_ms').map(readOnlineOrder);
}

/** The order as received, its reference always as text. */
const writeOnlineOrder = (order: OnlineOrder): OnlineOrder => ({ ...order, order_ref: String(order.order_ref) });

export function saveOnlineOrder(order: OnlineOrder): Promise<void> {
  return put('onlineOrders', writeOnlineOrder(order));
}

/** Stores each order in list order: one after another on SQLite, in one transaction otherwise. */
export async function saveOnlineOrdersBatch(orders: readonly OnlineOrder[]): Promise<void> {
  const shaped = orders.map(writeOnlineOrder);
  if (isSqliteRouted('onlineOrders')) {
    for (const order of shaped) await put('onlineOrders', order);
    return;
  }
  await idbPutAll('onlineOrders', shaped);
}

/* staff attendance (IndexedDB only) */

export function getAttendanceRecords(): Promise<AttendanceRecord[]> {
  return orFallback('getAttendanceRecords', [], async () =>
    newestFirst(await getAll<AttendanceRecord>('attendances'), 'clockInTime'),
  );
}

export function saveAttendanceRecord(record: AttendanceRecord): Promise<void> {
  return put('attendances', record);
}

/** The records of one local day (its day key). */
export function getAttendanceForToday(dateKey: string): Promise<AttendanceRecord[]> {
  return orFallback('getAttendanceForToday', [], () => idbGetAllByIndex<AttendanceRecord>('attendances', 'dateStr', dateKey));
}

/** Of a user's records of the day, newest clock-in first: the first still open, else the newest. */
export async function getEmployeeAttendance(userId: string, dateKey: string): Promise<AttendanceRecord | undefined> {
  const records = newestFirst(
    (await getAttendanceForToday(dateKey)).filter((record) => record.userId === userId),
    'clockInTime',
  );
  return records.find((record) => record.clockOutTime === undefined || record.clockOutTime === null) ?? records[0];
}
