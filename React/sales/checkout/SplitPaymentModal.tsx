// A split payment: parts over several methods until they cover the total.
import { useEffect, useState } from 'react';
import { Split, Trash2 } from 'lucide-react';
import { MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { normalizePaymentMethodName, renderPaymentMethodIcon } from '../../core/paymentMethods';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import type { SplitPayment } from '../../storage/types';
import { findPaymentMethod } from '../../core/sale/payment/paymentMethods';
import type { PaymentDialogProps } from './CashPaymentModal';
import { CheckoutDialog, PointsRedeemedNote } from './CheckoutDialog';
import { checkoutText, type CheckoutTextKey } from './checkoutTexts';
import { addSplitPart, amountText, canAddPart, canConfirmSplit, splitMethods, splitRemaining } from './splitPayment';

const FIELD_CLASS = 'w-full rounded-xl border border-gray-200 bg-white px-3 py-2.5 text-sm text-gray-800 outline-none focus:border-purple-400';

export function SplitPaymentModal({ isOpen, onClose }: PaymentDialogProps) {
  const { state, total, pointsDiscount, locale, formatCurrency, finalizeOrder } = usePOS();
  const methods = splitMethods(state.shopSettings);
  const firstMethodId = methods[0]?.id ?? '';
  const [parts, setParts] = useState<SplitPayment[]>([]);
  const [amount, setAmount] = useState(amountText(total));
  const [methodId, setMethodId] = useState(firstMethodId);
  const [reference, setReference] = useState('');
  const [problem, setProblem] = useState<string | null>(null);

  // A fresh start on every opening and whenever the total changes.
  useEffect(() => {
    if (!isOpen) return;
    setParts([]);
    setAmount(amountText(total));
    setMethodId(firstMethodId);
    setReference('');
    setProblem(null);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the method list is read at the moment of the reset only
  }, [isOpen, total]);

  if (!isOpen) return null;
  const text = (key: CheckoutTextKey) => checkoutText(key, locale);
  const remaining = splitRemaining(total, parts);
  const chosen = findPaymentMethod(methodId, methods);

  const add = () => {
    const outcome = addSplitPart({ total, parts, amount, methodId, reference, methods });
    if (outcome.kind === 'referenceRequired') {
      window.alert(text('referenceRequired'));
      return;
    }
    if (outcome.kind === 'exceedsRemaining') {
      setProblem(text('exceedsRemaining') + formatCurrency(outcome.remaining));
      return;
    }
    if (outcome.kind !== 'added') return;
    setParts(outcome.parts);
    setAmount(outcome.amount);
    setReference(outcome.reference);
    setProblem(null);
  };

  const remove = (index: number) => {
    const next = parts.filter((_, i) => i !== index);
    setParts(next);
    setProblem(null);
  };

  return (
    <CheckoutDialog
      title={text('splitTitle')}
      subtitle={text('splitSubtitle')}
      icon={<Split size={20} aria-hidden="true" />}
      locale={locale}
      onClose={onClose}
      width="max-w-3xl"
    >
      <div className="grid gap-6 p-6 md:grid-cols-2">
        <section className="space-y-4">
          <div className="rounded-2xl bg-gray-50 p-4">
            <p className="text-xs font-medium text-gray-500">{translate('invoice', 'total', locale)}</p>
            <p className="text-2xl font-bold text-gray-900">{formatCurrency(total)}</p>
            <PointsRedeemedNote loyaltyEnabled={state.shopSettings.loyaltyEnabled} pointsDiscount={pointsDiscount} locale={locale} formatCurrency={formatCurrency} />
            <p className="mt-2 text-sm">
              <span className="text-gray-500">{text('remaining')} </span>
              <span className={`font-semibold ${remaining === 0 ? 'text-green-600' : 'text-red-600'}`} data-testid="split-remaining">
                {formatCurrency(remaining)}
              </span>
            </p>
          </div>
          <div>
            <h3 className="mb-2 text-sm font-semibold text-gray-700">{text('paymentList')}</h3>
            {parts.length === 0 ? (
              <p className="text-sm text-gray-400">{text('noPartsYet')}</p>
            ) : (
              <ul className="space-y-2" aria-label={text('paymentList')}>
                {parts.map((part, index) => {
                  const method = findPaymentMethod(part.methodId, methods);
                  return (
                    <li key={index} className="flex items-center gap-3 rounded-xl border border-gray-100 p-3">
                      <span className="text-gray-600">{renderPaymentMethodIcon(method?.icon ?? part.methodId)}</span>
                      <span className="flex-1 text-sm">
                        <span className="block font-medium text-gray-900">{method ? normalizePaymentMethodName(method.name) : part.methodId}</span>
                        {part.reference ? <span className="block text-xs text-gray-500">Ref: {part.reference}</span> : null}
                      </span>
                      <span className="text-sm font-semibold text-gray-900">{formatCurrency(part.amount)}</span>
                      <button
                        type="button"
                        aria-label={text('removePart')}
                        className="rounded-lg p-1 text-gray-400 hover:bg-red-50 hover:text-red-600"
                        onClick={() => remove(index)}
                      >
                        <Trash2 size={16} aria-hidden="true" />
                      </button>
                    </li>
                  );
                })}
              </ul>
            )}
          </div>
        </section>

        <section className="space-y-3">
          <h3 className="text-sm font-semibold text-gray-700">{text('addPayment')}</h3>
          <label className="block text-xs font-medium text-gray-500">
            {text('amount')}
            <input
              type="number"
              inputMode="decimal"
              className={`${FIELD_CLASS} mt-1`}
              value={amount}
              onChange={(event) => {
                setAmount(event.target.value);
                setProblem(null);
              }}
            />
          </label>
          {remaining > 0 && (
            <button type="button" className="text-xs font-medium text-purple-600 hover:underline" onClick={() => setAmount(String(remaining))}>
              {text('useRemaining')}
            </button>
          )}
          <label className="block text-xs font-medium text-gray-500">
            {text('method')}
            <select
              className={`${FIELD_CLASS} mt-1`}
              value={methodId}
              onChange={(event) => {
                setMethodId(event.target.value);
                setReference('');
                setProblem(null);
              }}
            >
              {methods.map((method) => (
                <option key={method.id} value={method.id}>
                  {normalizePaymentMethodName(method.name)}
                </option>
              ))}
            </select>
          </label>
          {chosen?.requiresReference && (
            <label className="block text-xs font-medium text-gray-500">
              {text('referenceCode')}
              <input
                type="text"
                className={`${FIELD_CLASS} mt-1`}
                placeholder={text('referencePlaceholder')}
                value={reference}
                onChange={(event) => setReference(event.target.value)}
              />
            </label>
          )}
          {problem !== null && (
            <p role="alert" className="text-xs font-medium text-red-600">
              {problem}
            </p>
          )}
          <button
            type="button"
            disabled={!canAddPart({ total, parts, amount }) || state.isProcessing}
            className={`${MODAL_SECONDARY_BUTTON_CLASS} w-full disabled:opacity-50`}
            onClick={add}
          >
            {text('add')}
          </button>
        </section>
      </div>
      <div className="flex gap-3 border-t border-gray-100 px-6 py-4">
        <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onClose}>
          {translate('common', 'cancel', locale)}
        </button>
        <button
          type="button"
          disabled={!canConfirmSplit(total, parts) || state.isProcessing}
          className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1 disabled:opacity-50`}
          onClick={() => finalizeOrder({ splitPayments: parts })}
        >
          {text('confirmAndPay')}
        </button>
      </div>
    </CheckoutDialog>
  );
}
