// Bank-account and user actions: store first, then the state, then the activity entry.
import { generateId } from '../../base/ids';
import { hashPin } from '../../storage/pinHash';
import type { BankAccount, User } from '../../storage/types';
import type { ActionContext } from './actionContext';
import { ACTIVITY_ACTIONS } from './activityActions';
import type { LogActivity } from './activityLog';
import { heldPinHashes } from './pinMatch';

export function createBankAccountActions(context: ActionContext) {
  return {
    async addBankAccount(fields: Omit<BankAccount, 'id'>): Promise<BankAccount> {
      const account: BankAccount = { id: generateId('B'), ...fields };
      await context.store.saveBankAccount(account);
      context.dispatch({ type: 'SET_BANK_ACCOUNTS', payload: [...context.getState().bankAccounts, account] });
      return account;
    },
    async updateBankAccount(id: string, patch: Partial<Omit<BankAccount, 'id'>>): Promise<void> {
      const accounts = context.getState().bankAccounts;
      const known = accounts.find((account) => account.id === id);
      if (!known) return;
      const updated: BankAccount = { ...known, ...patch, id };
      await context.store.saveBankAccount(updated);
      context.dispatch({ type: 'SET_BANK_ACCOUNTS', payload: accounts.map((account) => (account.id === id ? updated : account)) });
    },
    async deleteBankAccount(id: string): Promise<void> {
      await context.store.deleteBankAccount(id);
      context.dispatch({ type: 'SET_BANK_ACCOUNTS', payload: context.getState().bankAccounts.filter((account) => account.id !== id) });
    },
  };
}

/** "User Updated" details: a name change and whether permissions were given; never a PIN. */
function userUpdateDetails(known: User, updates: Partial<User>): string {
  const changes: string[] = [];
  if (updates.name !== undefined && updates.name !== known.name) changes.push(`name: "${known.name}" → "${updates.name}"`);
  if (updates.permissions !== undefined) changes.push('permissions updated');
  return `User ${updates.name ?? known.name} updated: ${changes.join(', ')}`;
}

/**
 * The part of a user patch the state takes: what the store keeps fixed (id, role, cloud flag,
 * creation time) stays fixed in the state too, and a plain PIN never enters it.
 */
function stateUpdates(updates: Partial<User>): Partial<User> {
  const { id: _id, role: _role, isCloudUser: _cloud, createdAt: _created, pin: _pin, ...rest } = updates;
  void [_id, _role, _cloud, _created, _pin];
  return rest;
}

/**
 * Refusal of a PIN another user already holds: the PIN login and the attendance clock find a
 * person by the PIN alone, so two users with one PIN could not be told apart.
 */
export class PinTakenError extends Error {
  constructor() {
    super('PIN already used by another user');
    this.name = 'PinTakenError';
  }
}

export function createUserActions(context: ActionContext, logActivity: LogActivity) {
  const knownUser = (id: string) => context.getState().users.find((user) => user.id === id);
  /**
   * The stored users are asked, not the state: the store is what a login reads. Every form a
   * login accepts counts, so a PIN held in an older form is not shadowed either.
   */
  const othersHoldHash = async (hash: string, ownId: string) => {
    for (const user of await context.store.getUsers()) {
      if (user.id !== ownId && (await heldPinHashes(user)).includes(hash)) return true;
    }
    return false;
  };
  return {
    async addUser(user: User): Promise<void> {
      if (user.pinHash && (await othersHoldHash(user.pinHash, user.id))) throw new PinTakenError();
      if (knownUser(user.id)) {
        await context.store.saveUser(user);
        return;
      }
      await context.store.saveUser(user);
      context.dispatch({ type: 'ADD_USER', payload: user });
      await logActivity(ACTIVITY_ACTIONS.userCreated, `New user created: ${user.name} (${user.role})`, user);
    },
    async deleteUser(id: string): Promise<void> {
      const known = knownUser(id);
      await context.store.deleteUser(id);
      context.dispatch({ type: 'DELETE_USER', payload: id });
      if (known) await logActivity(ACTIVITY_ACTIONS.userDeleted, `User deleted: ${known.name}`);
    },
    async updateUserPin(id: string, newPin: string): Promise<void> {
      if (await othersHoldHash(await hashPin(newPin), id)) throw new PinTakenError();
      await context.store.updateUserPinHash(id, newPin);
      // The state gets the same hash the store wrote; the plain PIN reaches neither.
      context.dispatch({ type: 'UPDATE_USER_PIN', payload: { id, pin: await hashPin(newPin) } });
      const known = knownUser(id);
      if (known) await logActivity(ACTIVITY_ACTIONS.pinChanged, `PIN changed for user: ${known.name}`);
    },
    async updateUser(id: string, updates: Partial<User>): Promise<void> {
      if (updates.pinHash && (await othersHoldHash(updates.pinHash, id))) throw new PinTakenError();
      const known = knownUser(id);
      await context.store.updateUser(id, updates);
      context.dispatch({ type: 'UPDATE_USER', payload: { id, updates: stateUpdates(updates) } });
      if (known) await logActivity(ACTIVITY_ACTIONS.userUpdated, userUpdateDetails(known, updates));
    },
  };
}
