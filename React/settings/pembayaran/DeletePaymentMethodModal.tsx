// The confirmation before a payment method is deleted for good; a click on the backdrop cancels.
import { translate } from '../../i18n/translate';
import type { PaymentMethod } from '../../storage/types';
import { MODAL_CARD_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { pick } from '../texts';

export function DeletePaymentMethodModal({ method, locale, onCancel, onConfirm }: { method: PaymentMethod | null; locale: string; onCancel: () => void; onConfirm: (method: PaymentMethod) => void }) {
  if (!method) return null;
  const title = pick(locale, 'Hapus Metode?', 'Delete Method?');
  const text = locale === 'en' ? `Are you sure you want to permanently delete "${method.name}"?` : `Apakah Anda yakin ingin menghapus "${method.name}" secara permanen?`;
  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4" data-testid="delete-method-backdrop" onClick={onCancel}>
      <div role="dialog" aria-modal="true" aria-label={title} className={`${MODAL_CARD_CLASS} max-w-sm p-6 text-center`} onClick={(event) => event.stopPropagation()}>
        <h2 className={`${MODAL_TITLE_CLASS} mb-2`}>{title}</h2>
        <p className="mb-6 text-sm text-gray-600">{text}</p>
        <div className="flex flex-col gap-2">
          <button type="button" className="rounded-xl bg-red-600 px-4 py-2.5 text-sm font-medium text-white" onClick={() => onConfirm(method)}>
            {pick(locale, 'Ya, Hapus Permanen', 'Yes, Delete Permanently')}
          </button>
          <button type="button" className={MODAL_SECONDARY_BUTTON_CLASS} onClick={onCancel}>
            {translate('common', 'cancel', locale)}
          </button>
        </div>
      </div>
    </div>
  );
}
