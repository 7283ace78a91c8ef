// The tender and change a completed sale stores.
import type { PaymentMethod, SplitPayment } from '../../storage/types';
import { readTender } from '../totals';
import { findPaymentMethod, takesChange } from './paymentMethods';

export interface Tender {
  tenderedAmount: number;
  change: number;
}

export function computeTender(
  paymentMethod: string,
  total: number,
  tenderText: string,
  splitPayments: readonly SplitPayment[],
  methods: readonly PaymentMethod[],
): Tender {
  if (paymentMethod === 'split') {
    const paid = splitPayments.reduce((sum, part) => sum + (Number.isFinite(Number(part.amount)) ? Number(part.amount) : 0), 0);
    return { tenderedAmount: paid, change: Math.max(0, paid - total) };
  }
  if (takesChange(findPaymentMethod(paymentMethod, methods))) {
    const tendered = readTender(tenderText);
    return { tenderedAmount: tendered, change: Math.max(0, tendered - total) };
  }
  return { tenderedAmount: total, change: 0 };
}
