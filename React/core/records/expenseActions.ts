// Expense actions: store first, then the state, then the activity entry.
import { formatCurrency } from '../format';
import { generateId } from '../../base/ids';
import type { Expense } from '../../storage/types';
import type { ActionContext } from '../session/actionContext';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { LogActivity } from '../session/activityLog';
import { selectLocale } from '../state/selectors';

export interface ExpenseInput {
  amount: number;
  note: string;
  category?: string;
  timestamp?: number;
}

/**
 * Thrown for an amount that is not a finite number; nothing is stored. Any other amount is
 * stored: the quick entry refuses 0 and below itself, the edit dialog stores them.
 */
export const INVALID_EXPENSE_AMOUNT = 'Invalid expense amount';

export function createExpenseActions(context: ActionContext, logActivity: LogActivity) {
  const money = (amount: number) => {
    const state = context.getState();
    const { currency, currencySymbol } = state.shopSettings;
    return formatCurrency(amount, { currency: currency || 'IDR', currencySymbol, locale: selectLocale(state) });
  };
  const requireNumber = (amount: unknown) => {
    if (typeof amount !== 'number' || !Number.isFinite(amount)) throw new Error(INVALID_EXPENSE_AMOUNT);
  };
  return {
    async saveExpense(input: ExpenseInput): Promise<Expense> {
      requireNumber(input.amount);
      const expense: Expense = {
        id: generateId('E'),
        timestamp: input.timestamp ?? Date.now(),
        amount: input.amount,
        note: input.note,
        ...(input.category !== undefined ? { category: input.category } : {}),
        processedBy: context.getState().currentUser?.name || 'Admin',
      };
      await context.store.saveExpense(expense);
      context.dispatch({ type: 'ADD_EXPENSE', payload: expense });
      await logActivity(ACTIVITY_ACTIONS.expenseAdded, `Expense: ${expense.note} - ${money(expense.amount)}`);
      return expense;
    },
    async updateExpense(expense: Expense): Promise<void> {
      requireNumber(expense.amount);
      await context.store.saveExpense(expense);
      context.dispatch({ type: 'UPDATE_EXPENSE', payload: expense });
      await logActivity(ACTIVITY_ACTIONS.expenseUpdated, `Updated: ${expense.note} - ${money(expense.amount)}`);
    },
    async deleteExpense(id: string): Promise<void> {
      const known = context.getState().expenses.find((expense) => expense.id === id);
      await context.store.deleteExpense(id);
      context.dispatch({ type: 'DELETE_EXPENSE', payload: id });
      if (known) await logActivity(ACTIVITY_ACTIONS.expenseDeleted, `Deleted: ${known.note} - ${money(known.amount)}`);
    },
  };
}

export type ExpenseActions = ReturnType<typeof createExpenseActions>;
