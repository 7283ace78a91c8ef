// Opening a shift: the counted starting cash, with four quick amounts of the shop's currency.
import { type FormEvent, useEffect, useState } from 'react';
import { reportStoreFailure } from '../../core/toast/storeFailureToast';
import { MODAL_PRIMARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { formatCurrency } from '../../core/format';
import { translate } from '../../i18n/translate';
import { readDecimal, startingCashQuickAmounts } from './shiftFormat';
import { AMOUNT_FIELD_CLASS, ShiftDialogFrame } from './shiftDialogFrame';

export interface OpenShiftModalProps {
  isOpen: boolean;
  onClose: () => void;
  onConfirm: (startingCash: number) => void | Promise<void>;
  locale: string;
  currency: string;
  currencySymbol?: string;
}

export function OpenShiftModal({ isOpen, onClose, onConfirm, locale, currency, currencySymbol }: OpenShiftModalProps) {
  const [amount, setAmount] = useState('');
  useEffect(() => {
    if (isOpen) setAmount('');
  }, [isOpen]);
  if (!isOpen) return null;
  const t = (key: string) => translate('shift', key, locale);
  const submit = (event: FormEvent) => {
    event.preventDefault();
    Promise.resolve(onConfirm(readDecimal(amount))).catch((error: unknown) => {
      console.error('[Shift] Opening the shift failed:', error);
      reportStoreFailure(error, locale);
    });
  };
  return (
    <ShiftDialogFrame title={t('openShift')} line={t('enterStartingCash')} closeLabel={translate('common', 'close', locale)} onClose={onClose}>
      <form onSubmit={submit} className="flex flex-col gap-3">
        <label className="flex flex-col gap-1 text-xs font-medium text-gray-600">
          {t('startingCash')}
          <span className="flex items-center gap-2">
            <span className="text-sm font-semibold text-gray-700">{currencySymbol || currency}</span>
            <input autoFocus type="number" inputMode="decimal" value={amount} onChange={(event) => setAmount(event.target.value)} className={AMOUNT_FIELD_CLASS} />
          </span>
        </label>
        <div className="grid grid-cols-2 gap-2" data-testid="quick-amounts">
          {startingCashQuickAmounts(currency).map((value) => (
            <button type="button" key={value} onClick={() => setAmount(String(value))} className="rounded-xl border border-gray-200 px-2 py-2 text-xs font-medium hover:bg-gray-50">
              {formatCurrency(value, { currency, currencySymbol, locale })}
            </button>
          ))}
        </div>
        <button type="submit" className={MODAL_PRIMARY_BUTTON_CLASS}>
          {t('openShift')}
        </button>
      </form>
    </ShiftDialogFrame>
  );
}
