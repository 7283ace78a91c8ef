// A read-only summary of the cart for the customer to check.
import type { PanelLine } from './cartPanelModel';
import { cartItemCount } from './cartPanelModel';
import { cartText, itemsText } from './cartTexts';

export interface OrderReviewDialogProps {
  isOpen: boolean;
  onClose: () => void;
  lines: readonly PanelLine[];
  subtotal: number;
  adjustmentTotal: number;
  total: number;
  locale: string;
  formatCurrency: (amount: number) => string;
}

export function OrderReviewDialog({ isOpen, onClose, lines, subtotal, adjustmentTotal, total, locale, formatCurrency }: OrderReviewDialogProps) {
  if (!isOpen) return null;
  const t = (key: Parameters<typeof cartText>[0]) => cartText(key, locale);
  const signed = (amount: number) => `${amount >= 0 ? '+' : '-'}${formatCurrency(Math.abs(amount))}`;
  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4" onClick={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={t('reviewTitle')}
        className="flex max-h-[85vh] w-full max-w-md flex-col rounded-[1.5rem] border border-gray-100 bg-white"
        onClick={(event) => event.stopPropagation()}
        data-testid="order-review"
      >
        <div className="border-b border-gray-100 p-4">
          <p className="text-xs font-semibold text-purple-600">{t('reviewSmall')}</p>
          <h2 className="text-lg font-semibold">{t('reviewTitle')}</h2>
          <p className="text-sm text-gray-500">{itemsText(cartItemCount(lines), locale)}</p>
        </div>
        <ul className="min-h-0 flex-1 divide-y divide-gray-100 overflow-y-auto px-4">
          {lines.map((line) => (
            <li key={line.skuId} className="flex items-start justify-between gap-3 py-2 text-sm">
              <div className="min-w-0">
                <p className="font-medium">{line.productName}</p>
                <p className="text-xs text-gray-500">{line.adjustment ? `(${t('adjustment')})` : line.detailText}</p>
                {line.noteText && <p className="text-xs text-gray-500">Note: {line.noteText}</p>}
              </div>
              <div className="shrink-0 text-right">
                <p className="text-xs text-gray-500">{line.adjustment ? t('amount') : `${line.quantity}x`}</p>
                <p className="font-semibold">{line.adjustment ? signed(line.lineTotal) : formatCurrency(line.lineTotal)}</p>
              </div>
            </li>
          ))}
        </ul>
        <div className="flex flex-col gap-1 border-t border-gray-100 p-4 text-sm">
          <p className="flex justify-between">
            <span>Subtotal</span>
            <span>{formatCurrency(subtotal)}</span>
          </p>
          {adjustmentTotal !== 0 && (
            <p className="flex justify-between">
              <span>{t('adjustment')}</span>
              <span>{signed(adjustmentTotal)}</span>
            </p>
          )}
          <p className="flex justify-between text-base font-semibold">
            <span>Total</span>
            <span>{formatCurrency(total)}</span>
          </p>
          <button type="button" onClick={onClose} className="mt-2 rounded-xl bg-purple-600 px-4 py-3 font-semibold text-white">
            {t('closeContinue')}
          </button>
        </div>
      </div>
    </div>
  );
}
