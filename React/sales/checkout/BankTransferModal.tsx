// Bank transfer (and any method with neither change nor a QR screen): the cashier confirms which
// of the shop's accounts the customer paid into. The sale records no account.
import { useEffect, useState } from 'react';
import { Check, Landmark } from 'lucide-react';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import type { PaymentDialogProps } from './CashPaymentModal';
import { CheckoutActions, CheckoutDialog, PointsRedeemedNote } from './CheckoutDialog';

export function BankTransferModal({ isOpen, onClose }: PaymentDialogProps) {
  const { state, total, pointsDiscount, locale, formatCurrency, finalizeOrder } = usePOS();
  const [chosen, setChosen] = useState<string | null>(null);
  useEffect(() => {
    if (!isOpen) setChosen(null);
  }, [isOpen]);
  if (!isOpen) return null;
  const t = (section: string, key: string) => translate(section, key, locale);
  const accounts = state.bankAccounts;
  const chosenExists = accounts.some((account) => account.id === chosen);

  return (
    <CheckoutDialog title={t('payment', 'bankTransfer')} icon={<Landmark size={20} aria-hidden="true" />} locale={locale} onClose={onClose}>
      <div className="space-y-4 p-6">
        <div className="space-y-2">
          {accounts.map((account) => {
            const selected = account.id === chosen;
            return (
              <button
                key={account.id}
                type="button"
                aria-pressed={selected}
                className={`flex w-full items-center gap-3 rounded-2xl border p-3 text-left transition-all ${
                  selected ? 'border-purple-500 bg-purple-50' : 'border-gray-200 hover:bg-gray-50'
                }`}
                onClick={() => setChosen(account.id)}
              >
                <span className={`flex h-10 w-10 items-center justify-center rounded-xl font-bold text-white ${account.color || 'bg-gray-500'}`}>
                  {account.name.charAt(0).toUpperCase()}
                </span>
                <span className="flex-1">
                  <span className="block text-sm font-semibold text-gray-900">{account.name}</span>
                  <span className="block font-mono text-xs text-gray-500">{account.acc}</span>
                </span>
                {selected && <Check size={18} aria-hidden="true" className="text-purple-600" />}
              </button>
            );
          })}
        </div>
        <div className="rounded-2xl bg-gray-50 p-4">
          <p className="text-xs font-medium text-gray-500">{t('payment', 'totalTransfer')}</p>
          <p className="text-2xl font-bold text-gray-900">{formatCurrency(total)}</p>
          <PointsRedeemedNote loyaltyEnabled={state.shopSettings.loyaltyEnabled} pointsDiscount={pointsDiscount} locale={locale} formatCurrency={formatCurrency} />
        </div>
        <CheckoutActions
          locale={locale}
          onCancel={onClose}
          finishLabel={t('payment', 'confirmTransfer')}
          finishDisabled={!chosenExists || state.isProcessing}
          onFinish={() => finalizeOrder()}
        />
      </div>
    </CheckoutDialog>
  );
}
