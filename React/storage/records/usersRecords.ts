// Users and their PINs. Only hashPin results are ever written: no operation here logs or
// stores a PIN in any other form.
import { ADMIN_PERMISSIONS, STAFF_PERMISSIONS } from '../defaults';
import { generateId } from '../../base/ids';
import { getAll, getById, put, remove } from '../genericOps';
import { idbGetAll } from '../indexedDb';
import { hashPin } from '../pinHash';
import { hasSqliteBridge } from '../sqliteClient';
import { isSqliteRouted } from '../storeRouting';
import type { User, UserPermissions, UserRole } from '../types';
import { idbUpdate } from './idbRecords';
import { withoutNulls } from './recordShape';

/** The stored form of a user in the shape the application uses (flags as booleans, permissions parsed). */
export function readUser(stored: User): User {
  const user = withoutNulls(stored);
  const raw = stored as unknown as Record<string, unknown>;
  const isCloudUser = typeof raw.isCloudUser === 'boolean' ? raw.isCloudUser : raw.isCloudUser === 1;
  let permissions = user.permissions;
  if (typeof permissions === 'string' && permissions !== '') {
    try {
      permissions = JSON.parse(permissions) as UserPermissions;
    } catch {
      // An unreadable text stays the text.
    }
  }
  const result: User = { ...user, isCloudUser };
  if (permissions !== undefined) result.permissions = permissions;
  return result;
}

export async function getUsers(): Promise<User[]> {
  let users = await getAll<User>('users');
  if (users.length === 0 && hasSqliteBridge()) {
    try {
      const local = await idbGetAll<User>('users');
      if (local.length > 0) {
        console.warn('[getUsers] Recovered users from IndexedDB fallback!');
        users = local;
      }
    } catch (error) {
      console.warn('[getUsers] IndexedDB fallback failed:', error);
    }
  }
  return users.map(readUser);
}

/** The users of the page's own database only (never the shell database). */
export async function getLegacyUsers(): Promise<User[]> {
  try {
    return (await idbGetAll<User>('users')).map(readUser);
  } catch (error) {
    console.warn('[getLegacyUsers] Failed to read from IndexedDB:', error);
    return [];
  }
}

export function saveUser(user: User): Promise<void> {
  return put('users', user);
}

export function deleteUser(id: string): Promise<void> {
  return remove('users', id);
}

/** The stored user with the patch laid over it; identity fields always stay the stored ones. */
function mergeUser(stored: User, patch: Partial<User>, now: number): User {
  const merged: User = {
    ...stored,
    ...patch,
    updatedAt: now,
    id: stored.id,
    role: stored.role,
    isCloudUser: stored.isCloudUser,
    createdAt: stored.createdAt,
    pinHash: 'pinHash' in patch && patch.pinHash !== undefined ? patch.pinHash : stored.pinHash,
  };
  // A plain PIN is never written: a patch cannot bring one in.
  if ('pin' in patch) {
    if ('pin' in stored) merged.pin = stored.pin;
    else delete merged.pin;
  }
  return merged;
}

export async function updateUser(id: string, patch: Partial<User>): Promise<void> {
  if (isSqliteRouted('users')) {
    const stored = await getById<User>('users', id);
    if (!stored) return;
    await put('users', mergeUser(stored, patch, Date.now()));
    return;
  }
  await idbUpdate<User>('users', id, (stored) => mergeUser(stored, patch, Date.now()));
}

/** The user with a new PIN hash; a plain PIN of an older version goes, so the old PIN stops working. */
function withPinHash(stored: User, pinHash: string, now: number): User {
  const next: User = { ...stored, pinHash, updatedAt: now };
  delete next.pin;
  return next;
}

export async function updateUserPinHash(id: string, pin: string): Promise<void> {
  const pinHash = await hashPin(pin);
  if (isSqliteRouted('users')) {
    const stored = await getById<User>('users', id);
    if (!stored) return;
    await put('users', withPinHash(stored, pinHash, Date.now()));
    return;
  }
  await idbUpdate<User>('users', id, (stored) => withPinHash(stored, pinHash, Date.now()));
}

/** Builds (does not store) a new user holding only the hash of its PIN. */
export async function createUserWithPin(
  name: string,
  pin: string,
  role: UserRole,
  isCloudUser = false,
): Promise<User> {
  const pinHash = await hashPin(pin);
  const now = Date.now();
  return {
    id: generateId('U'),
    name,
    pinHash,
    role,
    isCloudUser,
    createdAt: now,
    updatedAt: now,
    permissions: { ...(role === 'admin' ? ADMIN_PERMISSIONS : STAFF_PERMISSIONS) },
  };
}
