// The CSV files of the expenses screen: expenses, and capital cash.
import { csvNumber, csvQuoted, joinCsvLines } from '../../core/files/csv';
import { toLocalIsoString } from '../../core/format';
import type { CashMovement, Expense } from '../../storage/types';
import type { ExpensePeriod } from './periodFilter';

export type ExpenseTab = 'expenses' | 'capital';

export const expenseCsvName = (tab: ExpenseTab, period: ExpensePeriod): string => `${tab}-${period}.csv`;

export function expensesCsv(expenses: readonly Expense[]): string {
  return joinCsvLines([
    'date,note,amount,category,recorded_by',
    ...expenses.map((e) =>
      [toLocalIsoString(e.timestamp), csvQuoted(e.note), csvNumber(e.amount), csvQuoted(e.category), csvQuoted(e.processedBy || 'Admin')].join(','),
    ),
  ]);
}

export function capitalCsv(movements: readonly CashMovement[]): string {
  return joinCsvLines([
    'date,note,capital_amount,recorded_by',
    ...movements.map((m) => [toLocalIsoString(m.timestamp), csvQuoted(m.note), csvNumber(m.amount), csvQuoted(m.processedBy || 'Admin')].join(',')),
  ]);
}
