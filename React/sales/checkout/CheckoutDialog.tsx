// The frame the payment dialogs share: a dimmed backdrop that cancels, and a card.
import type { ReactNode } from 'react';
import { X } from 'lucide-react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';

export interface CheckoutDialogProps {
  title: string;
  subtitle?: string;
  icon?: ReactNode;
  locale: string;
  onClose: () => void;
  /** Tailwind max-width of the card. */
  width?: string;
  children: ReactNode;
}

export function CheckoutDialog({ title, subtitle, icon, locale, onClose, width = 'max-w-md', children }: CheckoutDialogProps) {
  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4" data-testid="checkout-backdrop" onClick={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={title}
        className={`${MODAL_CARD_CLASS} ${width} max-h-[95vh] overflow-y-auto`}
        onClick={(event) => event.stopPropagation()}
      >
        <div className="flex items-start gap-3 border-b border-gray-100 px-6 py-4">
          {icon && <div className="rounded-xl bg-purple-50 p-2 text-purple-600">{icon}</div>}
          <div className="flex-1">
            <h2 className={MODAL_TITLE_CLASS}>{title}</h2>
            {subtitle && <p className="text-xs text-gray-500">{subtitle}</p>}
          </div>
          <button
            type="button"
            aria-label={translate('common', 'close', locale) || 'Close'}
            className="rounded-lg p-1 text-gray-500 hover:bg-gray-100"
            onClick={onClose}
          >
            <X size={18} aria-hidden="true" />
          </button>
        </div>
        {children}
      </div>
    </div>
  );
}

export interface PointsRedeemedNoteProps {
  loyaltyEnabled: boolean | undefined;
  pointsDiscount: number;
  locale: string;
  formatCurrency: (amount: number) => string;
}

/** Under the total: the points discount of the sale, while loyalty is on. */
export function PointsRedeemedNote({ loyaltyEnabled, pointsDiscount, locale, formatCurrency }: PointsRedeemedNoteProps) {
  if (loyaltyEnabled !== true || !(pointsDiscount > 0)) return null;
  return (
    <p className="mt-1 text-xs font-medium text-amber-600" data-testid="points-redeemed">
      {translate('loyalty', 'pointRedeemed', locale)}: -{formatCurrency(pointsDiscount)}
    </p>
  );
}

export interface CheckoutActionsProps {
  locale: string;
  onCancel: () => void;
  finishLabel: string;
  finishDisabled: boolean;
  onFinish: () => void;
}

/** The row under a payment dialog: cancel, and the button that finishes the sale. */
export function CheckoutActions({ locale, onCancel, finishLabel, finishDisabled, onFinish }: CheckoutActionsProps) {
  return (
    <div className="flex gap-3">
      <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onCancel}>
        {translate('common', 'cancel', locale)}
      </button>
      <button type="button" disabled={finishDisabled} className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1 disabled:opacity-50`} onClick={onFinish}>
        {finishLabel}
      </button>
    </div>
  );
}
