import { afterEach, describe, expect, it, vi } from 'vitest';
import type { CartLine } from '../../storage/types';
import { buildDeliveryPayload, type DispatchSale, normalizeDeliveryMode } from './deliveryPayload';
import { buildDriverWhatsAppMessage } from './driverMessage';
import { queueDelivery } from './queueDelivery';

const line = (name: string, quantity: number, price: number, variantLabel = '') => ({ productName: name, quantity, price, variantLabel }) as unknown as CartLine;

const sale: DispatchSale = {
  id: 'TX-1',
  orderNumber: 'ORD-1',
  onlineOrderRef: 'WEB-7',
  timestamp: Date.UTC(2026, 0, 5, 3, 0),
  total: 60_000,
  deliveryFee: 10_000,
  paymentMethod: 'cash',
  customerName: 'Sari',
  onlineIdentifierType: 'phone',
  onlineIdentifierValue: '0812 1111 2222',
  onlineDeliveryMode: 'internal',
  onlineCustomerAddress: 'Jl. Mawar 3',
  onlineCustomerLat: -6.2,
  onlineCustomerLng: 106.8,
  onlineCustomerNote: 'Tanpa es',
  items: [line('Kopi', 2, 15_000, 'Large'), line('Roti', 1, 20_000)],
};

afterEach(() => {
  vi.restoreAllMocks();
});

describe('normalizeDeliveryMode', () => {
  it.each([
    ['Kurir + Morvel', 'both'],
    ['Ambil di toko', 'pickup'],
    ['internal', 'internal'],
    ['morvel_go', 'morvel_go'],
    ['COMBINED', 'both'],
    ['', 'unknown'],
    ['drone', 'unknown'],
  ])('%j is %s', (text, mode) => {
    expect(normalizeDeliveryMode(text)).toBe(mode);
  });
});

describe('buildDeliveryPayload', () => {
  it('reads the sale fields in order, with coordinates only as a pair and a map link from them', () => {
    const payload = buildDeliveryPayload(sale);
    expect(Object.keys(payload)).toEqual([
      'order_ref', 'customer_name', 'identifier_type', 'identifier_value', 'delivery_mode', 'customer_address', 'customer_lat',
      'customer_lng', 'location_label', 'customer_note', 'maps_link', 'total', 'items', 'delivery_fee',
    ]);
    expect(payload).toMatchObject({ order_ref: 'WEB-7', customer_lat: -6.2, customer_lng: 106.8, delivery_fee: 10_000, total: 60_000 });
    const link = new URL(payload.maps_link ?? '');
    expect(link.searchParams.get('q')).toBe('-6.2,106.8');
    expect(link.searchParams.has('query')).toBe(false);
    expect(payload.items[0]).toEqual({ name: 'Kopi', variant: 'Large', qty: 2, price: 15_000 });
  });

  it('leaves out the fee when none is known and the coordinates when one is missing', () => {
    const payload = buildDeliveryPayload({ ...sale, deliveryFee: undefined, onlineCustomerLng: null, onlineOrderContext: { customerLat: 1 } });
    expect('delivery_fee' in payload).toBe(false);
    expect([payload.customer_lat, payload.customer_lng, payload.maps_link]).toEqual([null, null, null]);
  });
});

