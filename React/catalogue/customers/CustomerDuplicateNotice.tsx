// The notice that a customer with the same phone or e-mail already exists.
import { X } from 'lucide-react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import type { Customer } from '../../storage/types';

export interface CustomerDuplicateNoticeProps {
  customer: Customer;
  locale: string;
  /** The left button: "Cancel" on the customers screen, "Select" in the sale's form. */
  secondary: { label: string; onClick: () => void };
  onEdit: () => void;
  onClose: () => void;
}

export function CustomerDuplicateNotice({ customer, locale, secondary, onEdit, onClose }: CustomerDuplicateNoticeProps) {
  const title = translate('customer', 'duplicateFound', locale);
  return (
    <div className="fixed inset-0 z-[210] flex items-center justify-center bg-black/50 p-4">
      <div role="alertdialog" aria-modal="true" aria-label={title} className={`${MODAL_CARD_CLASS} relative max-w-sm p-6 text-center`}>
        <button type="button" aria-label={translate('common', 'close', locale)} onClick={onClose} className="absolute right-4 top-4 rounded-lg p-1 text-gray-500 hover:bg-gray-100">
          <X size={16} aria-hidden="true" />
        </button>
        <h2 className={`${MODAL_TITLE_CLASS} mb-2`}>{title}</h2>
        <p className="mb-6 text-sm text-gray-600" data-testid="duplicate-customer">
          {customer.name} ({customer.phone ?? ''})
        </p>
        <div className="flex gap-3">
          <button type="button" onClick={secondary.onClick} className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`}>
            {secondary.label}
          </button>
          <button type="button" onClick={onEdit} className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`}>
            {translate('common', 'edit', locale)}
          </button>
        </div>
      </div>
    </div>
  );
}
