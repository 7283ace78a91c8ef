// Cash (and any method that gives change): the tender keypad, quick amounts and the change.
import { useEffect, useRef } from 'react';
import { Banknote } from 'lucide-react';
import { MODAL_SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import { CASH_KEYPAD, cashFigures, keypadKeyFor, quickCashRow } from './cashTender';
import { CheckoutActions, CheckoutDialog, PointsRedeemedNote } from './CheckoutDialog';

export interface PaymentDialogProps {
  isOpen: boolean;
  onClose: () => void;
}

export function CashPaymentModal({ isOpen, onClose }: PaymentDialogProps) {
  const pos = usePOS();
  const { state, total, pointsDiscount, locale, formatCurrency, handleNumpad, finalizeOrder } = pos;
  const { shopSettings, isProcessing } = state;
  const figures = cashFigures(total, state.tenderedAmount);
  const currency = shopSettings.currency || 'IDR';
  const quick = quickCashRow(total, currency, locale);

  // The key handler is installed once per opening; it reads the latest figures here.
  const latest = useRef({ figures, isProcessing, handleNumpad, finalizeOrder, onClose });
  latest.current = { figures, isProcessing, handleNumpad, finalizeOrder, onClose };

  useEffect(() => {
    if (!isOpen) return undefined;
    const onKey = (event: KeyboardEvent) => {
      const now = latest.current;
      if (event.key === 'Escape') {
        event.preventDefault();
        now.onClose();
        return;
      }
      if (event.key === 'Enter') {
        event.preventDefault();
        if (!now.isProcessing && !now.figures.short) now.finalizeOrder(now.figures.received);
        return;
      }
      const key = keypadKeyFor(event.key);
      if (key === null || event.ctrlKey || event.metaKey || event.altKey) return;
      event.preventDefault();
      now.handleNumpad(key);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [isOpen]);

  if (!isOpen) return null;
  const t = (section: string, key: string) => translate(section, key, locale);

  return (
    <CheckoutDialog title={t('payment', 'cash')} icon={<Banknote size={20} aria-hidden="true" />} locale={locale} onClose={onClose} width="max-w-lg">
      <div className="space-y-4 p-6">
        <div className="rounded-2xl bg-gray-50 p-4">
          <p className="text-xs font-medium text-gray-500">{t('cart', 'total')}</p>
          <p className="text-2xl font-bold text-gray-900" data-testid="cash-total">
            {formatCurrency(total)}
          </p>
          <PointsRedeemedNote loyaltyEnabled={shopSettings.loyaltyEnabled} pointsDiscount={pointsDiscount} locale={locale} formatCurrency={formatCurrency} />
          <div className="mt-3 grid grid-cols-2 gap-3 text-sm">
            <div>
              <p className="text-xs text-gray-500">{t('payment', 'received')}</p>
              <p className="font-semibold text-gray-900" data-testid="cash-received">
                {formatCurrency(figures.received)}
              </p>
            </div>
            <div>
              <p className="text-xs text-gray-500">{t('payment', 'change')}</p>
              <p className={`font-semibold ${figures.short ? 'text-red-600' : 'text-green-600'}`} data-testid="cash-change">
                {formatCurrency(figures.change)}
              </p>
            </div>
          </div>
        </div>

        <div className="grid grid-cols-2 gap-2 sm:grid-cols-4">
          {quick.map((amount, index) => (
            <button
              key={`${index}-${amount}`}
              type="button"
              disabled={isProcessing}
              data-testid={index === 0 ? 'quick-exact' : 'quick-amount'}
              className={`${MODAL_SECONDARY_BUTTON_CLASS} disabled:opacity-50`}
              onClick={() => finalizeOrder(amount)}
            >
              {index === 0 ? t('payment', 'exactAmount') : formatCurrency(amount)}
            </button>
          ))}
        </div>

        <div className="grid grid-cols-3 gap-2">
          {CASH_KEYPAD.map((key) => (
            <button
              key={key.key}
              type="button"
              title={key.title}
              aria-label={key.title ?? key.label}
              className="rounded-xl bg-white py-3 text-lg font-semibold text-gray-800 ring-1 ring-gray-200 hover:bg-gray-50"
              onClick={() => handleNumpad(key.key)}
            >
              {key.label}
            </button>
          ))}
        </div>

        <CheckoutActions
          locale={locale}
          onCancel={onClose}
          finishLabel={t('payment', 'finish')}
          finishDisabled={figures.short || isProcessing}
          onFinish={() => finalizeOrder(figures.received)}
        />
      </div>
    </CheckoutDialog>
  );
}
