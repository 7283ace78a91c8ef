// Shown when navigateTo refuses a view.
import { ShieldAlert } from 'lucide-react';
import { translate } from '../../i18n/translate';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../chrome/classLists';

export function AccessDeniedDialog({ label, locale, onClose }: { label: string; locale: string; onClose: () => void }) {
  const title = translate('common', 'accessDenied', locale);
  return (
    <div className="fixed inset-0 z-[250] flex items-center justify-center bg-black/50 p-4">
      <div role="alertdialog" aria-modal="true" aria-label={title} className={`${MODAL_CARD_CLASS} max-w-sm p-6 text-center`}>
        <div className="mx-auto mb-3 flex h-12 w-12 items-center justify-center rounded-full bg-red-50 text-red-600">
          <ShieldAlert size={24} aria-hidden="true" />
        </div>
        <h2 className={`${MODAL_TITLE_CLASS} mb-2`}>{title}</h2>
        <p className="mb-6 text-sm text-gray-600">{`${translate('common', 'featureRestricted', locale)} ${label}`}</p>
        <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} w-full`} onClick={onClose}>
          {translate('common', 'ok', locale)}
        </button>
      </div>
    </div>
  );
}
