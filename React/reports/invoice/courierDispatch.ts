// A courier sent from an invoice: the dispatch fields written onto the sale.
import type { CourierDispatch } from '../../core/couriers/CourierChooser';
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
