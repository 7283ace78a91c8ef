import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AppShellActions } from '../core/appShell/shellActions';
import { PENDING_EMAIL_KEY, PENDING_VERIFICATION_KEY, VERIFICATION_COMPLETE_EVENT } from '../core/cloud/cloudConfig';
import type { POSContextValue } from '../core/provider/posContextValue';
import { POSContext } from '../core/provider/usePOS';
import { createInitialState } from '../core/state/initialState';
import type { CloudBackupEntry, POSState } from '../core/state/stateTypes';
import { fakeServiceFetch } from '../test/fakeServiceFetch';
import { CloudSignInModal } from './account/CloudSignInModal';
import { BackupRestoreChooser } from './account/BackupRestoreChooser';
import { CloudBackupPanel } from './backup/CloudBackupPanel';

function withPOS(ui: ReactNode, entries: Partial<POSContextValue>, stateFields: Partial<POSState> = {}) {
  const state = { ...createInitialState(), ...stateFields };
  state.shopSettings = { ...state.shopSettings, deviceId: 'WIN-1', name: 'Toko Sari', locale: 'en', ...stateFields.shopSettings };
  const value = { state, locale: 'en', dispatch: () => undefined, ...entries } as unknown as POSContextValue;
  return render(<POSContext.Provider value={value}>{ui}</POSContext.Provider>);
}

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('sign-in dialog', () => {
  const open = (onClose = vi.fn()) => {
    withPOS(<CloudSignInModal isOpen initialEmail="" onClose={onClose} />, {});
    return onClose;
  };
  const typeAndSubmit = (email: string) => {
    fireEvent.change(screen.getByLabelText('Email'), { target: { value: email } });
    fireEvent.click(screen.getByRole('button', { name: 'Continue' }));
  };

  it('asks for the link trimmed and in lower case, then waits with the address named', async () => {
    const fake = fakeServiceFetch();
    fake.answer('POST', '/auth/request-login', { body: { status: 'magic_link_sent' } });
    vi.stubGlobal('fetch', fake.fetch);
    open();
    typeAndSubmit('  Owner@Toko.ID ');
    await screen.findByText(/After opening the link, return to the app/);
    expect(JSON.parse(fake.sent[0].body ?? '{}')).toMatchObject({ email: 'owner@toko.id', device_id: 'WIN-1', locale: 'en' });
    expect(screen.getByTestId('cloud-sign-in-line')).toHaveTextContent('owner@toko.id');
    expect(localStorage.getItem(PENDING_VERIFICATION_KEY)).toBe('true');
    expect(localStorage.getItem(PENDING_EMAIL_KEY)).toBe('owner@toko.id');
  });

  it.each([
    ['an address without @', 'owner', null, 'Invalid email'],
    ['a refusal with its reason', 'a@b.c', { status: 400, body: { error: 'not_registered' } }, 'not_registered'],
    ['a refusal without one', 'a@b.c', { status: 500, body: {} }, 'Failed to send login link'],
    ['another status', 'a@b.c', { body: { status: 'expired' } }, 'Failed to send email'],
    ['an unreachable service', 'a@b.c', 'network-error' as const, 'Failed to contact server. Check your internet connection.'],
  ])('shows %s and stays open', async (_case, email, answer, message) => {
    const fake = fakeServiceFetch();
    if (answer) fake.answer('POST', '/auth/request-login', answer);
    vi.stubGlobal('fetch', fake.fetch);
    const onClose = open();
    typeAndSubmit(email);
    expect(await screen.findByRole('alert')).toHaveTextContent(message);
    expect(onClose).not.toHaveBeenCalled();
    expect(localStorage.getItem(PENDING_VERIFICATION_KEY)).toBeNull();
  });

  it('"Close" keeps the pending sign-in, "Cancel" in the wait abandons it, a completed sign-in closes it', async () => {
    const fake = fakeServiceFetch();
    fake.answer('POST', '/auth/request-login', { body: { status: 'magic_link_sent' } });
    vi.stubGlobal('fetch', fake.fetch);
    const onClose = open();
    typeAndSubmit('a@b.c');
    await screen.findByText(/After opening the link/);
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(localStorage.getItem(PENDING_VERIFICATION_KEY)).toBe('true');
    typeAndSubmit('a@b.c');
    await screen.findByText(/After opening the link/);
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(localStorage.getItem(PENDING_VERIFICATION_KEY)).toBeNull();
    act(() => {
      window.dispatchEvent(new CustomEvent(VERIFICATION_COMPLETE_EVENT, { detail: { success: true } }));
    });
    expect(onClose).toHaveBeenCalledTimes(3);
  });
});

