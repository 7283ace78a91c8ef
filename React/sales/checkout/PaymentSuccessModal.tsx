// After a completed sale: the confirmation, points earned, printing and sharing.
import { CheckCircle2, ChefHat, Mail, MessageCircle, Printer } from 'lucide-react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import { checkoutText } from './checkoutTexts';

export interface PaymentSuccessModalProps {
  isOpen: boolean;
  isPrinting: boolean;
  isKitchenPrinting: boolean;
  onClose: () => void;
  onPrint?: () => void;
  onPrintKitchen?: () => void;
  onShareWhatsApp?: () => void;
  onShareEmail?: () => void;
}

export function PaymentSuccessModal({
  isOpen,
  isPrinting,
  isKitchenPrinting,
  onClose,
  onPrint,
  onPrintKitchen,
  onShareWhatsApp,
  onShareEmail,
}: PaymentSuccessModalProps) {
  const { state, locale } = usePOS();
  if (!isOpen) return null;
  const t = (section: string, key: string) => translate(section, key, locale);
  const sale = state.lastTransaction;
  const points = sale?.pointsEarned ?? 0;
  const showPoints = state.shopSettings.loyaltyEnabled === true && points > 0 && Boolean(sale?.customerId);

  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={t('payment', 'transactionComplete')} className={`${MODAL_CARD_CLASS} max-w-sm p-6 text-center`}>
        <CheckCircle2 size={56} aria-hidden="true" className="mx-auto mb-3 text-green-500" />
        <h2 className={MODAL_TITLE_CLASS}>{t('payment', 'transactionComplete')}</h2>
        <p className="mt-1 text-sm text-gray-500">{t('payment', 'transactionArchived')}</p>

        {showPoints && (
          <div className="mt-4 rounded-2xl bg-amber-50 p-3" data-testid="points-earned">
            <p className="text-xs font-medium text-amber-700">{t('loyalty', 'pointsEarned')}</p>
            <p className="text-lg font-bold text-amber-600">+{points} PTS</p>
          </div>
        )}

        <div className="mt-6 space-y-2">
          {onPrint && (
            <button type="button" disabled={isPrinting} className={`${MODAL_PRIMARY_BUTTON_CLASS} w-full disabled:opacity-60`} onClick={onPrint}>
              <Printer size={16} aria-hidden="true" />
              {isPrinting ? checkoutText('connecting', locale) : t('common', 'print')}
            </button>
          )}
          {onPrintKitchen && (
            <button type="button" disabled={isKitchenPrinting} className={`${MODAL_SECONDARY_BUTTON_CLASS} w-full disabled:opacity-60`} onClick={onPrintKitchen}>
              <ChefHat size={16} aria-hidden="true" />
              {isKitchenPrinting ? checkoutText('kitchenPrinting', locale) : checkoutText('kitchenPrint', locale)}
            </button>
          )}
          {(onShareWhatsApp || onShareEmail) && (
            <div className="grid grid-cols-2 gap-2">
              {onShareWhatsApp && (
                <button type="button" className={MODAL_SECONDARY_BUTTON_CLASS} onClick={onShareWhatsApp}>
                  <MessageCircle size={16} aria-hidden="true" />
                  {checkoutText('whatsApp', locale)}
                </button>
              )}
              {onShareEmail && (
                <button type="button" className={MODAL_SECONDARY_BUTTON_CLASS} onClick={onShareEmail}>
                  <Mail size={16} aria-hidden="true" />
                  {checkoutText('email', locale)}
                </button>
              )}
            </div>
          )}
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} w-full`} onClick={onClose}>
            {t('modal', 'mainMenu')}
          </button>
        </div>
      </div>
    </div>
  );
}
