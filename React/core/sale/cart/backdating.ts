// Back-dated sales: who may choose a sale date, and how far back.
import type { User, UserPermissions } from '../../../storage/types';

const DAY_MS = 86_400_000;
/** The date field offers today back to today minus 7 days. */
export const BACKDATE_RANGE_MS = 7 * DAY_MS;
/** A chosen day further than this from now is refused (a little over 7 days, for the time of day). */
export const BACKDATE_LIMIT_MS = 7.1 * DAY_MS;

function permissionsOf(user: User): Partial<UserPermissions> | null {
  const raw = user.permissions;
  if (raw && typeof raw === 'object') return raw;
  if (typeof raw === 'string') {
    try {
      const parsed: unknown = JSON.parse(raw);
      return parsed && typeof parsed === 'object' ? (parsed as Partial<UserPermissions>) : null;
    } catch {
      return null;
    }
  }
  return null;
}

/** An admin, or a user whose `allowBackdatedTransaction` is on; nobody without a session. */
export function canBackdate(user: User | null | undefined): boolean {
  if (!user) return false;
  if (user.role === 'admin') return true;
  return permissionsOf(user)?.allowBackdatedTransaction === true;
}

const DATE_FIELD_TEXT = /^(\d{4})-(\d{2})-(\d{2})$/;

/** A day as given; the date field's "YYYY-MM-DD" is a local calendar day (Date would read it as UTC). */
function calendarDay(day: Date | number | string): Date {
  const match = typeof day === 'string' ? DATE_FIELD_TEXT.exec(day) : null;
  return match ? new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3])) : new Date(day);
}

/** The chosen calendar day at the current time of day (local calendar). */
export function dayAtTimeOfNow(day: Date | number | string, now: number = Date.now()): number {
  const chosen = calendarDay(day);
  const clock = new Date(now);
  chosen.setHours(clock.getHours(), clock.getMinutes(), clock.getSeconds(), clock.getMilliseconds());
  return chosen.getTime();
}

/** true when a sale date is within the allowed distance from now. */
export function isWithinBackdateLimit(date: number, now: number = Date.now()): boolean {
  return Number.isFinite(date) && Math.abs(now - date) <= BACKDATE_LIMIT_MS;
}

/** The sale date a completion may stamp: the chosen one only for a user allowed to back-date. */
export function effectiveSaleDate(transactionDate: number | undefined, user: User | null | undefined): number | undefined {
  if (transactionDate === undefined || !canBackdate(user)) return undefined;
  return Number.isFinite(transactionDate) ? transactionDate : undefined;
}
