// Capital cash: money the owner puts into the business outside a shift, kept as "paid_in"
// cash movements without a shift id, straight in the store.
import { deleteCashMovement, getCashMovements, saveCashMovement } from '../../storage/records/operationsRecords';
import type { CashMovement } from '../../storage/types';

export interface CapitalStore {
  getCashMovements(): Promise<CashMovement[]>;
  saveCashMovement(movement: CashMovement): Promise<void>;
  deleteCashMovement(id: string): Promise<void>;
}

export const defaultCapitalStore: CapitalStore = { getCashMovements, saveCashMovement, deleteCashMovement };

/** The capital records among all movements: "paid_in" without a shift, newest first. */
export function capitalRecords(movements: readonly CashMovement[]): CashMovement[] {
  return movements
    .filter((movement) => !movement.shiftId && movement.type === 'paid_in')
    .sort((a, b) => (Number(b.timestamp) || 0) - (Number(a.timestamp) || 0));
}