describe('buildDriverWhatsAppMessage', () => {
  it('shows the subtotal without the fee, the fee line and the total', () => {
    const message = buildDriverWhatsAppMessage(sale, 'en', 'Joko', {});
    const lines = message.split('\n');
    expect(lines).toContain('Driver: Joko');
    expect(lines.find((l) => l.startsWith('Subtotal: '))).toMatch(/50[.,]000/);
    expect(lines.find((l) => l.startsWith('Delivery Fee: '))).toMatch(/10[.,]000/);
    expect(lines.find((l) => l.startsWith('Total: '))).toMatch(/60[.,]000/);
    expect(lines).toContain('Delivery: Store Courier');
    expect(lines.some((l) => l.startsWith('1. Kopi (Large) x2 - '))).toBe(true);
    expect(lines.slice(-2)).toEqual(['Note', 'Tanpa es']);
  });

  it.each([
    ['the shop name heads the message and its currency prices it', { name: ' Toko Sari ', currency: 'USD', currencySymbol: '$' }, ['Toko Sari', ''], 'Total: $60,000.00'],
    ['an older stored name stands in for a missing one', { storeName: 'Warung Lama' }, ['Warung Lama', ''], 'Total: IDR 60,000'],
    ['without a name the message starts with the courier', { name: '  ' }, ['Driver: Joko', ''], 'Total: IDR 60,000'],
  ])('%s', (_case, shop, head, totalLine) => {
    const lines = buildDriverWhatsAppMessage(sale, 'en', 'Joko', shop).split('\n').map((entry) => entry.replace(/\u00a0/g, ' '));
    expect(lines.slice(0, 2)).toEqual(head);
    expect(lines).toContain(totalLine);
  });

  it('does not read the print layer\'s copy of the settings', () => {
    (window as unknown as { __SHOP_SETTINGS__?: object }).__SHOP_SETTINGS__ = { name: 'Printed Shop', currency: 'EUR', currencySymbol: '€' };
    try {
      const message = buildDriverWhatsAppMessage(sale, 'en', undefined, { name: 'Toko Sari' });
      expect(message.startsWith('Toko Sari\n')).toBe(true);
      expect(message).not.toMatch(/Printed Shop|€/);
    } finally {
      delete (window as unknown as { __SHOP_SETTINGS__?: object }).__SHOP_SETTINGS__;
    }
  });
});

describe('queueDelivery', () => {
  const settings = async () => ({ subscriberId: '42', deviceId: 'DEV-1' }) as never;

  it('sends nothing without a device id', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const fetch = vi.fn();
    expect(await queueDelivery(sale, null, { getSettings: async () => ({ subscriberId: '42' }) as never, fetch })).toEqual({ ok: false });
    expect(fetch).not.toHaveBeenCalled();
  });

  it('posts the payload with the courier digits and reads the fee back', async () => {
    const fetch = vi.fn(async (_url: string, _init: RequestInit) => new Response('{"delivery_fee":"12000","delivery_id":77}'));
    const result = await queueDelivery(sale, { whatsapp: '+62 812-9' }, { getSettings: settings, fetch });
    expect(result).toEqual({ ok: true, deliveryFee: 12_000, total: undefined, deliveryId: '77' });
    const form = new URLSearchParams(String(fetch.mock.calls[0][1].body));
    expect(form.get('action')).toBe('queue_delivery');
    expect(form.get('driver_phone')).toBe('628129');
    expect(JSON.parse(form.get('payload') ?? '{}')).toMatchObject({ order_ref: 'WEB-7', assigned_driver_phone: '628129' });
  });

  it.each([
    ['a fee, total and id of the wrong types', { delivery_fee: [5000], total: true, delivery_id: { id: 1 } }, { ok: true, deliveryFee: undefined, total: undefined, deliveryId: undefined }],
    ['a fee and total as texts of numbers', { delivery_fee: ' 9000 ', total: '59000', delivery_id: 'D-1' }, { ok: true, deliveryFee: 9000, total: 59_000, deliveryId: 'D-1' }],
  ])('reads an accepted answer with %s', async (_case, body, expected) => {
    const fetch = vi.fn(async () => new Response(JSON.stringify(body)));
    expect(await queueDelivery(sale, null, { getSettings: settings, fetch })).toEqual(expected);
  });

  it.each([
    ['an error in the answer', () => new Response('{"error":"no courier in area"}')],
    ['a refused status', () => new Response('oops', { status: 502 })],
    ['no answer at all', () => Promise.reject(new TypeError('Failed to fetch'))],
  ])('is not ok and logs it for %s', async (_case, answer) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const result = await queueDelivery(sale, null, { getSettings: settings, fetch: vi.fn(async () => answer()) });
    expect(result.ok).toBe(false);
    expect(warn).toHaveBeenCalled();
    expect(JSON.stringify(warn.mock.calls)).not.toContain('DEV-1');
  });
});
