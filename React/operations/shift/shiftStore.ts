// The store operations of the shift screen.
import { getTransactions } from '../../storage/records/transactionRecords';
import { getActiveShift, getCashMovementsForShift, getShifts, saveCashMovement, saveShift } from '../../storage/records/operationsRecords';
import type { CashMovement, Shift, Transaction } from '../../storage/types';

export interface ShiftStore {
  getActiveShift(): Promise<Shift | null>;
  getShifts(): Promise<Shift[]>;
  saveShift(shift: Shift): Promise<void>;
  getCashMovementsForShift(shiftId: string): Promise<CashMovement[]>;
  saveCashMovement(movement: CashMovement): Promise<void>;
  getTransactions(): Promise<Transaction[]>;
}

export const defaultShiftStore: ShiftStore = { getActiveShift, getShifts, saveShift, getCashMovementsForShift, saveCashMovement, getTransactions };
