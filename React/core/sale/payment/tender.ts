// The tender and change a completed sale stores.
import type { PaymentMethod, SplitPayment } from '../../../storage/types';
import { readTender } from '../totals';
import { findPaymentMethod, givesChange, takesChange } from './paymentMethods';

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
    // Only money handed over (a part that gives change) comes back; cards and transfers never do.
    const handsBack = splitPayments.some((part) => givesChange(findPaymentMethod(part.methodId, methods)));
    return { tenderedAmount: paid, change: handsBack ? Math.max(0, paid - total) : 0 };
  }
  if (takesChange(findPaymentMethod(paymentMethod, methods))) {
    const tendered = readTender(tenderText);
    return { tenderedAmount: tendered, change: Math.max(0, tendered - total) };
  }
  return { tenderedAmount: total, change: 0 };
}
