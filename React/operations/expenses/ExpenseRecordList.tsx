// The rows of one page of the expenses screen: expenses or capital records, as cards on narrow
// screens and as a table on wide ones.
import { Pencil, Trash2 } from 'lucide-react';
import { MOBILE_QUERY, useMediaQuery } from '../../core/chrome/useMediaQuery';
import { formatDateTime } from '../../core/format';
import { translate } from '../../i18n/translate';
import type { CashMovement, Expense } from '../../storage/types';
import { expenseCategoryLabel } from './expenseCategories';
import type { ExpenseTab } from './expenseCsv';
import { expenseText } from './expenseTexts';

export type ExpenseListRow = { kind: 'expenses'; record: Expense } | { kind: 'capital'; record: CashMovement };

export interface ExpenseRecordListProps {
  tab: ExpenseTab;
  rows: ExpenseListRow[];
  locale: string;
  formatCurrency: (amount: number) => string;
  onOpen: (row: ExpenseListRow) => void;
}

function shortDate(time: number, locale: string): { date: string; time: string } {
  const tag = locale === 'id' ? 'id-ID' : 'en-GB';
  const at = new Date(time);
  return {
    date: at.toLocaleDateString(tag, { day: '2-digit', month: 'short', year: 'numeric' }),
    time: at.toLocaleTimeString(tag, { hour: '2-digit', minute: '2-digit' }),
  };
}

export function ExpenseRecordList({ tab, rows, locale, formatCurrency, onOpen }: ExpenseRecordListProps) {
  const narrow = useMediaQuery(MOBILE_QUERY);
  const common = (key: string) => translate('common', key, locale);
  if (rows.length === 0) {
    return (
      <p className="rounded-2xl border border-dashed border-gray-200 p-10 text-center text-sm text-gray-500">
        {translate('report', 'records', locale)} {common('empty')}
      </p>
    );
  }
  const text = (row: ExpenseListRow) => ({
    note: row.record.note,
    detail: row.kind === 'expenses' ? (row.record.category ? expenseCategoryLabel(row.record.category, locale) : '') : expenseText('capitalIn', locale),
    cashier: row.record.processedBy || 'Admin',
    amount: (row.kind === 'capital' ? '+' : '') + formatCurrency(row.record.amount),
  });
  const buttons = (row: ExpenseListRow) => (
    <div className="flex justify-end gap-1">
      <button type="button" aria-label={common('edit')} onClick={() => onOpen(row)} className="rounded-lg p-2 text-gray-500 hover:bg-gray-100">
        <Pencil size={14} aria-hidden="true" />
      </button>
      <button type="button" aria-label={common('delete')} onClick={() => onOpen(row)} className="rounded-lg p-2 text-red-500 hover:bg-red-50">
        <Trash2 size={14} aria-hidden="true" />
      </button>
    </div>
  );
  const amountClass = tab === 'capital' ? 'text-green-600' : 'text-red-600';

  if (narrow) {
    return (
      <ul className="flex flex-col gap-2">
        {rows.map((row) => {
          const shown = text(row);
          const when = shortDate(row.record.timestamp, locale);
          return (
            <li key={row.record.id} data-testid="expense-row" className="rounded-2xl border border-gray-100 bg-white p-3">
              <div className="flex items-start justify-between gap-2">
                <div className="min-w-0">
                  <p className="text-[11px] text-gray-500">
                    {when.date} · {when.time}
                  </p>
                  <p className="truncate text-sm font-semibold text-gray-900">{shown.note}</p>
                  {shown.detail && <p className="text-xs text-gray-500">{shown.detail}</p>}
                  <p className="text-xs text-gray-500">
                    {translate('history', 'processedBy', locale)}: {shown.cashier}
                  </p>
                </div>
                <p className={`text-sm font-bold ${amountClass}`}>{shown.amount}</p>
              </div>
              {buttons(row)}
            </li>
          );
        })}
      </ul>
    );
  }

  return (
    <table className="w-full overflow-hidden rounded-2xl border border-gray-100 bg-white text-sm">
      <tbody className="divide-y divide-gray-100">
        {rows.map((row) => {
          const shown = text(row);
          return (
            <tr key={row.record.id} data-testid="expense-row">
              <td className="whitespace-nowrap px-3 py-2 text-xs text-gray-500">{formatDateTime(row.record.timestamp)}</td>
              <td className="px-3 py-2">
                <p className="font-medium text-gray-900">{shown.note}</p>
                {shown.detail && <p className="text-xs text-gray-500">{shown.detail}</p>}
              </td>
              <td className="px-3 py-2 text-xs text-gray-500">
                {translate('history', 'processedBy', locale)}: {shown.cashier}
              </td>
              <td className={`whitespace-nowrap px-3 py-2 text-right font-semibold ${amountClass}`}>{shown.amount}</td>
              <td className="px-3 py-2">{buttons(row)}</td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}
