// The users tab in the provider: only an admin sees it; new staff with a PIN of at least four
// digits and the staff rights (the logs switch locked); edits with or without a new PIN; a PIN
// another user holds refused; removal never of the last admin.
import { fireEvent, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ADMIN_PERMISSIONS, STAFF_PERMISSIONS } from '../../storage/defaults';
import { hashPin } from '../../storage/pinHash';
import type { User } from '../../storage/types';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { mountSettings } from '../../test/settingsHarness';
import { UsersTab } from './UsersTab';

setUpProviderTests(new Date(2026, 11, 15, 10, 0).getTime());
// The page's own SHA-256 (the same digest) settles within the faked timers; the built-in one
// answers from a worker thread the faked clock does not wait for.
const realCrypto = globalThis.crypto;
beforeEach(() => {
  vi.stubGlobal('crypto', { getRandomValues: <T extends ArrayBufferView>(array: T) => realCrypto.getRandomValues(array) });
  return () => vi.unstubAllGlobals();
});

const owner = async (id = 'U-A', name = 'Sari'): Promise<User> => ({ id, name, role: 'admin', pinHash: await hashPin(id === 'U-A' ? '4821' : '4822'), permissions: { ...ADMIN_PERMISSIONS } });
const staff = async (id = 'U-S', name = 'Budi', pin = '1111'): Promise<User> => ({ id, name, role: 'staff', jobTitle: '', pinHash: await hashPin(pin), permissions: { ...STAFF_PERMISSIONS } });

async function asOwner(users?: User[]) {
  const list = users ?? [await owner(), await staff()];
  return mountSettings(<UsersTab />, { users: list, loggedIn: list[0].id });
}

const card = (name: string) => screen.getAllByTestId('user-card').find((entry) => entry.textContent?.includes(name)) as HTMLElement;
const form = () => screen.getByTestId('new-staff-form');
const fillNew = (name: string, pin: string) => {
  fireEvent.click(screen.getByRole('button', { name: '+ New Staff' }));
  fireEvent.change(within(form()).getByPlaceholderText('Staff Name'), { target: { value: name } });
  fireEvent.change(within(form()).getByPlaceholderText('PIN (4-6 digits)'), { target: { value: pin } });
};

