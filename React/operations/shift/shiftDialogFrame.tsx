// The frame of the shift dialogs: a card with a title, a line under it and a close button.
import type { ReactNode } from 'react';
import { X } from 'lucide-react';
import { MODAL_CARD_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';

export interface ShiftDialogFrameProps {
  title: string;
  line?: string;
  closeLabel: string;
  onClose: () => void;
  children: ReactNode;
}

export const AMOUNT_FIELD_CLASS = 'w-full rounded-xl border border-gray-200 px-3 py-2.5 text-sm outline-none focus:border-purple-400';

export function ShiftDialogFrame({ title, line, closeLabel, onClose, children }: ShiftDialogFrameProps) {
  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={title} className={`${MODAL_CARD_CLASS} relative max-h-[90vh] max-w-md overflow-y-auto p-6`}>
        <button type="button" aria-label={closeLabel} onClick={onClose} className="absolute right-4 top-4 rounded-lg p-1 text-gray-500 hover:bg-gray-100">
          <X size={18} aria-hidden="true" />
        </button>
        <h2 className={MODAL_TITLE_CLASS}>{title}</h2>
        {line && <p className="mb-4 text-xs text-gray-500">{line}</p>}
        {children}
      </div>
    </div>
  );
}
