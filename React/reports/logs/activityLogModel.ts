// The activity-log viewer's filters, choice lists, badge colours and CSV file.
import { csvQuoted, joinCsvLines } from '../../core/files/csv';
import { toDateKey, toLocalIsoString } from '../../core/format';
import type { ActivityLog } from '../../storage/types';
import { reportPeriodTest } from '../stats/reportPeriod';

export type LogPeriod = 'all' | 'today' | 'week' | 'month' | 'range';

export interface LogFilters {
  search: string;
  period: LogPeriod;
  from: string;
  to: string;
  user: string;
  action: string;
}

export const INITIAL_LOG_FILTERS: LogFilters = { search: '', period: 'all', from: '', to: '', user: 'all', action: 'all' };

export const LOG_PAGE_SIZE = 50;

const distinctSorted = (values: Iterable<string | null | undefined>): string[] =>
  [...new Set([...values].filter((value): value is string => typeof value === 'string' && value !== ''))].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));

export const logUsers = (logs: readonly ActivityLog[]): string[] => distinctSorted(logs.map((log) => log.userName));
export const logActions = (logs: readonly ActivityLog[]): string[] => distinctSorted(logs.map((log) => log.action));

export function filterLogs(logs: readonly ActivityLog[], filters: LogFilters, now: number = Date.now()): ActivityLog[] {
  const query = filters.search.toLowerCase();
  const inPeriod = reportPeriodTest(filters.period, filters.from, filters.to, now);
  const contains = (value: unknown) => typeof value === 'string' && value.toLowerCase().includes(query);
  return logs.filter(
    (log) =>
      (query === '' || contains(log.action) || contains(log.details) || contains(log.userName)) &&
      inPeriod(Number(log.timestamp)) &&
      (filters.user === 'all' || log.userName === filters.user) &&
      (filters.action === 'all' || log.action === filters.action),
  );
}

export type BadgeColour = 'red' | 'green' | 'blue' | 'purple' | 'amber' | 'grey';

const BADGE_RULES: readonly [readonly string[], BadgeColour][] = [
  [['Delete', 'Void'], 'red'],
  [['Add', 'Create'], 'green'],
  [['Update', 'Edit', 'Change'], 'blue'],
  [['Login', 'Logout'], 'purple'],
  [['Transaction', 'Payment'], 'amber'],
];

/** The colour of the first rule one of whose words the action holds (case-sensitive). */
export function badgeColour(action: string | null | undefined): BadgeColour {
  const text = String(action ?? '');
  return BADGE_RULES.find(([words]) => words.some((word) => text.includes(word)))?.[1] ?? 'grey';
}

export const BADGE_CLASSES: Readonly<Record<BadgeColour, string>> = {
  red: 'bg-red-100 text-red-700',
  green: 'bg-green-100 text-green-700',
  blue: 'bg-blue-100 text-blue-700',
  purple: 'bg-purple-100 text-purple-700',
  amber: 'bg-amber-100 text-amber-700',
  grey: 'bg-gray-100 text-gray-700',
};

export function activityLogsCsv(logs: readonly ActivityLog[]): string {
  return joinCsvLines([
    'timestamp,user,action,details',
    ...logs.map((log) => [toLocalIsoString(log.timestamp), csvQuoted(log.userName), csvQuoted(log.action), csvQuoted(log.details)].join(',')),
  ]);
}

export const activityLogsCsvName = (now: number = Date.now()): string => `activity-logs-${toDateKey(now)}.csv`;

export function logPage<T>(list: readonly T[], page: number): { items: T[]; page: number; pages: number } {
  const pages = Math.max(1, Math.ceil(list.length / LOG_PAGE_SIZE));
  const current = Math.min(Math.max(1, page), pages);
  return { items: list.slice((current - 1) * LOG_PAGE_SIZE, current * LOG_PAGE_SIZE), page: current, pages };
}
