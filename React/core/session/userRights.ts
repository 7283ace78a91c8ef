// One right of the logged-in user, for the buttons and fields a screen guards. Admins are never
// limited; with nobody logged in (a shop without users) nothing is checked. A flag missing from
// a staff record reads as the staff preset's value, so a check never fails open.
import { STAFF_PERMISSIONS } from '../../storage/defaults';
import { effectivePermissions, isAdmin } from '../appShell/permissions';
import { usePOS } from '../provider/usePOS';
import type { User, UserPermissions } from '../../storage/types';

export type RightFlag = Exclude<keyof UserPermissions, 'canAccessReports' | 'canAccessHistory'>;

export function userHasRight(user: User | null | undefined, flag: RightFlag): boolean {
  if (!user || isAdmin(user)) return true;
  const value = effectivePermissions(user)[flag];
  return value === undefined ? STAFF_PERMISSIONS[flag] : value === true;
}

/** The right for the user logged in now; it follows every change to that user's record. */
export function useUserRight(flag: RightFlag): boolean {
  return userHasRight(usePOS().state.currentUser, flag);
}

/**
 * What a screen shows or offers only to those allowed: cost prices, profit figures (gross and
 * net profit, the margin) and data exports (every CSV button, the catalogue's import and export).
 */
export const SIGHT_RIGHTS = {
  cost: 'showCostPrice',
  profit: 'showProfitMargin',
  export: 'showExportButton',
} as const satisfies Record<string, RightFlag>;

export type Sight = keyof typeof SIGHT_RIGHTS;

export function maySee(user: User | null | undefined, sight: Sight): boolean {
  return userHasRight(user, SIGHT_RIGHTS[sight]);
}

/** Whether the user logged in now may see or use `sight`; it follows every change to that user. */
export function useMaySee(sight: Sight): boolean {
  return maySee(usePOS().state.currentUser, sight);
}

/** `maySee` for the user logged in now, for a part that asks about several sights. */
export function useSights(): (sight: Sight) => boolean {
  const user = usePOS().state.currentUser;
  return (sight) => maySee(user, sight);
}
