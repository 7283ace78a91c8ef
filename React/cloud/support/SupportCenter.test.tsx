import { fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mountCheckout, setUpProviderTests } from '../../test/checkoutHarness';
import { SupportCenter } from './SupportCenter';

vi.mock('../../cloud/backupCheckers', () => ({ runCloudBackupCheck: vi.fn(async () => undefined), runLocalBackupCheck: vi.fn(async () => undefined) }));
vi.mock('../../cloud/pendingSignIn', () => ({ checkPendingSignIn: vi.fn(async () => undefined) }));
vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

setUpProviderTests(new Date(2024, 4, 15, 12, 0).getTime());

type BridgeWindow = Window & { AndroidBridge?: Record<string, unknown> };

afterEach(() => {
  delete (window as BridgeWindow).AndroidBridge;
});

async function mountMailMode() {
  const onUnread = vi.fn();
  const mount = await mountCheckout(<SupportCenter subscriberId="" onUnreadCountChange={onUnread} />, { cartUnits: 0, settings: { name: 'Toko Ani', locale: 'id' } });
  await mount.settle();
  return { mount, onUnread };
}

const field = (label: string) => screen.getByLabelText(label);

describe('SupportCenter without an account', () => {
  it('shows the mail form, reports 0 unread and asks for a name first', async () => {
    const { onUnread } = await mountMailMode();
    expect(onUnread).toHaveBeenLastCalledWith(0);
    fireEvent.change(field('Nama'), { target: { value: ' ' } });
    fireEvent.change(field('Pesan *'), { target: { value: 'Tolong' } });
    fireEvent.click(screen.getByRole('button', { name: 'Kirim Pesan' }));
    expect(screen.getByRole('alert')).toHaveTextContent('Nama wajib diisi');
  });

  it('hands the mail to the bridge and clears the message, or says the mail program did not open', async () => {
    const openExternalUrl = vi.fn((_url: string) => undefined);
    await mountMailMode();
    fireEvent.change(field('Email'), { target: { value: 'ani@toko.id' } });
    fireEvent.change(field('Pesan *'), { target: { value: 'Tolong' } });
    fireEvent.click(screen.getByRole('button', { name: 'Kirim Pesan' }));
    expect(screen.getByRole('alert')).toHaveTextContent('Gagal membuka aplikasi email.');

    (window as BridgeWindow).AndroidBridge = { openExternalUrl };
    fireEvent.click(screen.getByRole('button', { name: 'Kirim Pesan' }));
    expect(openExternalUrl.mock.calls[0][0]).toMatch(/^mailto:.+\?subject=%5BFree%20Support%5D%20Help%20Request&body=Name%3A%20/);
    expect(field('Pesan *')).toHaveValue('');
  });
});
