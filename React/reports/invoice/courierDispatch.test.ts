// The dispatch fields an invoice writes onto a sale when a courier is sent.
import { describe, expect, it } from 'vitest';
import type { CourierDispatch } from '../../core/couriers/CourierChooser';
import { dispatchPatch } from './courierDispatch';

describe('dispatchPatch', () => {
  it.each<[string, CourierDispatch, string | null, Record<string, unknown>]>([
    [
      'a shop courier by WhatsApp',
      { method: 'whatsapp', driverId: 'D1', driverName: 'Budi', driverPhone: '0812', dispatchedAt: 5 },
      'Ani',
      { deliveryDispatchMethod: 'whatsapp', deliveryDriverName: 'Budi', deliveryDriverPhone: '0812', deliveryDispatchedAt: 5, deliveryDispatchBy: 'Ani' },
    ],
    [
      'the courier service, nobody logged in',
      { method: 'app', dispatchedAt: 7 },
      null,
      { deliveryDispatchMethod: 'app', deliveryDriverName: undefined, deliveryDriverPhone: undefined, deliveryDispatchedAt: 7, deliveryDispatchBy: 'Admin' },
    ],
  ])('%s', (_case, sent, user, patch) => {
    expect(dispatchPatch(sent, user)).toEqual(patch);
  });
});
