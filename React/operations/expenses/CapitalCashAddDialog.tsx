// Adding capital cash: an amount and a note, stored as a "paid_in" movement without a shift.
import { expenseText } from './expenseTexts';
import { RecordEditModal } from './RecordEditModal';

export interface CapitalCashAddDialogProps {
  locale: string;
  onClose: () => void;
  onSave: (amount: number, note: string) => void | Promise<void>;
}

export function CapitalCashAddDialog({ locale, onClose, onSave }: CapitalCashAddDialogProps) {
  return (
    <RecordEditModal
      title={expenseText('addCapital', locale)}
      locale={locale}
      amountLabel={expenseText('capitalAmount', locale)}
      amountPlaceholder={expenseText('capitalAmountPlaceholder', locale)}
      noteLabel={expenseText('capitalNote', locale)}
      notePlaceholder={expenseText('capitalNotePlaceholder', locale)}
      initialAmount=""
      initialNote=""
      onClose={onClose}
      onSave={onSave}
    />
  );
}
