// The payment methods that do not fit on the panel's tile row.
import { renderPaymentMethodIcon } from '../../core/paymentMethods';
import type { PaymentTile } from './cartPanelModel';
import { cartText } from './cartTexts';

export interface MorePaymentsSheetProps {
  methods: readonly PaymentTile[];
  activeId: string;
  onChoose: (id: string) => void;
  onClose: () => void;
  locale: string;
}

export function MorePaymentsSheet({ methods, activeId, onChoose, onClose, locale }: MorePaymentsSheetProps) {
  return (
    <div className="fixed inset-0 z-[210] flex items-end justify-center bg-black/40 sm:items-center" onClick={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={cartText('morePayments', locale)}
        className="w-full max-w-md rounded-t-[1.5rem] bg-white p-4 sm:rounded-[1.5rem]"
        onClick={(event) => event.stopPropagation()}
        data-testid="more-payments"
      >
        <p className="text-xs font-semibold text-purple-600">{cartText('paymentsSmall', locale)}</p>
        <h2 className="mb-3 text-lg font-semibold">{cartText('morePayments', locale)}</h2>
        <div className="grid grid-cols-2 gap-2">
          {methods.map((method) => (
            <button
              key={method.id}
              type="button"
              aria-pressed={method.id === activeId}
              onClick={() => {
                onChoose(method.id);
                onClose();
              }}
              className={`flex items-center gap-2 rounded-xl border px-3 py-3 text-sm ${method.id === activeId ? 'border-purple-500 bg-purple-50' : 'border-gray-200'}`}
            >
              {renderPaymentMethodIcon(method.icon)}
              <span className="truncate">{method.name}</span>
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}
