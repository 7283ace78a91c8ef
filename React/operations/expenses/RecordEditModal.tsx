// The frame the expense and capital edit dialogs share: amount, note, extra fields, and the
// save and delete buttons, with the delete confirmation.
import { type FormEvent, type ReactNode, useState } from 'react';
import { Trash2, X } from 'lucide-react';
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { parseAmount } from '../../core/records/moneyAmount';
import { translate } from '../../i18n/translate';
import { FIELD_CLASS } from './ExpenseEntryModal';

export interface RecordEditModalProps {
  title: string;
  locale: string;
  amountLabel: string;
  amountPlaceholder?: string;
  noteLabel: string;
  notePlaceholder?: string;
  initialAmount: string;
  initialNote: string;
  /** Fields between the note and the buttons (the expense's category). */
  children?: ReactNode;
  deleteMessage?: string;
  onClose: () => void;
  onSave: (amount: number, note: string) => void | Promise<void>;
  onDelete?: () => void | Promise<void>;
}

export function RecordEditModal(props: RecordEditModalProps) {
  const { title, locale, amountLabel, amountPlaceholder, noteLabel, notePlaceholder, children, deleteMessage, onClose, onSave, onDelete } = props;
  const [amount, setAmount] = useState(props.initialAmount);
  const [note, setNote] = useState(props.initialNote);
  const [confirming, setConfirming] = useState(false);
  const common = (key: string) => translate('common', key, locale);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const value = parseAmount(amount);
    // Only an empty amount or a blank note keeps the record from being stored: 0 and amounts
    // below it are stored as typed.
    if (value === null || note.trim() === '') return;
    try {
      await onSave(value, note.trim());
    } catch (error) {
      // The dialog stays open with what was typed.
      console.error('[Expense] Save failed:', error);
    }
  };

  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={title} className={`${MODAL_CARD_CLASS} relative max-w-sm p-6`}>
        <button type="button" aria-label={common('close')} onClick={onClose} className="absolute right-4 top-4 rounded-lg p-1 text-gray-500 hover:bg-gray-100">
          <X size={18} aria-hidden="true" />
        </button>
        <h2 className={`${MODAL_TITLE_CLASS} mb-4`}>{title}</h2>
        <form onSubmit={submit} className="flex flex-col gap-3">
          <label className="flex flex-col gap-1 text-xs font-medium text-gray-600">
            {amountLabel}
            <input
              type="number"
              inputMode="decimal"
              placeholder={amountPlaceholder}
              value={amount}
              onChange={(event) => setAmount(event.target.value)}
              className={FIELD_CLASS}
            />
          </label>
          <label className="flex flex-col gap-1 text-xs font-medium text-gray-600">
            {noteLabel}
            <textarea rows={2} placeholder={notePlaceholder} value={note} onChange={(event) => setNote(event.target.value)} className={FIELD_CLASS} />
          </label>
          {children}
          <div className="mt-2 flex gap-3">
            {onDelete && (
              <button type="button" aria-label={common('delete')} onClick={() => setConfirming(true)} className="rounded-xl bg-red-50 px-3 text-red-600 hover:bg-red-100">
                <Trash2 size={16} aria-hidden="true" />
              </button>
            )}
            <button type="submit" className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`}>
              {common('save')}
            </button>
          </div>
        </form>
      </div>
      <ConfirmDialog
        show={confirming}
        title={`${common('delete')}?`}
        message={deleteMessage ?? ''}
        confirmText={common('delete')}
        cancelText={common('cancel')}
        onCancel={() => setConfirming(false)}
        onConfirm={() => {
          setConfirming(false);
          void Promise.resolve(onDelete?.()).catch((error: unknown) => console.error('[Expense] Delete failed:', error));
        }}
      />
    </div>
  );
}
