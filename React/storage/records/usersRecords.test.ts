import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ADMIN_PERMISSIONS, PERMISSION_KEYS, STAFF_PERMISSIONS } from '../defaults';
import { BACKENDS, freshRecords, quietStorageLogs, sqliteRows, type RecordModules } from '../../test/recordModules';
import { hashPin } from '../pinHash';
import type { User } from '../types';
import { readUser } from './usersRecords';

const NOW = 1_734_000_000_000;

const stored = (fields: Partial<User>): User => ({ id: 'U-1', name: 'Ani', role: 'staff', ...fields }) as User;

describe('readUser', () => {
  it.each<[string, unknown, boolean]>([
    ['1 from SQLite', 1, true],
    ['0 from SQLite', 0, false],
    ['NULL from SQLite', null, false],
    ['missing', undefined, false],
    ['true', true, true],
    ['false', false, false],
    ['text "1"', '1', false],
  ])('isCloudUser %s reads %s', (_label, value, expected) => {
    expect(readUser(stored({ isCloudUser: value as boolean })).isCloudUser).toBe(expected);
  });

  it.each<[string, unknown, unknown]>([
    ['JSON text', JSON.stringify(STAFF_PERMISSIONS), { ...STAFF_PERMISSIONS }],
    ['an object', { ...ADMIN_PERMISSIONS }, { ...ADMIN_PERMISSIONS }],
    ['unreadable text', '{oops', '{oops'],
    ['empty text', '', ''],
  ])('permissions as %s', (_label, value, expected) => {
    expect(readUser(stored({ permissions: value as User['permissions'] })).permissions).toEqual(expected);
  });

  it('drops the columns SQLite gives back as NULL', () => {
    const user = readUser({ ...stored({}), pin: null, jobTitle: null, permissions: null } as unknown as User);
    expect(user).toEqual({ id: 'U-1', name: 'Ani', role: 'staff', isCloudUser: false });
  });
});

describe('createUserWithPin', () => {
  beforeEach(() => vi.spyOn(Date, 'now').mockReturnValue(NOW));

  it.each([
    ['staff', ['showInSidebarInventory', 'showInSidebarCustomers']],
    ['admin', [...PERMISSION_KEYS]],
  ] as const)('a %s user gets its preset and only the hash of the PIN', async (role, granted) => {
    const { createUserWithPin } = await import('./usersRecords');
    const user = await createUserWithPin('Ani', '4321', role);
    expect(user).toMatchObject({ name: 'Ani', role, isCloudUser: false, createdAt: NOW, updatedAt: NOW });
    expect(user.id).toMatch(new RegExp(`^U-${NOW}-[0-9a-z]{1,9}$`));
    expect(user.pinHash).toBe(await hashPin('4321'));
    expect(JSON.stringify(user)).not.toContain('4321');
    expect(PERMISSION_KEYS.filter((key) => (user.permissions as unknown as Record<string, boolean>)[key])).toEqual(granted);
  });

  it('gives each user its own permissions object', async () => {
    const { createUserWithPin } = await import('./usersRecords');
    const user = await createUserWithPin('Cloud', '1', 'staff', true);
    expect(user.isCloudUser).toBe(true);
    (user.permissions as unknown as Record<string, boolean>).canAccessLogs = true;
    expect(STAFF_PERMISSIONS.canAccessLogs).toBe(false);
  });
});

