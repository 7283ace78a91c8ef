// Editing one expense: amount, note and category; or deleting it.
import { useState } from 'react';
import { translate } from '../../i18n/translate';
import type { Expense } from '../../storage/types';
import { DEFAULT_EXPENSE_CATEGORY, expenseCategoryLabel, getExpenseCategories } from './expenseCategories';
import { FIELD_CLASS } from './ExpenseEntryModal';
import { expenseText } from './expenseTexts';
import { RecordEditModal } from './RecordEditModal';

export interface ExpenseEditModalProps {
  expense: Expense;
  onClose: () => void;
  onSave: (expense: Expense) => void | Promise<void>;
  onDelete: (id: string) => void | Promise<void>;
  locale: string;
}

export function ExpenseEditModal({ expense, onClose, onSave, onDelete, locale }: ExpenseEditModalProps) {
  const t = (key: string) => translate('expense', key, locale);
  const [category, setCategory] = useState(expense.category || DEFAULT_EXPENSE_CATEGORY);
  const known = getExpenseCategories().some((c) => c.value === category);
  return (
    <RecordEditModal
      title={t('editExpense')}
      locale={locale}
      amountLabel={t('amount')}
      noteLabel={t('note')}
      notePlaceholder={t('expenseNote')}
      initialAmount={String(expense.amount ?? '')}
      initialNote={expense.note ?? ''}
      deleteMessage={expenseText('deleteExpense', locale)}
      onClose={onClose}
      onSave={async (amount, note) => {
        await onSave({ ...expense, amount, note, category });
        onClose();
      }}
      onDelete={async () => {
        await onDelete(expense.id);
        onClose();
      }}
    >
      <label className="flex flex-col gap-1 text-xs font-medium text-gray-600">
        {t('category')}
        <select value={category} onChange={(event) => setCategory(event.target.value)} className={FIELD_CLASS}>
          {!known && <option value={category}>{category}</option>}
          {getExpenseCategories().map((c) => (
            <option key={c.value} value={c.value}>
              {expenseCategoryLabel(c.value, locale)}
            </option>
          ))}
        </select>
      </label>
    </RecordEditModal>
  );
}
