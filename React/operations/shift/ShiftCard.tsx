// One shift of the history: its cashier, times and difference; expanded, its length, the
// summary recomputed from the sales and its movements, and the movements themselves.
import { useMemo, useState } from 'react';
import { ChevronDown, ChevronUp } from 'lucide-react';
import { formatCurrency, formatDateTime, formatTime } from '../../core/format';
import { computeShiftSummary, type ShiftSale } from '../../core/shift/shiftSummary';
import { translate } from '../../i18n/translate';
import type { CashMovement, PaymentMethod, Shift } from '../../storage/types';
import { summaryRows } from './CloseShiftModal';
import { formatShiftDuration } from './shiftFormat';
import { ShiftSummaryRow } from './ShiftSummaryRow';
import { shiftText } from './shiftTexts';

export interface ShiftCardProps {
  shift: Shift;
  locale: string;
  currency: string;
  currencySymbol?: string;
  /** Every sale, as much of it as the summary reads. */
  transactions: readonly ShiftSale[];
  paymentMethods: readonly PaymentMethod[];
  /** Reads the shift's movements the first time the card opens. */
  loadMovements: (shiftId: string) => Promise<CashMovement[]>;
}

const differenceClass = (difference: number) => (difference === 0 ? 'text-green-600' : difference > 0 ? 'text-blue-600' : 'text-red-600');

export function ShiftCard({ shift, locale, currency, currencySymbol, transactions, paymentMethods, loadMovements }: ShiftCardProps) {
  const [open, setOpen] = useState(false);
  const [movements, setMovements] = useState<CashMovement[] | null>(null);
  const t = (key: string) => translate('shift', key, locale);
  const money = (amount: number) => formatCurrency(amount, { currency, currencySymbol, locale });
  const closed = shift.status === 'closed';
  const storedExpected = typeof shift.expectedCash === 'number' ? shift.expectedCash : null;
  // A pass over every sale: only for an opened card, or a shift stored without its expected cash.
  const summary = useMemo(
    () => (open || storedExpected === null ? computeShiftSummary(shift, transactions, movements ?? [], paymentMethods) : null),
    [open, storedExpected, shift, transactions, movements, paymentMethods],
  );
  const expected = storedExpected ?? summary?.expectedCash ?? 0;
  const hasActual = closed && typeof shift.actualCash === 'number';
  const difference = hasActual ? (shift.actualCash as number) - expected : 0;
  const differenceText = difference === 0 ? t('balanced') : `${difference > 0 ? '+' : ''}${money(difference)}`;

  const toggle = () => {
    if (!open && movements === null) {
      void loadMovements(shift.id)
        .then(setMovements)
        .catch((error: unknown) => {
          console.error('Failed to load shift data:', error);
          setMovements([]);
        });
    }
    setOpen(!open);
  };

  return (
    <article className="rounded-2xl border border-gray-100 bg-white" data-testid="shift-card">
      <button type="button" onClick={toggle} aria-expanded={open} className="flex w-full items-center gap-3 p-4 text-left">
        <div className="min-w-0 flex-1">
          <p className="flex items-center gap-2 text-sm font-semibold text-gray-900">
            {shift.cashierName}
            <span className={`rounded-full px-2 py-0.5 text-[10px] font-bold ${closed ? 'bg-gray-100 text-gray-600' : 'bg-green-100 text-green-700'}`}>
              {t(closed ? 'shiftClosed' : 'shiftOpen')}
            </span>
          </p>
          <p className="text-xs text-gray-500">
            {formatDateTime(shift.openedAt, locale)}
            {typeof shift.closedAt === 'number' && ` — ${formatTime(shift.closedAt)}`}
          </p>
        </div>
        {hasActual && (
          <span className={`text-sm font-semibold ${differenceClass(difference)}`} data-testid="card-difference">
            {differenceText}
          </span>
        )}
        {open ? <ChevronUp size={16} aria-hidden="true" /> : <ChevronDown size={16} aria-hidden="true" />}
      </button>
      {open && (
        <div className="border-t border-gray-100 p-4" data-testid="shift-card-details">
          {typeof shift.closedAt === 'number' && (
            <p className="mb-2 text-xs text-gray-500">
              {t('duration')}: {formatShiftDuration(shift.closedAt - shift.openedAt, locale)}
            </p>
          )}
          {summary && summaryRows(summary, locale, money).map((row) => (
            <ShiftSummaryRow key={row.label} {...row} />
          ))}
          {hasActual && (
            <>
              <ShiftSummaryRow label={t('actualCash')} value={money(shift.actualCash as number)} bold />
              <ShiftSummaryRow label={t('difference')} value={differenceText} valueClass={differenceClass(difference)} bold />
            </>
          )}
          {movements && movements.length > 0 && (
            <ul className="mt-3 flex flex-col gap-1 text-xs text-gray-600">
              {movements.map((movement) => (
                <li key={movement.id} className="flex justify-between gap-2">
                  <span>
                    {movement.note || shiftText(movement.type === 'paid_in' ? 'paidIn' : 'paidOut', locale)} · {formatTime(movement.timestamp)}
                  </span>
                  <span>{(movement.type === 'paid_in' ? '+' : '-') + money(movement.amount)}</span>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
    </article>
  );
}