describe.each(BACKENDS)('user operations on %s', (backend) => {
  let r: RecordModules;
  const base: User = {
    id: 'U-1', name: 'Ani', pinHash: 'h'.repeat(64), role: 'staff', isCloudUser: false,
    permissions: { ...STAFF_PERMISSIONS }, createdAt: NOW - 100, updatedAt: NOW - 100,
  };

  beforeEach(async () => {
    quietStorageLogs();
    r = await freshRecords(backend);
    await r.users.saveUser(base);
  });
  afterEach(() => r.fake?.uninstall());

  const only = async () => {
    const users = await r.users.getUsers();
    expect(users).toHaveLength(1);
    return users[0];
  };

  it('updateUser lays the patch over the stored user but keeps its identity', async () => {
    vi.spyOn(Date, 'now').mockReturnValue(NOW);
    await r.users.updateUser('U-1', {
      id: 'U-other', role: 'admin', isCloudUser: true, createdAt: 1, name: 'Ani S.', jobTitle: 'Kasir',
      permissions: { ...STAFF_PERMISSIONS, canAccessLogs: true },
    });
    expect(await only()).toEqual({
      ...base, name: 'Ani S.', jobTitle: 'Kasir', updatedAt: NOW, permissions: { ...STAFF_PERMISSIONS, canAccessLogs: true },
    });
  });

  it.each<[string, Partial<User>, string]>([
    ['a new hash replaces the stored one', { pinHash: 'n'.repeat(64) }, 'n'.repeat(64)],
    ['an undefined hash keeps the stored one', { pinHash: undefined }, 'h'.repeat(64)],
    ['no hash keeps the stored one', { name: 'X' }, 'h'.repeat(64)],
  ])('updateUser: %s', async (_label, patch, expected) => {
    await r.users.updateUser('U-1', patch);
    expect((await only()).pinHash).toBe(expected);
  });

  it('updateUser never writes a plain PIN', async () => {
    await r.users.updateUser('U-1', { pin: '1234', name: 'B' });
    const user = await only();
    expect(user.name).toBe('B');
    expect(user).not.toHaveProperty('pin');
  });

  it('updateUser and updateUserPinHash of an unknown id change nothing and do not fail', async () => {
    await expect(r.users.updateUser('U-missing', { name: 'Z' })).resolves.toBeUndefined();
    await expect(r.users.updateUserPinHash('U-missing', '9999')).resolves.toBeUndefined();
    expect(await r.users.getUsers()).toEqual([base]);
  });

  it('updateUserPinHash stores the hash of the new PIN and the time', async () => {
    vi.spyOn(Date, 'now').mockReturnValue(NOW);
    await r.users.updateUserPinHash('U-1', '2468');
    expect(await only()).toEqual({ ...base, pinHash: await hashPin('2468'), updatedAt: NOW });
  });

  it('updateUserPinHash drops the plain PIN of an older record, so the old PIN stops working', async () => {
    await r.users.saveUser({ ...base, id: 'U-old', pinHash: undefined, pin: '1111' } as User);
    await r.users.updateUserPinHash('U-old', '2222');
    const old = (await r.users.getUsers()).find((user) => user.id === 'U-old');
    expect(old?.pinHash).toBe(await hashPin('2222'));
    expect(old).not.toHaveProperty('pin');
    if (backend === 'sqlite') {
      expect(sqliteRows(r, 'users').find((row) => row.id === 'U-old')?.pin).toBeNull();
    }
  });

  it('deleteUser removes the user', async () => {
    await r.users.deleteUser('U-1');
    expect(await r.users.getUsers()).toEqual([]);
  });

  it('a second user with the same PIN hash: refused by IndexedDB, kept by SQLite', async () => {
    const twin = { ...base, id: 'U-2', name: 'Budi' };
    if (backend === 'indexeddb') {
      await expect(r.users.saveUser(twin)).rejects.toBeTruthy();
      expect(await r.users.getUsers()).toHaveLength(1);
    } else {
      await r.users.saveUser(twin);
      expect(await r.users.getUsers()).toHaveLength(2);
    }
  });
});

describe('reading users on the SQLite backend', () => {
  let r: RecordModules;
  beforeEach(async () => {
    r = await freshRecords('sqlite');
  });
  afterEach(() => r.fake?.uninstall());

  it('converts the stored 0/1 and JSON text back', async () => {
    quietStorageLogs();
    r.fake?.db.run(
      "INSERT INTO users (id, name, pinHash, role, isCloudUser, permissions) VALUES ('a', 'A', 'x', 'admin', 1, ?), ('b', 'B', 'y', 'staff', 0, NULL)",
      [JSON.stringify(ADMIN_PERMISSIONS)],
    );
    const users = await r.users.getUsers();
    expect(users.map((u) => [u.id, u.isCloudUser, u.permissions])).toEqual([
      ['a', true, { ...ADMIN_PERMISSIONS }],
      ['b', false, undefined],
    ]);
  });

  it('getLegacyUsers reads IndexedDB only and answers an empty list when it fails', async () => {
    const logs = quietStorageLogs();
    r.fake?.db.run("INSERT INTO users (id, name) VALUES ('sql', 'S')");
    const { idbPut } = r.idb;
    await idbPut('users', { id: 'legacy', name: 'L', isCloudUser: 1 });
    expect(await r.users.getLegacyUsers()).toEqual([{ id: 'legacy', name: 'L', isCloudUser: true }]);

    // A closed connection makes every IndexedDB read fail.
    (await r.idb.initDB()).close();
    expect(await r.users.getLegacyUsers()).toEqual([]);
    expect(logs.warn).toHaveBeenCalledWith('[getLegacyUsers] Failed to read from IndexedDB:', expect.anything());
  });
});
