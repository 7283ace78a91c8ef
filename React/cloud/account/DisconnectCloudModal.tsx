// Asks before this device leaves the cloud account.
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import { pick } from '../cloudTexts';

export function DisconnectCloudModal({ isOpen, locale, onCancel, onConfirm }: { isOpen: boolean; locale: string; onCancel: () => void; onConfirm: () => void }) {
  if (!isOpen) return null;
  return (
    <div className="fixed inset-0 z-[150] flex items-center justify-center bg-black/50 p-4" onClick={onCancel}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={pick(locale, 'Putuskan Koneksi?', 'Disconnect Cloud?')}
        className={`${MODAL_CARD_CLASS} max-w-sm p-6 text-center`}
        onClick={(event) => event.stopPropagation()}
      >
        <h2 className={`${MODAL_TITLE_CLASS} mb-2`}>{pick(locale, 'Putuskan Koneksi?', 'Disconnect Cloud?')}</h2>
        <p className="mb-6 text-sm text-gray-600">{pick(locale, 'Perangkat ini tidak akan lagi tersinkronisasi dengan awan.', 'This device will no longer sync with the cloud.')}</p>
        <div className="flex gap-3">
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onCancel}>
            {translate('common', 'cancel', locale)}
          </button>
          <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1 bg-red-600 hover:bg-red-700`} onClick={onConfirm}>
            Disconnect
          </button>
        </div>
      </div>
    </div>
  );
}