describe('clone chooser', () => {
  const backups = [
    { device_id: 'WIN-1', device_name: 'Kasir 1', is_this_device: true, last_backup_at: '2026-12-01T10:00:00Z' },
    { device_id: 'WIN-2', device_name: 'Kasir 2', is_this_device: false, last_backup_at: '2026-12-02T10:00:00Z' },
  ];
  const mount = (saved: boolean) => {
    const calls: string[] = [];
    const onClose = vi.fn();
    withPOS(<BackupRestoreChooser payload={{ backups }} onClose={onClose} shell={{} as AppShellActions} />, {
      saveLocalBackup: async () => {
        calls.push('saveLocalBackup');
        return saved ? { success: true, timestamp: 1 } : { success: false, timestamp: 0, message: 'disk' };
      },
      restoreBackup: async (id: string) => {
        calls.push(`restore ${id}`);
        return true;
      },
    });
    return { calls, onClose };
  };

  it('lists every device, this one marked, and asks before it clones', async () => {
    const { calls, onClose } = mount(true);
    expect(screen.getByText('This')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: /Kasir 2/ }));
    expect(calls).toEqual([]);
    expect(screen.getByRole('dialog', { name: 'Replace this device’s data?' })).toHaveTextContent('Kasir 2');
    fireEvent.click(screen.getByRole('button', { name: 'Clone' }));
    await waitFor(() => expect(calls).toEqual(['saveLocalBackup', 'restore WIN-2']));
    expect(onClose).toHaveBeenCalled();
  });

  it('replaces nothing when the local backup of this device fails', async () => {
    const { calls } = mount(false);
    fireEvent.click(screen.getByRole('button', { name: /Kasir 2/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Clone' }));
    await waitFor(() => expect(calls).toEqual(['saveLocalBackup']));
  });
});

describe('clone chooser with entries of the wrong shape', () => {
  it.each<[string, unknown[], string[]]>([
    ['a name and a date that are objects', [{ device_id: 'WIN-2', device_name: { first: 'Kasir' }, is_this_device: false, last_backup_at: { date: 1 } }], ['WIN-2']],
    ['null entries and an entry without a device id', [null, { device_name: 'Lost' }, { device_id: 'WIN-3', device_name: 'Kasir 3', last_backup_at: '2026-12-02T10:00:00Z' }], ['Kasir 3']],
    ['a device listed twice', [{ device_id: 'WIN-4', device_name: 'Kasir 4' }, { device_id: 'WIN-4', device_name: 'Kasir 4' }], ['Kasir 4']],
  ])('%s still shows the chooser', (_case, backups, names) => {
    withPOS(<BackupRestoreChooser payload={{ backups } as never} onClose={vi.fn()} shell={{} as AppShellActions} />, {
      saveLocalBackup: async () => ({ success: true, timestamp: 1 }),
      restoreBackup: async () => true,
    });
    const list = screen.getByRole('list');
    expect(Array.from(list.querySelectorAll('li .font-medium')).map((item) => item.textContent)).toEqual(names);
    expect(screen.getByRole('button', { name: /Setup as New Device/ })).toBeInTheDocument();
  });
});

describe("backup tab's cloud part", () => {
  const entry = (id: string, at: number): CloudBackupEntry => ({ id, device_id: id, created_at: at, has_backup: true, name: id });

  it('shows only this device’s backup and restores it only after the owner agrees', async () => {
    const restoreBackup = vi.fn(async () => true);
    withPOS(<CloudBackupPanel />, { restoreBackup, refreshCloudBackups: async () => undefined, createBackup: async () => true, syncCloud: async () => true, updateSettings: async () => undefined }, {
      cloud: { connected: true, email: 'a@b.c', subscriberId: 'S', status: 'connected', lastSyncAt: null },
      cloudBackups: [entry('WIN-9', Date.UTC(2026, 10, 1)), entry('WIN-1', Date.UTC(2026, 11, 1, 9))],
    });
    expect(screen.getAllByTestId('cloud-backup-entry')).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: 'Restore' }));
    expect(restoreBackup).not.toHaveBeenCalled();
    const ask = screen.getByRole('dialog');
    expect(ask).toHaveTextContent('Toko Sari');
    expect(ask).toHaveTextContent('2026');
    fireEvent.click(screen.getAllByRole('button', { name: 'Restore' }).at(-1) as HTMLElement);
    await waitFor(() => expect(restoreBackup).toHaveBeenCalledWith('WIN-1'));
  });

  it('says the list is empty and switches the daily backup off with one click when the setting is absent', async () => {
    const updateSettings = vi.fn(async () => undefined);
    withPOS(<CloudBackupPanel />, { refreshCloudBackups: async () => undefined, updateSettings }, {
      cloud: { connected: true, email: 'a@b.c', subscriberId: 'S', status: 'connected', lastSyncAt: null },
      cloudBackups: [entry('WIN-9', 1)],
    });
    expect(screen.getByText('No data backups yet')).toBeInTheDocument();
    const toggle = screen.getByRole('switch');
    expect(toggle).toBeChecked();
    fireEvent.click(toggle);
    expect(updateSettings).toHaveBeenCalledWith({ autoBackupEnabled: false });
  });
});
