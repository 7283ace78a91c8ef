// A courier sent from an invoice: the dispatch fields written onto the stored sale and the state.
import type { CourierDispatch } from '../../core/couriers/CourierChooser';
import type { POSAction } from '../../core/state/actions';
import { storage } from '../../storage/storage';
import type { Transaction } from '../../storage/types';

export function dispatchPatch(dispatch: CourierDispatch, userName: string | null | undefined): Partial<Transaction> {
  return {
    deliveryDispatchMethod: dispatch.method,
    deliveryDriverName: dispatch.driverName,
    deliveryDriverPhone: dispatch.driverPhone,
    deliveryDispatchedAt: dispatch.dispatchedAt,
    deliveryDispatchBy: userName || 'Admin',
  };
}

export async function recordDispatch(
  sale: Transaction,
  dispatch: CourierDispatch,
  userName: string | null | undefined,
  send: (action: POSAction) => void,
  save: (transaction: Transaction) => Promise<unknown> = (t) => storage.saveTransaction(t),
): Promise<void> {
  const patch = dispatchPatch(dispatch, userName);
  await save({ ...sale, ...patch });
  send({ type: 'PATCH_TRANSACTION', payload: { transactionId: sale.id, patch } });
}
