// Cash put into or taken out of the drawer during a shift.
import { type FormEvent, useState } from 'react';
import { reportStoreFailure } from '../../core/toast/storeFailureToast';
import { MODAL_PRIMARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { isPositiveAmount, parseAmount } from '../../core/records/moneyAmount';
import { translate } from '../../i18n/translate';
import type { CashMovement } from '../../storage/types';
import { AMOUNT_FIELD_CLASS, ShiftDialogFrame } from './shiftDialogFrame';

export interface CashMovementModalProps {
  isOpen: boolean;
  onClose: () => void;
  onConfirm: (amount: number, note: string) => void | Promise<void>;
  type: CashMovement['type'];
  locale: string;
  currency: string;
  currencySymbol?: string;
}

export function CashMovementModal({ isOpen, onClose, onConfirm, type, locale, currency, currencySymbol }: CashMovementModalProps) {
  const [amount, setAmount] = useState('');
  const [note, setNote] = useState('');
  if (!isOpen) return null;
  const t = (key: string) => translate('shift', key, locale);
  const value = parseAmount(amount);
  const valid = isPositiveAmount(value);
  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!valid) return;
    try {
      await onConfirm(value, note);
      setAmount('');
      setNote('');
    } catch (error) {
      // A failed write keeps the dialog open with what was typed.
      console.error('[Shift] Saving the cash movement failed:', error);
      reportStoreFailure(error, locale);
    }
  };
  const paidIn = type === 'paid_in';
  return (
    <ShiftDialogFrame title={t(paidIn ? 'paidIn' : 'paidOut')} line={t(paidIn ? 'paidInDesc' : 'paidOutDesc')} closeLabel={translate('common', 'close', locale)} onClose={onClose}>
      <form onSubmit={submit} className="flex flex-col gap-3">
        <label className="flex flex-col gap-1 text-xs font-medium text-gray-600">
          {t('amount')}
          <span className="flex items-center gap-2">
            <span className="text-sm font-semibold text-gray-700">{currencySymbol || currency}</span>
            <input autoFocus type="number" inputMode="decimal" value={amount} onChange={(event) => setAmount(event.target.value)} className={AMOUNT_FIELD_CLASS} />
          </span>
        </label>
        <label className="flex flex-col gap-1 text-xs font-medium text-gray-600">
          {t('note')}
          <input value={note} placeholder={t('notePlaceholder')} onChange={(event) => setNote(event.target.value)} className={AMOUNT_FIELD_CLASS} />
        </label>
        <button type="submit" disabled={!valid} className={`${MODAL_PRIMARY_BUTTON_CLASS} disabled:opacity-50`}>
          {translate('common', 'save', locale)}
        </button>
      </form>
    </ShiftDialogFrame>
  );
}
