// The activity log's filters, badges and CSV. The stage 21-web-tz runs this file under two zones.
import { describe, expect, it } from 'vitest';
import type { ActivityLog } from '../../storage/types';
import { activityLogsCsv, activityLogsCsvName, badgeColour, filterLogs, INITIAL_LOG_FILTERS, logActions, logPage, logUsers, type LogFilters } from './activityLogModel';

const at = (y: number, m: number, d: number, h = 0, min = 0, s = 0): number => new Date(y, m - 1, d, h, min, s).getTime();
const entry = (id: string, timestamp: number, action: string, details: string | null, userName = 'Sari'): ActivityLog => ({ id, timestamp, action, details, userName, userId: 'U' });

// Wednesday 5 March 2025.
const now = at(2025, 3, 5, 12);
const logs: ActivityLog[] = [
  entry('L-1', at(2025, 3, 5, 23, 59, 59), 'Void Transaction', 'Voided ORD-1: wrong', 'Sari'),
  entry('L-2', at(2025, 3, 5, 0, 0), 'Transaction Completed', 'Order ORD-2 (void-free)', 'Budi'),
  entry('L-3', at(2025, 3, 4, 23, 59, 59), 'Login', 'PIN login', ''),
  entry('L-4', at(2025, 3, 3, 0, 0), 'Settings Updated', null, 'Sari'),
  entry('L-5', at(2025, 3, 2, 23, 0), 'Expense Added', 'Gas', 'Budi'),
  entry('L-6', at(2025, 2, 28, 12), 'Transaction Note Updated', 'Note updated for ORD-1', 'Ani'),
];
const ids = (patch: Partial<LogFilters>) => filterLogs(logs, { ...INITIAL_LOG_FILTERS, ...patch }, now).map((log) => log.id);

describe('activity log filters', () => {
  it.each<[string, Partial<LogFilters>, string[]]>([
    ['everything', {}, ['L-1', 'L-2', 'L-3', 'L-4', 'L-5', 'L-6']],
    ['"void" in the action or the details, any case', { search: 'void' }, ['L-1', 'L-2']],
    ['search by user', { search: 'ANI' }, ['L-6']],
    ['today from local midnight', { period: 'today' }, ['L-1', 'L-2']],
    ['week from Monday', { period: 'week' }, ['L-1', 'L-2', 'L-3', 'L-4']],
    ['month', { period: 'month' }, ['L-1', 'L-2', 'L-3', 'L-4', 'L-5']],
    ['one whole local day', { period: 'range', from: '2025-03-05', to: '2025-03-05' }, ['L-1', 'L-2']],
    ['a range with one end filters nothing', { period: 'range', to: '2025-03-01' }, ['L-1', 'L-2', 'L-3', 'L-4', 'L-5', 'L-6']],
    ['user', { user: 'Budi' }, ['L-2', 'L-5']],
    ['action', { action: 'Login' }, ['L-3']],
  ])('%s', (_what, patch, expected) => {
    expect(ids(patch)).toEqual(expected);
  });

  it('lists users and actions once each, sorted, without empty names', () => {
    expect(logUsers(logs)).toEqual(['Ani', 'Budi', 'Sari']);
    expect(logActions(logs)).toEqual(['Expense Added', 'Login', 'Settings Updated', 'Transaction Completed', 'Transaction Note Updated', 'Void Transaction']);
  });

  it.each([
    ['Void Transaction', 'red'],
    ['Delete Product', 'red'],
    ['Customer Added', 'green'],
    ['Create Backup', 'green'],
    ['Transaction Note Updated', 'blue'],
    ['Change PIN', 'blue'],
    ['Logout', 'purple'],
    ['Transaction Completed', 'amber'],
    ['Payment Failed', 'amber'],
    ['void transaction', 'grey'],
    ['Shift Opened', 'grey'],
  ])('%s is %s', (action, colour) => {
    expect(badgeColour(action)).toBe(colour);
  });

  it('pages fifty entries, at least one page', () => {
    expect(logPage([], 1)).toEqual({ items: [], page: 1, pages: 1 });
    const many = logPage(Array.from({ length: 500 }, (_, i) => i), 10);
    expect([many.items.length, many.items[0], many.pages]).toEqual([50, 450, 10]);
  });
});

describe('activity log CSV', () => {
  it('quotes every text cell, doubles quotes, keeps a line break inside its cell and writes absent texts empty', () => {
    const csv = activityLogsCsv([
      entry('L-1', at(2025, 3, 5, 9, 7, 3), 'Note', 'line one\nsaid "hi"', ''),
      entry('L-2', at(2025, 3, 5, 9, 8, 0), '=Formula', null, 'Sari'),
    ]);
    expect(csv).toBe(['timestamp,user,action,details', '2025-03-05T09:07:03,"","Note","line one\nsaid ""hi"""', `2025-03-05T09:08:00,"Sari","'=Formula",""`].join('\n'));
  });

  it('is named after the local day', () => {
    expect(activityLogsCsvName(at(2025, 3, 5, 23, 59))).toBe('activity-logs-2025-03-05.csv');
    expect(activityLogsCsvName(at(2025, 3, 6, 0, 0))).toBe('activity-logs-2025-03-06.csv');
  });
});
