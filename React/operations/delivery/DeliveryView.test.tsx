import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { CourierStore } from '../../core/records/courierActions';
import type { DeliveryDriver } from '../../storage/types';
import { mountCheckout, setUpProviderTests } from '../../test/checkoutHarness';
import { DeliveryPanel } from './DeliveryView';

vi.mock('../../cloud/backupCheckers', () => ({ runCloudBackupCheck: vi.fn(async () => undefined), runLocalBackupCheck: vi.fn(async () => undefined) }));
vi.mock('../../cloud/pendingSignIn', () => ({ checkPendingSignIn: vi.fn(async () => undefined) }));
vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

setUpProviderTests(new Date(2024, 4, 15, 12, 0).getTime());

function memoryCouriers() {
  const saved: DeliveryDriver[] = [];
  const store: CourierStore = {
    saveDeliveryDriver: vi.fn(async (driver: DeliveryDriver) => void saved.push(driver)),
    deleteDeliveryDriver: vi.fn(async () => undefined),
  };
  return { store, saved };
}

async function mountView() {
  const couriers = memoryCouriers();
  const mount = await mountCheckout(<DeliveryPanel store={couriers.store} />, { cartUnits: 0, settings: { locale: 'en' } });
  await mount.settle();
  return { ...mount, couriers };
}

const form = () => screen.getByRole('dialog', { name: 'Add Courier' });

describe('DeliveryView', () => {
  it('stores a courier typed with blanks and a plus as digits only, and lists it', async () => {
    const { couriers, settle } = await mountView();
    fireEvent.click(screen.getByRole('button', { name: 'Register First Courier' }));
    fireEvent.change(within(form()).getByLabelText(/Courier Name/), { target: { value: '  Joko  ' } });
    fireEvent.change(within(form()).getByLabelText(/WhatsApp/), { target: { value: '+62 812 3456 789' } });
    fireEvent.click(within(form()).getByRole('button', { name: 'Save Courier' }));
    await settle();
    expect(couriers.saved).toEqual([expect.objectContaining({ name: 'Joko', whatsapp: '628123456789', isActive: true })]);
    expect(couriers.saved[0].id).toMatch(/^DRV/);
    expect(screen.getByText('Courier data has been saved successfully.')).toBeInTheDocument();
    expect(screen.getAllByTestId('courier-card')).toHaveLength(1);
  });

  it.each([
    ['a blank name', '   ', '628123456789'],
    ['fewer than 8 digits', 'Joko', '+62 812'],
  ])('saves nothing for %s', async (_case, name, whatsapp) => {
    const { couriers, settle } = await mountView();
    fireEvent.click(screen.getByRole('button', { name: 'Add Courier' }));
    fireEvent.change(within(form()).getByLabelText(/Courier Name/), { target: { value: name } });
    fireEvent.change(within(form()).getByLabelText(/WhatsApp/), { target: { value: whatsapp } });
    fireEvent.submit(form());
    await settle();
    expect(couriers.store.saveDeliveryDriver).not.toHaveBeenCalled();
    expect(form()).toBeInTheDocument();
  });
});
