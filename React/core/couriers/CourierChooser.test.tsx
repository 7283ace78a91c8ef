import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { mountCheckout, setUpProviderTests } from '../../test/checkoutHarness';
import { transaction } from '../../test/stateFixtures';
import { TOAST_EVENT } from '../toast/toastEvent';
import { CourierChooser } from './CourierChooser';
import { queueDelivery } from './queueDelivery';

vi.mock('../../cloud/backupCheckers', () => ({ runCloudBackupCheck: vi.fn(async () => undefined), runLocalBackupCheck: vi.fn(async () => undefined) }));
vi.mock('../../cloud/pendingSignIn', () => ({ checkPendingSignIn: vi.fn(async () => undefined) }));
vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));
vi.mock('./queueDelivery', () => ({ queueDelivery: vi.fn() }));

setUpProviderTests(new Date(2024, 4, 15, 12, 0).getTime());

const sale = transaction('TX-9', { source: 'online', onlineOrderRef: 'WEB-9', onlineDeliveryMode: 'morvel_go', deliveryFee: 0 });

async function mountChooser() {
  const onDispatch = vi.fn();
  const patchTransaction = vi.fn(async () => undefined);
  const mount = await mountCheckout(<CourierChooser tx={sale} locale="en" onDispatch={onDispatch} patchTransaction={patchTransaction} />, {
    cartUnits: 0,
  });
  act(() => {
    mount.pos().dispatch({ type: 'ADD_DELIVERY_DRIVER', payload: { id: 'DRV-1', name: 'Joko', whatsapp: '62812', isActive: true, createdAt: 0, updatedAt: 0 } });
  });
  fireEvent.click(screen.getByRole('button', { name: 'Send Courier' }));
  return { mount, onDispatch, patchTransaction, dialog: () => screen.queryByRole('dialog', { name: 'Select Courier' }) };
}

describe('CourierChooser', () => {
  it('writes a returned fee onto the sale and reports the broadcast', async () => {
    vi.mocked(queueDelivery).mockResolvedValue({ ok: true, deliveryFee: 12_000 });
    const { mount, onDispatch, patchTransaction, dialog } = await mountChooser();
    fireEvent.click(within(dialog()!).getByRole('button', { name: 'Broadcast to Morvel Delivery' }));
    await mount.settle();
    expect(patchTransaction).toHaveBeenCalledWith(sale, { deliveryFee: 12_000 });
    expect(onDispatch).toHaveBeenCalledWith(expect.objectContaining({ method: 'app' }));
    expect(dialog()).toBeNull();
  });

  it.each([
    ['refused', async () => ({ ok: false })],
    ['failed', async () => Promise.reject(new Error('offline'))],
  ])('records nothing and shows nothing when the broadcast is %s', async (_case, answer) => {
    vi.mocked(queueDelivery).mockImplementation(answer);
    const toasts: string[] = [];
    const onToast = (event: Event) => toasts.push((event as CustomEvent<{ message: string }>).detail.message);
    window.addEventListener(TOAST_EVENT, onToast);
    const { mount, onDispatch, patchTransaction, dialog } = await mountChooser();
    fireEvent.click(within(dialog()!).getByRole('button', { name: 'Broadcast to Morvel Delivery' }));
    await mount.settle();
    window.removeEventListener(TOAST_EVENT, onToast);
    expect(patchTransaction).not.toHaveBeenCalled();
    expect(onDispatch).not.toHaveBeenCalled();
    expect(toasts).toEqual([]);
    expect(dialog()).toBeNull();
  });

  it("writes the courier's message with the shop's own name and currency", async () => {
    const opened = vi.spyOn(window, 'open').mockImplementation(() => null);
    const { mount, onDispatch, dialog } = await mountChooser();
    act(() => {
      mount.pos().dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: { name: 'Toko Sari', currency: 'USD', currencySymbol: '$' } });
    });
    fireEvent.click(within(dialog()!).getByRole('button', { name: 'WhatsApp Joko' }));
    const text = decodeURIComponent(new URL(String(opened.mock.calls[0][0])).searchParams.get('text') ?? '');
    opened.mockRestore();
    expect(text.split('\n').slice(0, 3)).toEqual(['Toko Sari', '', 'Driver: Joko']);
    expect(text).toMatch(/Total: \$/);
    expect(onDispatch).toHaveBeenCalledWith(expect.objectContaining({ method: 'whatsapp', driverName: 'Joko' }));
  });
});