describe('the users tab', () => {
  it('shows nothing to a staff user who reached the settings screen', async () => {
    const budi = { ...(await staff()), permissions: { ...STAFF_PERMISSIONS, canAccessSettings: true } };
    await mountSettings(<UsersTab />, { users: [await owner(), budi], loggedIn: budi.id });
    expect(screen.getByTestId('users-tab')).toBeEmptyDOMElement();
  });

  it.each([
    ['a PIN of three digits', 'Dewi', '123', false],
    ['an empty name', '  ', '1234', false],
    ['a PIN with letters, which no keypad can type', 'Dewi', '12ab', false],
    ['a PIN of four digits', 'Dewi', '1234', true],
    ['a PIN of eight digits', 'Dewi', '12345678', true],
  ])('with %s the new staff user is %s', async (_case, name, pin, saved) => {
    const mount = await asOwner();
    fillNew(name, pin);
    fireEvent.click(within(form()).getByRole('switch', { name: 'Reports' }));
    fireEvent.click(within(form()).getByRole('switch', { name: 'Logs' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save PIN' }));
    await mount.settle();
    const added = mount.store.users.find((user) => user.id !== 'U-A' && user.id !== 'U-S');
    if (!saved) {
      expect(added).toBeUndefined();
      expect(screen.getByText('Staff Name & PIN is required')).toBeInTheDocument();
      return;
    }
    expect(added).toMatchObject({ name, role: 'staff', jobTitle: '', isCloudUser: false, pinHash: await hashPin(pin), createdAt: Date.now(), updatedAt: Date.now() });
    expect(added?.id).toMatch(/^U-/);
    expect(added?.permissions).toEqual({ ...STAFF_PERMISSIONS, showInSidebarReports: true });
    expect(JSON.stringify(mount.store.users)).not.toContain(`"${pin}"`);
    expect(screen.getByText('+ New Staff Success')).toBeInTheDocument();
    expect(screen.queryByTestId('new-staff-form')).toBeNull();
  });

  it('refuses a new staff PIN another user holds, and a new PIN of an edit likewise', async () => {
    const mount = await asOwner();
    fillNew('Dewi', '4821');
    fireEvent.click(screen.getByRole('button', { name: 'Save PIN' }));
    await mount.settle();
    expect(mount.store.users.map((user) => user.id)).toEqual(['U-A', 'U-S']);
    expect(screen.getByText('PIN already used by another user')).toBeInTheDocument();
    expect(screen.getByTestId('new-staff-form')).toBeInTheDocument();

    fireEvent.click(within(card('Budi')).getByRole('button', { name: 'Edit User Budi' }));
    fireEvent.change(within(card('Budi')).getByPlaceholderText('New PIN (4–6 digits)'), { target: { value: '4821' } });
    fireEvent.click(within(card('Budi')).getByRole('button', { name: 'Save' }));
    await mount.settle();
    expect(mount.store.users.find((user) => user.id === 'U-S')?.pinHash).toBe(await hashPin('1111'));
  });

  it('edits a staff user: trimmed name, rights, and the old PIN kept while the field is empty', async () => {
    const mount = await asOwner();
    fireEvent.click(within(card('Budi')).getByRole('button', { name: 'Edit User Budi' }));
    const edit = within(card('Budi'));
    fireEvent.change(edit.getByLabelText('Staff Name'), { target: { value: '  Budi S  ' } });
    fireEvent.click(edit.getByRole('switch', { name: 'View Cost Price' }));
    fireEvent.click(edit.getByRole('button', { name: 'Save' }));
    await mount.settle();
    expect(mount.store.users.find((user) => user.id === 'U-S')).toMatchObject({ name: 'Budi S', pinHash: await hashPin('1111'), permissions: { ...STAFF_PERMISSIONS, showCostPrice: true } });

    fireEvent.click(within(card('Budi S')).getByRole('button', { name: 'Edit User Budi S' }));
    fireEvent.change(within(card('Budi S')).getByPlaceholderText('New PIN (4–6 digits)'), { target: { value: '987' } });
    fireEvent.click(within(card('Budi S')).getByRole('button', { name: 'Save' }));
    await mount.settle();
    expect(screen.getByText('PIN Warning')).toBeInTheDocument();
    fireEvent.change(within(card('Budi S')).getByPlaceholderText('New PIN (4–6 digits)'), { target: { value: '9876' } });
    fireEvent.click(within(card('Budi S')).getByRole('button', { name: 'Save' }));
    await mount.settle();
    expect(mount.store.users.find((user) => user.id === 'U-S')?.pinHash).toBe(await hashPin('9876'));
  });

  it('edits an admin without permission switches and stores no permissions', async () => {
    const mount = await asOwner();
    fireEvent.click(within(card('Sari')).getByRole('button', { name: 'Edit User Sari' }));
    expect(within(card('Sari')).queryAllByRole('switch')).toEqual([]);
    fireEvent.change(within(card('Sari')).getByPlaceholderText('Job Title (optional)'), { target: { value: 'Owner & Chef' } });
    fireEvent.click(within(card('Sari')).getByRole('button', { name: 'Save' }));
    await mount.settle();
    expect(mount.store.users[0]).toMatchObject({ jobTitle: 'Owner & Chef', permissions: ADMIN_PERMISSIONS });
  });

  it('removes staff at once and never the last admin', async () => {
    const mount = await asOwner([await owner(), await owner('U-B', 'Rina'), await staff()]);
    expect(within(card('Sari')).getByRole('button', { name: 'Remove Sari' })).toBeInTheDocument();
    fireEvent.click(within(card('Budi')).getByRole('button', { name: 'Remove Budi' }));
    await mount.settle();
    expect(screen.getByText('Staff Name Budi Remove')).toBeInTheDocument();
    fireEvent.click(within(card('Rina')).getByRole('button', { name: 'Remove Rina' }));
    await mount.settle();
    expect(mount.store.users.map((user) => user.id)).toEqual(['U-A']);
    expect(within(card('Sari')).queryByRole('button', { name: 'Remove Sari' })).toBeNull();
  });

  it('takes a right away from a logged-in staff user at once', async () => {
    const budi = { ...(await staff()), permissions: { ...STAFF_PERMISSIONS, showExportButton: true } };
    const mount = await asOwner([await owner(), budi]);
    fireEvent.click(within(card('Budi')).getByRole('button', { name: 'Edit User Budi' }));
    fireEvent.click(within(card('Budi')).getByRole('switch', { name: 'Export Data' }));
    fireEvent.click(within(card('Budi')).getByRole('button', { name: 'Save' }));
    await mount.settle();
    expect(mount.pos().state.users.find((user) => user.id === 'U-S')?.permissions).toMatchObject({ showExportButton: false });
  });
});
