// PIN login and logout. The session user is held three times and kept equal here: the state's
// `currentUser` (with the settings copy in the state), the stored settings' `currentUserId`,
// and the local storage key.
import type { User } from '../../storage/types';
import { type ActionContext, pageLocalStorage, SESSION_USER_KEY } from './actionContext';
import type { LogActivity } from './activityLog';
import { ACTIVITY_ACTIONS } from './activityActions';
import { findUserByPin } from './pinMatch';

/** The user record as it is after its PIN was rewritten to the current hash. */
function withCurrentHash(user: User, hash: string): User {
  const { pin: _older, ...rest } = user;
  void _older;
  return { ...rest, pinHash: hash };
}

export function createLogin(context: ActionContext, logActivity: LogActivity) {
  return async (pin: string): Promise<boolean> => {
    const users = await context.store.getUsers();
    const match = await findUserByPin(users, pin);
    if (!match) {
      // The typed digits are written nowhere.
      await logActivity(ACTIVITY_ACTIONS.loginFailed, 'Invalid PIN attempt');
      return false;
    }
    let user = match.user;
    if (match.form !== 'hash') {
      // An older stored form is replaced by the current hash, so the weak form stops existing.
      try {
        await context.store.updateUserPinHash(user.id, pin);
        user = withCurrentHash(user, match.hash);
        context.dispatch({ type: 'UPDATE_USER_PIN', payload: { id: user.id, pin: match.hash } });
      } catch (error) {
        console.warn('[Login] Failed to upgrade the stored PIN form:', error);
      }
    }
    if (await context.store.getSettings()) {
      await context.store.saveSettings({ currentUserId: user.id });
    }
    pageLocalStorage()?.setItem(SESSION_USER_KEY, user.id);
    context.dispatch({ type: 'LOGIN', payload: user });
    await logActivity(ACTIVITY_ACTIONS.login, `User ${user.name} (${user.role}) logged in successfully`, user);
    return true;
  };
}

export function createLogout(context: ActionContext, logActivity: LogActivity) {
  return async (): Promise<void> => {
    const leaving = context.getState().currentUser;
    const name = leaving?.name || 'Unknown';
    // Not awaited before the state changes: the screen locks at once; the save settles below.
    const cleared = context.store
      .saveSettings({ currentUserId: null }, { allowClearCurrentUserId: true })
      .catch((error: unknown) => console.warn('[Logout] Failed to clear the stored session user:', error));
    pageLocalStorage()?.removeItem(SESSION_USER_KEY);
    context.dispatch({ type: 'LOGOUT' });
    context.dispatch({ type: 'CLEAR_CART' });
    await logActivity(ACTIVITY_ACTIONS.logout, `User ${name} logged out`, leaving);
    await cleared;
  };
}
