// The quick expense entry, opened from anywhere (the state's `showExpenseModal`).
import { type FormEvent, useState } from 'react';
import { X } from 'lucide-react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { usePOS } from '../../core/provider/usePOS';
import { isPositiveAmount, parseAmount } from '../../core/records/moneyAmount';
import { translate } from '../../i18n/translate';

export interface ExpenseEntryModalProps {
  isOpen: boolean;
  onClose: () => void;
}

export const FIELD_CLASS = 'w-full rounded-xl border border-gray-200 px-3 py-2.5 text-sm outline-none focus:border-purple-400';

export function ExpenseEntryModal({ isOpen, onClose }: ExpenseEntryModalProps) {
  const { locale, saveExpense } = usePOS();
  const [amount, setAmount] = useState('');
  const [note, setNote] = useState('');
  const [message, setMessage] = useState('');
  const [saving, setSaving] = useState(false);
  if (!isOpen) return null;
  const t = (key: string) => translate('expense', key, locale);

  const close = () => {
    setAmount('');
    setNote('');
    setMessage('');
    onClose();
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const value = parseAmount(amount);
    if (!isPositiveAmount(value)) {
      setMessage(t('invalidAmount'));
      return;
    }
    if (note.trim() === '') {
      setMessage(t('noteRequired'));
      return;
    }
    setSaving(true);
    try {
      await saveExpense({ amount: value, note });
      close();
    } catch (error) {
      console.error('[Expense] Save failed:', error);
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={t('recordExpense')} className={`${MODAL_CARD_CLASS} relative max-w-sm p-6`}>
        <button type="button" aria-label={translate('common', 'close', locale)} onClick={close} className="absolute right-4 top-4 rounded-lg p-1 text-gray-500 hover:bg-gray-100">
          <X size={18} aria-hidden="true" />
        </button>
        <h2 className={`${MODAL_TITLE_CLASS} mb-4`}>{t('recordExpense')}</h2>
        <form onSubmit={submit} className="flex flex-col gap-3">
          <input
            autoFocus
            type="number"
            inputMode="decimal"
            aria-label={t('amount')}
            placeholder={t('amount')}
            value={amount}
            onChange={(event) => setAmount(event.target.value)}
            className={FIELD_CLASS}
          />
          <textarea
            required
            rows={3}
            aria-label={t('note')}
            placeholder={t('expenseNote')}
            value={note}
            onChange={(event) => setNote(event.target.value)}
            className={FIELD_CLASS}
          />
          {message && (
            <p role="alert" className="text-xs font-medium text-red-600">
              {message}
            </p>
          )}
          <div className="mt-2 flex gap-3">
            <button type="button" onClick={close} className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`}>
              {translate('common', 'cancel', locale)}
            </button>
            <button type="submit" disabled={saving} className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`}>
              {translate('common', 'save', locale)}
            </button>
          </div>
        </form>
      </div>
    </div>
  );
}
