// Adding an adjustment line: a label and a signed amount that only corrects the total.
import { useState } from 'react';
import { raiseToast } from '../../core/sale/saleContext';
import { cartText } from './cartTexts';

export interface AdjustmentDialogProps {
  isOpen: boolean;
  onClose: () => void;
  onSubmit: (label: string, amount: number) => void;
  locale: string;
}

/** The typed adjustment, or the warning that refuses it. */
export function readAdjustment(label: string, amountText: string, locale: string): { label: string; amount: number } | { warning: string } {
  const trimmed = label.trim();
  if (trimmed === '') return { warning: cartText('adjustmentLabelRequired', locale) };
  const amount = amountText.trim() === '' ? NaN : Number(amountText);
  if (!Number.isFinite(amount) || amount === 0) return { warning: cartText('adjustmentAmountRequired', locale) };
  return { label: trimmed, amount };
}

export function AdjustmentDialog({ isOpen, onClose, onSubmit, locale }: AdjustmentDialogProps) {
  const [label, setLabel] = useState('');
  const [amount, setAmount] = useState('');
  if (!isOpen) return null;
  const t = (key: Parameters<typeof cartText>[0]) => cartText(key, locale);
  const close = () => {
    setLabel('');
    setAmount('');
    onClose();
  };
  const submit = () => {
    const read = readAdjustment(label, amount, locale);
    if ('warning' in read) {
      raiseToast(read.warning, 'warning');
      return;
    }
    onSubmit(read.label, read.amount);
    close();
  };
  const disabled = label.trim() === '' || amount.trim() === '' || Number(amount) === 0;
  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4" onClick={close}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={t('addAdjustment')}
        className="w-full max-w-sm rounded-[1.5rem] border border-gray-100 bg-white p-4"
        onClick={(event) => event.stopPropagation()}
        data-testid="adjustment-dialog"
      >
        <p className="text-xs font-semibold uppercase text-purple-600">{t('adjustment')}</p>
        <h2 className="mb-3 text-lg font-semibold">{t('addAdjustment')}</h2>
        <label className="mb-2 flex flex-col gap-1 text-sm">
          {t('adjustmentLabel')}
          <input value={label} onChange={(event) => setLabel(event.target.value)} placeholder={t('adjustmentLabelPlaceholder')} className="rounded-lg border border-gray-200 px-3 py-2" />
        </label>
        <label className="mb-1 flex flex-col gap-1 text-sm">
          {t('adjustmentAmount')}
          <input
            inputMode="decimal"
            value={amount}
            onChange={(event) => setAmount(event.target.value)}
            placeholder={t('adjustmentAmountPlaceholder')}
            className="rounded-lg border border-gray-200 px-3 py-2"
          />
        </label>
        <p className="mb-3 text-xs text-gray-500">{t('adjustmentHint')}</p>
        <div className="flex gap-2">
          <button type="button" onClick={close} className="flex-1 rounded-xl border border-gray-200 px-4 py-2 text-sm">
            {t('cancel')}
          </button>
          <button type="button" disabled={disabled} onClick={submit} className="flex-1 rounded-xl bg-purple-600 px-4 py-2 text-sm font-semibold text-white disabled:opacity-40">
            {t('submitAdjustment')}
          </button>
        </div>
      </div>
    </div>
  );
}
