// The activity log: every record action adds one entry, shown at once and stored after.
import { generateId } from '../../base/ids';
import type { ActivityLog } from '../../storage/types';
import type { ActionContext } from './actionContext';

export interface ActingUser {
  id?: string | null;
  name?: string | null;
}

export type LogActivity = (action: string, details: unknown, actor?: ActingUser | null) => Promise<void>;

// Fields that may hold a PIN or its hash; a structured detail never carries them into the log.
const SECRET_KEYS = new Set(['pin', 'pinHash', 'newPin', 'oldPin', 'pinCode']);

/** Details as text: texts stay, structured values become their JSON text without secret fields. */
export function detailsText(details: unknown): string {
  if (typeof details === 'string') return details;
  if (details === undefined || details === null) return '';
  try {
    return JSON.stringify(details, (key, value: unknown) => (SECRET_KEYS.has(key) ? undefined : value)) ?? '';
  } catch {
    return String(details);
  }
}

async function resolveActor(context: ActionContext, actor: ActingUser | null | undefined): Promise<ActingUser> {
  const given = actor ?? context.getState().currentUser;
  if (given?.id) return given;
  try {
    const settings = await context.store.getSettings();
    const sessionId = settings?.currentUserId;
    if (sessionId) {
      const known = context.getState().users.find((user) => user.id === sessionId);
      return known ?? (await context.store.getById<ActingUser>('users', sessionId)) ?? {};
    }
  } catch {
    // The log must never fail its caller; an unknown actor is written instead.
  }
  return {};
}

/** logActivity: dispatches the entry first, then stores it; never rejects. */
export function createActivityLogger(context: ActionContext): LogActivity {
  return async (action, details, actor) => {
    try {
      const who = await resolveActor(context, actor);
      const entry: ActivityLog = {
        id: generateId('L'),
        timestamp: Date.now(),
        userId: who.id || 'unknown',
        userName: who.name || 'Unknown',
        action,
        details: detailsText(details),
      };
      context.dispatch({ type: 'ADD_ACTIVITY_LOG', payload: entry });
      try {
        await context.store.saveActivityLog(entry);
      } catch (error) {
        console.error('Failed to persist activity log', error);
      }
    } catch (error) {
      console.error('Failed to persist activity log', error);
    }
  };
}

export interface ActivityItem {
  action: string;
  details: unknown;
}

/** Many entries at once (a large import): stored by `save` in one write; never rejects. */
export type LogActivities = (items: readonly ActivityItem[], actor?: ActingUser | null) => Promise<void>;

/** logActivities: the same entries as `logActivity` one by one, dispatched together, then stored together. */
export function createActivityBatchLogger(context: ActionContext, save: (entries: readonly ActivityLog[]) => Promise<void>): LogActivities {
  return async (items, actor) => {
    if (items.length === 0) return;
    try {
      const who = await resolveActor(context, actor);
      const timestamp = Date.now();
      const entries: ActivityLog[] = items.map(({ action, details }) => ({
        id: generateId('L'),
        timestamp,
        userId: who.id || 'unknown',
        userName: who.name || 'Unknown',
        action,
        details: detailsText(details),
      }));
      context.dispatch({ type: 'ADD_ACTIVITY_LOGS', payload: entries });
      try {
        await save(entries);
      } catch (error) {
        console.error('Failed to persist activity log', error);
      }
    } catch (error) {
      console.error('Failed to persist activity log', error);
    }
  };
}
