// Editing one capital record: amount and note; or deleting it.
import type { CashMovement } from '../../storage/types';
import { expenseText } from './expenseTexts';
import { RecordEditModal } from './RecordEditModal';

export interface CapitalCashEditModalProps {
  movement: CashMovement;
  onClose: () => void;
  onSave: (movement: CashMovement) => void | Promise<void>;
  onDelete: (id: string) => void | Promise<void>;
  locale: string;
}

export function CapitalCashEditModal({ movement, onClose, onSave, onDelete, locale }: CapitalCashEditModalProps) {
  return (
    <RecordEditModal
      title={expenseText('editCapital', locale)}
      locale={locale}
      amountLabel={expenseText('capitalAmount', locale)}
      noteLabel={expenseText('capitalNote', locale)}
      initialAmount={String(movement.amount ?? '')}
      initialNote={movement.note ?? ''}
      deleteMessage={expenseText('deleteCapital', locale)}
      onClose={onClose}
      onSave={(amount, note) => onSave({ ...movement, amount, note })}
      onDelete={() => onDelete(movement.id)}
    />
  );
}
