// The short success notice after a save: closes by itself after 2 s, or when closed.
import { useEffect } from 'react';
import { CheckCircle2 } from 'lucide-react';
import { MODAL_CARD_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';

export const SAVED_NOTICE_MS = 2_000;

export interface SavedNoticeProps {
  /** What was saved, such as "Member"; followed by `modal.saved`. */
  what: string;
  locale: string;
  onClose: () => void;
}

export function SavedNotice({ what, locale, onClose }: SavedNoticeProps) {
  useEffect(() => {
    const timer = window.setTimeout(onClose, SAVED_NOTICE_MS);
    return () => window.clearTimeout(timer);
  }, [onClose]);
  const title = translate('modal', 'success', locale);
  return (
    <div className="fixed inset-0 z-[210] flex items-center justify-center bg-black/30 p-4" onClick={onClose}>
      <div role="status" aria-label={title} className={`${MODAL_CARD_CLASS} flex max-w-xs flex-col items-center gap-2 p-6 text-center`}>
        <CheckCircle2 size={36} className="text-green-600" aria-hidden="true" />
        <p className="text-sm font-bold tracking-wide text-gray-900">{title}</p>
        <p className="text-sm text-gray-600">
          {what} {translate('modal', 'saved', locale)}
        </p>
      </div>
    </div>
  );
}
