// The small yes/no dialog.
import type { ReactNode } from 'react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from './classLists';

export interface ConfirmDialogProps {
  show: boolean;
  title?: string;
  message: ReactNode;
  confirmText?: string;
  cancelText?: string;
  onConfirm: () => void;
  onCancel: () => void;
}

export function ConfirmDialog({ show, title = 'Konfirmasi', message, confirmText = 'OK', cancelText = 'Batal', onConfirm, onCancel }: ConfirmDialogProps) {
  if (!show) return null;
  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={title || undefined} className={`${MODAL_CARD_CLASS} max-w-sm p-6 text-center`}>
        {title && <h2 className={`${MODAL_TITLE_CLASS} mb-2`}>{title}</h2>}
        <div className="mb-6 text-sm text-gray-600">{message}</div>
        <div className="flex gap-3">
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onCancel}>
            {cancelText}
          </button>
          <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`} onClick={onConfirm}>
            {confirmText}
          </button>
        </div>
      </div>
    </div>
  );
}
