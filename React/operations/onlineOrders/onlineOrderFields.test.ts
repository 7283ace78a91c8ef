import { describe, expect, it } from 'vitest';
import type { Customer, OnlineOrder } from '../../storage/types';
import { formatOnlineDeliveryMode, matchOnlineOrderCustomer, parseOnlineOrderNote, shownOrderStatus } from './onlineOrderFields';

const customer = (id: string, phone: string, email = ''): Customer => ({ id, name: id, phone, email, isMember: false, points: 0 });
const order = (identifier_type: string, identifier_value: string): OnlineOrder => ({ order_ref: 'R1', items: [], identifier_type, identifier_value });

describe('matchOnlineOrderCustomer', () => {
  const customers = [customer('short', '1234567'), customer('budi', '0812-3456-7890', 'Budi@Shop.ID')];

  it.each([
    ['a national 0 with dashes against the country code with blanks', order('phone', '+62 812 3456 7890'), 'budi'],
    ['an e-mail in another case', order('email', ' budi@shop.id '), 'budi'],
    ['an order phone of fewer than 8 digits', order('phone', '4567890'), null],
    ['an empty value', order('phone', ''), null],
    ['other last 8 digits', order('phone', '0812 0000 0000'), null],
  ])('%s', (_case, online, expected) => {
    expect(matchOnlineOrderCustomer(online, customers)?.id ?? null).toBe(expected);
  });
});

describe('parseOnlineOrderNote', () => {
  it('takes the Lokasi: line as the label, drops address lines and keeps the free request', () => {
    expect(parseOnlineOrderNote('Alamat: Jl. Mawar 3\n  LOKASI: Gedung Biru  \n\nTolong pedas')).toEqual({
      customerNote: 'Tolong pedas',
      locationLabel: 'Gedung Biru',
    });
  });

  it.each([[''], ['   '], [null]])('gives nothing for %j', (note) => {
    expect(parseOnlineOrderNote(note)).toEqual({ customerNote: '', locationLabel: '' });
  });
});

describe('order status and mode labels', () => {
  it('shows the local override over the service status, and processed once a sale holds the order', () => {
    const opened: OnlineOrder = { order_ref: '5', items: [], status: 'pending', localStatusOverride: 'opened' };
    expect(shownOrderStatus(opened, new Set())).toBe('opened');
    expect(shownOrderStatus(opened, new Set(['5']))).toBe('processed');
  });

  it.each([
    ['PICKUP', 'en', 'Pickup'],
    ['both', 'id', 'Kurir Toko / Morvel Delivery'],
    ['drone', 'en', 'drone'],
    ['', 'en', '-'],
  ])('labels %j in %s as %j', (mode, locale, label) => {
    expect(formatOnlineDeliveryMode(mode, locale)).toBe(label);
  });
});
