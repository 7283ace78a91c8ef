// A courier sent from an invoice is stored on the sale before the state shows it.
import { describe, expect, it } from 'vitest';
import { transaction } from '../../test/stateFixtures';
import type { CourierDispatch } from '../../core/couriers/CourierChooser';
import { recordDispatch } from './courierDispatch';

describe('recordDispatch', () => {
  it.each<[string, CourierDispatch, string | null, string]>([
    ['a shop courier by WhatsApp', { method: 'whatsapp', driverId: 'D1', driverName: 'Budi', driverPhone: '0812', dispatchedAt: 5 }, 'Ani', 'Ani'],
    ['the courier service, nobody logged in', { method: 'app', dispatchedAt: 7 }, null, 'Admin'],
  ])('%s', async (_case, sent, user, by) => {
    const steps: string[] = [];
    const sale = transaction('T-1', { orderType: 'delivery' });
    let stored: unknown = null;
    await recordDispatch(sale, sent, user, (action) => steps.push(`state:${action.type}`), async (t) => {
      stored = t;
      steps.push('store');
    });
    const patch = { deliveryDispatchMethod: sent.method, deliveryDriverName: sent.driverName, deliveryDriverPhone: sent.driverPhone, deliveryDispatchedAt: sent.dispatchedAt, deliveryDispatchBy: by };
    expect(steps).toEqual(['store', 'state:PATCH_TRANSACTION']);
    expect(stored).toEqual({ ...sale, ...patch });
  });

  it('leaves the state alone when the store refuses', async () => {
    const steps: string[] = [];
    await expect(
      recordDispatch(transaction('T-2'), { method: 'app', dispatchedAt: 1 }, 'Ani', () => steps.push('state'), async () => {
        throw new Error('disk full');
      }),
    ).rejects.toThrow('disk full');
    expect(steps).toEqual([]);
  });
});
