// Money records that are not sales (expenses, bank accounts) and the activity log.
import { getAll, put, remove } from '../genericOps';
import type { ActivityLog, BankAccount, Expense } from '../types';
import { newestFirst, pickFields, withoutNulls } from './recordShape';

export const EXPENSE_FIELDS = ['id', 'timestamp', 'amount', 'note', 'category', 'processedBy'] as const;

/** Activity entries returned at most; older ones stay stored. */
export const ACTIVITY_LOG_LIMIT = 500;

const readExpense = (stored: object): Expense => withoutNulls(pickFields(stored, EXPENSE_FIELDS)) as unknown as Expense;

/** Every expense reduced to its 6 fields, newest first. */
export async function getExpenses(): Promise<Expense[]> {
  const stored = await getAll<Expense>('expenses');
  return newestFirst(stored, 'timestamp').map(readExpense);
}

export function saveExpense(expense: Expense): Promise<void> {
  return put('expenses', pickFields(expense, EXPENSE_FIELDS));
}

export function deleteExpense(id: string): Promise<void> {
  return remove('expenses', id);
}

export async function getBankAccounts(): Promise<BankAccount[]> {
  return (await getAll<BankAccount>('bankAccounts')).map(withoutNulls);
}

export function saveBankAccount(account: BankAccount): Promise<void> {
  return put('bankAccounts', account);
}

export function deleteBankAccount(id: string): Promise<void> {
  return remove('bankAccounts', id);
}

const asText = (value: unknown): string => (value === null || value === undefined ? '' : String(value));

/** An activity entry as stored: texts as texts, a structured `details` as its JSON text. */
export type ActivityLogInput = Omit<Partial<ActivityLog>, 'details'> & { details?: unknown };

export function writeActivityLog(entry: ActivityLogInput): ActivityLog {
  const { details } = entry;
  return {
    id: entry.id as string,
    timestamp: entry.timestamp as number,
    userId: asText(entry.userId),
    userName: asText(entry.userName),
    action: asText(entry.action),
    details: details === undefined || details === null ? null : typeof details === 'string' ? details : JSON.stringify(details),
  };
}

export function saveActivityLog(entry: ActivityLogInput): Promise<void> {
  return put('activityLogs', writeActivityLog(entry));
}

/** The newest 500 entries, newest first. */
export async function getActivityLogs(): Promise<ActivityLog[]> {
  const stored = await getAll<ActivityLog>('activityLogs');
  return newestFirst(stored, 'timestamp')
    .slice(0, ACTIVITY_LOG_LIMIT)
    .map((entry) => ({ ...entry, details: entry.details ?? null }));
}
