// The reset dialog: the owner types RESET (upper-cased as it is typed) before the reset can run.
import { Loader2 } from 'lucide-react';
import { useState } from 'react';
import { MODAL_CARD_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import { INPUT_CLASS } from '../controls';
import { RESET_WORD } from './resetAllData';

export interface ResetDataModalProps {
  locale: string;
  onClose(): void;
  /** Runs the reset with the typed text; answers whether it went through. */
  onReset(confirmation: string): Promise<boolean>;
}

export function ResetDataModal({ locale, onClose, onReset }: ResetDataModalProps) {
  const t = (key: string) => translate('settings', key, locale);
  const [text, setText] = useState('');
  const [running, setRunning] = useState(false);
  const run = async () => {
    setRunning(true);
    const done = await onReset(text);
    if (!done) setRunning(false);
  };
  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={t('resetData')} className={`${MODAL_CARD_CLASS} max-w-sm p-6`}>
        <h2 className={`${MODAL_TITLE_CLASS} mb-2 text-red-600`}>{t('resetData')}</h2>
        <p className="mb-4 text-sm font-semibold text-red-600">{t('resetWarning')}</p>
        <input
          className={INPUT_CLASS}
          value={text}
          placeholder={t('resetConfirmPlaceholder')}
          aria-label={t('resetConfirmPlaceholder')}
          disabled={running}
          onChange={(event) => setText(event.target.value.toUpperCase())}
        />
        <div className="mt-4 flex gap-3">
          <button
            type="button"
            className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`}
            disabled={running}
            onClick={() => {
              setText('');
              onClose();
            }}
          >
            {translate('common', 'cancel', locale)}
          </button>
          <button
            type="button"
            disabled={text !== RESET_WORD || running}
            onClick={() => void run()}
            className="flex flex-1 items-center justify-center gap-2 rounded-xl bg-red-600 px-4 py-2 font-semibold text-white disabled:opacity-50"
          >
            {running && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
            {t('resetData')}
          </button>
        </div>
      </div>
    </div>
  );
}
