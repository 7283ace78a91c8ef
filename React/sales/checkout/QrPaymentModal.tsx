// A QR method: the shop's static QR picture; completing is possible only once one is set.
import { QrCode } from 'lucide-react';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import type { PaymentDialogProps } from './CashPaymentModal';
import { CheckoutActions, CheckoutDialog, PointsRedeemedNote } from './CheckoutDialog';
import { checkoutText } from './checkoutTexts';

export function QrPaymentModal({ isOpen, onClose }: PaymentDialogProps) {
  const { state, total, pointsDiscount, locale, formatCurrency, finalizeOrder } = usePOS();
  if (!isOpen) return null;
  const t = (section: string, key: string) => translate(section, key, locale);
  const image = typeof state.shopSettings.qrCodeImage === 'string' ? state.shopSettings.qrCodeImage.trim() : '';

  return (
    <CheckoutDialog title={checkoutText('qrTitle', locale)} icon={<QrCode size={20} aria-hidden="true" />} locale={locale} onClose={onClose}>
      <div className="space-y-4 p-6 text-center">
        <div className="flex aspect-square w-full items-center justify-center overflow-hidden rounded-2xl border border-gray-100 bg-gray-50">
          {image !== '' ? (
            <img src={image} alt="QR" className="h-full w-full object-contain" />
          ) : (
            <p className="text-sm font-medium text-gray-500">{t('qrCode', 'qrNotSet')}</p>
          )}
        </div>
        <div>
          <p className="text-2xl font-bold text-gray-900">{formatCurrency(total)}</p>
          <PointsRedeemedNote loyaltyEnabled={state.shopSettings.loyaltyEnabled} pointsDiscount={pointsDiscount} locale={locale} formatCurrency={formatCurrency} />
        </div>
        <CheckoutActions
          locale={locale}
          onCancel={onClose}
          finishLabel={t('payment', 'completeTransaction')}
          finishDisabled={image === '' || state.isProcessing}
          onFinish={() => finalizeOrder()}
        />
      </div>
    </CheckoutDialog>
  );
}
