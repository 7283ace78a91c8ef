import { describe, expect, it } from 'vitest';
import type { OnlineOrder } from '../../storage/types';
import { courierSections } from './CourierChooser';
import type { DispatchSale } from './deliveryPayload';

const onlineOrders: OnlineOrder[] = [{ order_ref: 'WEB-1', items: [], delivery_mode: 'pickup' }];

describe('courierSections', () => {
  it.each<[string, DispatchSale, boolean, { own: boolean; service: boolean }]>([
    ['a mode naming both kurir and morvel', { onlineDeliveryMode: 'kurir toko + morvel' }, false, { own: true, service: true }],
    ['a pickup order (mode from the held online order)', { onlineOrderRef: 'WEB-1' }, true, { own: false, service: false }],
    ['a local delivery sale with mode internal', { onlineDeliveryMode: 'internal' }, true, { own: true, service: false }],
    ['an online order without a mode, service off', { source: 'online', onlineOrderRef: 'WEB-9' }, false, { own: true, service: false }],
    ['an online order without a mode, service on', { source: 'online', onlineOrderRef: 'WEB-9' }, true, { own: true, service: true }],
    ['a local sale without a mode', { source: 'local' }, true, { own: false, service: false }],
  ])('%s', (_case, sale, morvelDeliveryEnabled, expected) => {
    expect(courierSections(sale, onlineOrders, morvelDeliveryEnabled)).toMatchObject(expected);
  });
});
