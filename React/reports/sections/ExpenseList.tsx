// The period's expenses with their edit and delete buttons.
import { Pencil, Trash2 } from 'lucide-react';
import { formatDateTime } from '../../core/format';
import { translate } from '../../i18n/translate';
import type { Expense } from '../../storage/types';
import { EmptyRow } from './SectionCard';

export interface ExpenseListProps {
  expenses: readonly Expense[];
  total: number;
  locale: string;
  money: (n: number) => string;
  onEdit: (expense: Expense) => void;
  onDelete: (expense: Expense) => void;
}

export function ExpenseList({ expenses, total, locale, money, onEdit, onDelete }: ExpenseListProps) {
  const en = locale === 'en';
  return (
    <div>
      <p className="mb-2 text-lg font-bold text-red-600 tabular-nums" data-testid="expense-total">{`-${money(total)}`}</p>
      {expenses.length === 0 ? (
        <EmptyRow text={`${translate('report', 'records', locale)} ${translate('common', 'empty', locale)}`} />
      ) : (
        <ul className="divide-y divide-gray-50" data-testid="expense-rows">
          {expenses.map((expense) => (
            <li key={expense.id} className="flex items-center justify-between gap-2 py-2">
              <div className="min-w-0">
                <p className="truncate text-sm font-medium text-gray-900">{expense.note || '-'}</p>
                <p className="text-xs text-gray-500">{formatDateTime(expense.timestamp)}</p>
              </div>
              <p className="shrink-0 text-sm font-semibold text-red-600 tabular-nums">{`-${money(expense.amount)}`}</p>
              <div className="flex shrink-0 gap-1">
                <button type="button" title={en ? 'Edit expense' : 'Edit pengeluaran'} aria-label={en ? 'Edit expense' : 'Edit pengeluaran'} className="rounded-lg p-1.5 text-gray-500 hover:bg-gray-100" onClick={() => onEdit(expense)}>
                  <Pencil size={14} aria-hidden="true" />
                </button>
                <button type="button" title={en ? 'Delete expense' : 'Hapus pengeluaran'} aria-label={en ? 'Delete expense' : 'Hapus pengeluaran'} className="rounded-lg p-1.5 text-red-500 hover:bg-red-50" onClick={() => onDelete(expense)}>
                  <Trash2 size={14} aria-hidden="true" />
                </button>
              </div>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
