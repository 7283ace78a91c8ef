// Closing a shift: the summary, the counted cash and the difference to the expected cash.
import { type FormEvent, useEffect, useState } from 'react';
import { reportStoreFailure } from '../../core/toast/storeFailureToast';
import { MODAL_PRIMARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { formatCurrency } from '../../core/format';
import type { ShiftSummary } from '../../core/shift/shiftSummary';
import { translate } from '../../i18n/translate';
import { readDecimal } from './shiftFormat';
import { AMOUNT_FIELD_CLASS, ShiftDialogFrame } from './shiftDialogFrame';
import { ShiftSummaryRow } from './ShiftSummaryRow';

export interface CloseShiftModalProps {
  isOpen: boolean;
  onClose: () => void;
  onConfirm: (actualCash: number) => void | Promise<void>;
  expectedCash: number;
  shiftSummary: ShiftSummary;
  locale: string;
  currency: string;
  currencySymbol?: string;
}

/** The summary lines every shift view shows, in their order. */
export function summaryRows(summary: ShiftSummary, locale: string, money: (amount: number) => string) {
  const t = (key: string) => translate('shift', key, locale);
  return [
    { label: t('startingCash'), value: money(summary.startingCash) },
    { label: t('cashPayments'), value: `+${money(summary.cashPayments)}` },
    { label: t('cashRefunds'), value: `-${money(summary.cashRefunds)}` },
    { label: t('paidIn'), value: `+${money(summary.paidIn)}` },
    { label: t('paidOut'), value: `-${money(summary.paidOut)}` },
    { label: t('expectedCash'), value: money(summary.expectedCash), bold: true },
    { label: t('grossSales'), value: money(summary.grossSales) },
    { label: t('refunds'), value: `-${money(summary.totalRefunds)}` },
    { label: t('discounts'), value: `-${money(summary.totalDiscounts)}` },
    { label: t('netSales'), value: money(summary.netSales), bold: true },
    { label: t('allTransactions'), value: String(summary.transactionCount) },
    { label: t('cashTransactions'), value: String(summary.cashTransactionCount) },
  ];
}

export function CloseShiftModal({ isOpen, onClose, onConfirm, expectedCash, shiftSummary, locale, currency, currencySymbol }: CloseShiftModalProps) {
  const [actual, setActual] = useState('');
  useEffect(() => {
    if (isOpen) setActual('');
  }, [isOpen]);
  if (!isOpen) return null;
  const t = (key: string) => translate('shift', key, locale);
  const money = (amount: number) => formatCurrency(amount, { currency, currencySymbol, locale });
  const difference = readDecimal(actual) - expectedCash;
  const state = difference === 0 ? 'balanced' : difference > 0 ? 'cashOver' : 'cashShort';
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (actual === '') return;
    Promise.resolve(onConfirm(readDecimal(actual))).catch((error: unknown) => {
      console.error('[Shift] Closing the shift failed:', error);
      reportStoreFailure(error, locale);
    });
  };
  return (
    <ShiftDialogFrame title={t('closeShift')} closeLabel={translate('common', 'close', locale)} onClose={onClose}>
      <form onSubmit={submit} className="mt-3 flex flex-col gap-3">
        <section className="rounded-xl bg-gray-50 p-3">
          <h3 className="mb-1 text-xs font-semibold uppercase text-gray-500">{t('shiftSummary')}</h3>
          {summaryRows(shiftSummary, locale, money).map((row) => (
            <ShiftSummaryRow key={row.label} {...row} />
          ))}
        </section>
        <label className="flex flex-col gap-1 text-xs font-medium text-gray-600">
          {t('actualCash')}
          <span className="text-[11px] font-normal text-gray-500">{t('enterActualCash')}</span>
          <input autoFocus type="number" inputMode="decimal" value={actual} onChange={(event) => setActual(event.target.value)} className={AMOUNT_FIELD_CLASS} />
        </label>
        {actual !== '' && (
          <p className={`text-sm font-semibold ${difference === 0 ? 'text-green-600' : difference > 0 ? 'text-blue-600' : 'text-red-600'}`} data-testid="close-difference">
            {t('difference')}: {difference > 0 ? '+' : ''}
            {money(difference)} ({t(state)})
          </p>
        )}
        <button type="submit" disabled={actual === ''} className={`${MODAL_PRIMARY_BUTTON_CLASS} disabled:opacity-50`}>
          {t('closeShift')}
        </button>
      </form>
    </ShiftDialogFrame>
  );
}
