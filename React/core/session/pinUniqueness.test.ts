// A PIN identifies one person: the user actions refuse a PIN another stored user holds, in
// any form a login accepts, so a login or a clock-in can never pick the wrong person; and a
// change to the logged-in user's record reaches the session at once.
import { beforeEach, describe, expect, it } from 'vitest';
import { hashPin } from '../../storage/pinHash';
import type { User } from '../../storage/types';
import { firstPage, stateHarness } from '../../test/coreHarness';
import { quietStorageLogs } from '../../test/recordModules';
import { STAFF_PERMISSIONS } from '../../storage/defaults';
import { createInitialState } from '../state/initialState';
import { createActivityLogger } from './activityLog';
import { createLogin } from './login';
import { legacyPinForm } from './pinMatch';
import { createUserActions, PinTakenError } from './recordActions';

beforeEach(() => void quietStorageLogs());

async function shop(users: User[]) {
  const page = await firstPage();
  await page.store.initializeDefaultData();
  for (const user of users) await page.users.saveUser(user);
  const harness = stateHarness(page.store, { ...createInitialState(), users: await page.store.getUsers() });
  const logActivity = createActivityLogger(harness.context);
  return { page, harness, actions: createUserActions(harness.context, logActivity), login: createLogin(harness.context, logActivity) };
}

const pinRows = (page: Awaited<ReturnType<typeof shop>>['page']) => page.fake.rows('SELECT id, pinHash FROM users ORDER BY id');

describe('one PIN, one person', () => {
  it('refuses a new user whose PIN another user holds, and stores nothing', async () => {
    const owner: User = { id: 'U-1', name: 'Sari', role: 'admin', pinHash: await hashPin('4821') };
    const s = await shop([owner]);
    const copy: User = { id: 'U-2', name: 'Budi', role: 'staff', pinHash: await hashPin('4821') };
    await expect(s.actions.addUser(copy)).rejects.toBeInstanceOf(PinTakenError);
    expect(pinRows(s.page)).toEqual([{ id: 'U-1', pinHash: owner.pinHash }]);
    expect(s.harness.state.users.map((user) => user.id)).toEqual(['U-1']);
    expect(await s.login('4821')).toBe(true);
    expect(s.harness.state.currentUser?.id).toBe('U-1');
  });

  it.each([
    ['the current hash', async (pin: string) => ({ pinHash: await hashPin(pin) })],
    ['an older base64 form', async (pin: string) => ({ pinHash: legacyPinForm(pin) })],
    ['an older plain PIN', async (pin: string) => ({ pin })],
  ])('refuses a new PIN that another user holds as %s', async (_form, stored) => {
    const other: User = { id: 'U-1', name: 'Sari', role: 'admin', ...(await stored('2468')) };
    const staff: User = { id: 'U-2', name: 'Budi', role: 'staff', pinHash: await hashPin('1111') };
    const s = await shop([other, staff]);
    await expect(s.actions.updateUserPin('U-2', '2468')).rejects.toBeInstanceOf(PinTakenError);
    expect(pinRows(s.page).find((row) => row.id === 'U-2')?.pinHash).toBe(staff.pinHash);
  });

  const storedForms = [
    ['the current hash', async (pin: string) => ({ pinHash: await hashPin(pin) })],
    ['an older base64 form', async (pin: string) => ({ pinHash: legacyPinForm(pin) })],
    ['an older plain PIN', async (pin: string) => ({ pin })],
  ] as const;
  const writes = [
    ['a new user', (s: Awaited<ReturnType<typeof shop>>, hash: string) => s.actions.addUser({ id: 'U-3', name: 'Citra', role: 'staff', pinHash: hash })],
    ['an edited user', (s: Awaited<ReturnType<typeof shop>>, hash: string) => s.actions.updateUser('U-2', { name: 'Budi', pinHash: hash })],
  ] as const;
  it.each(writes.flatMap(([write, run]) => storedForms.map(([form, stored]) => [write, form, run, stored] as const)))(
    'refuses %s whose PIN another user holds as %s, and the login still finds the holder',
    async (_write, _form, run, stored) => {
      const other: User = { id: 'U-1', name: 'Sari', role: 'admin', ...(await stored('2468')) };
      const staff: User = { id: 'U-2', name: 'Budi', role: 'staff', pinHash: await hashPin('1111') };
      const s = await shop([other, staff]);
      await expect(run(s, await hashPin('2468'))).rejects.toBeInstanceOf(PinTakenError);
      expect(pinRows(s.page)).toEqual([
        { id: 'U-1', pinHash: other.pinHash ?? null },
        { id: 'U-2', pinHash: staff.pinHash },
      ]);
      expect(await s.login('2468')).toBe(true);
      expect(s.harness.state.currentUser?.id).toBe('U-1');
    },
  );

  it.each([
    ['a base64 form of another salt', () => btoa('other-salt-000002468')],
    ['a base64 text that is no PIN form', () => btoa('\u00ff\u00fe2468')],
    ['an empty plain PIN', () => ''],
  ])('does not read %s as a PIN held', async (_case, storedText) => {
    const other: User = { id: 'U-1', name: 'Sari', role: 'admin', pinHash: storedText(), pin: '' };
    const s = await shop([other]);
    await s.actions.addUser({ id: 'U-3', name: 'Citra', role: 'staff', pinHash: await hashPin('2468') });
    expect(pinRows(s.page).map((row) => row.id)).toEqual(['U-1', 'U-3']);
  });

  it('refuses a patch carrying a taken hash, but lets a user keep or re-enter their own PIN', async () => {
    const owner: User = { id: 'U-1', name: 'Sari', role: 'admin', pinHash: await hashPin('4821') };
    const staff: User = { id: 'U-2', name: 'Budi', role: 'staff', pinHash: await hashPin('1111') };
    const s = await shop([owner, staff]);
    await expect(s.actions.updateUser('U-2', { pinHash: owner.pinHash })).rejects.toBeInstanceOf(PinTakenError);
    await s.actions.updateUser('U-2', { name: 'Budi S', pinHash: staff.pinHash });
    await s.actions.updateUserPin('U-2', '1111');
    await s.actions.updateUser('U-2', { pinHash: await hashPin('9999') });
    expect(pinRows(s.page)).toEqual([
      { id: 'U-1', pinHash: owner.pinHash },
      { id: 'U-2', pinHash: await hashPin('9999') },
    ]);
  });

  it('takes a right away from the logged-in user at once', async () => {
    const staff: User = { id: 'U-2', name: 'Budi', role: 'staff', pinHash: await hashPin('1111'), permissions: { ...STAFF_PERMISSIONS, canAccessSettings: true } };
    const s = await shop([staff]);
    expect(await s.login('1111')).toBe(true);
    await s.actions.updateUser('U-2', { permissions: { ...STAFF_PERMISSIONS, canAccessSettings: false } });
    expect(s.harness.state.currentUser?.permissions).toMatchObject({ canAccessSettings: false });
    expect(s.harness.state.currentUser?.name).toBe('Budi');
  });
});
