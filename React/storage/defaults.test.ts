import { describe, expect, it } from 'vitest';
import {
  ADMIN_PERMISSIONS,
  DEFAULT_PAYMENT_METHODS,
  PERMISSION_KEYS,
  STAFF_PERMISSIONS,
  getDefaultOrderSources,
} from './defaults';

describe('DEFAULT_PAYMENT_METHODS', () => {
  it('holds cash, card and QR pay in that order', () => {
    expect(DEFAULT_PAYMENT_METHODS.map((m) => [m.id, m.name, m.type, m.icon, m.showQrCode, m.allowChange, m.requiresReference, m.sortOrder])).toEqual([
      ['cash', 'Cash', 'cash', 'cash', false, true, false, 0],
      ['card', 'Card', 'non_cash', 'card', false, false, true, 1],
      ['digital', 'QR PAY', 'non_cash', 'qr', true, false, false, 2],
    ]);
    expect(DEFAULT_PAYMENT_METHODS.every((m) => m.isActive && m.isDefault)).toBe(true);
  });

  it('cannot be changed by a caller that forgets to copy', () => {
    expect(() => {
      (DEFAULT_PAYMENT_METHODS[0] as { isActive: boolean }).isActive = false;
    }).toThrow(TypeError);
  });
});

describe('getDefaultOrderSources', () => {
  it.each([
    ['id', ['walk_in', 'whatsapp', 'instagram', 'gofood', 'grabfood', 'shopeefood', 'marketplace']],
    ['en', ['walk_in', 'website', 'whatsapp', 'instagram', 'ubereats', 'doordash', 'marketplace']],
    ['fr', ['walk_in', 'website', 'whatsapp', 'instagram', 'ubereats', 'doordash', 'marketplace']],
    [undefined, ['walk_in', 'website', 'whatsapp', 'instagram', 'ubereats', 'doordash', 'marketplace']],
  ])('locale %s lists %j', (locale, ids) => {
    const sources = getDefaultOrderSources(locale);
    expect(sources.map((s) => s.id)).toEqual(ids);
    expect(sources.map((s) => s.sortOrder)).toEqual(ids.map((_id, i) => i));
    expect(sources.every((s) => s.isActive && s.isDefault)).toBe(true);
  });

  it.each([
    ['id', 'gofood', { name: 'GoFood', icon: 'utensils-crossed', color: '#10b981' }],
    ['id', 'shopeefood', { name: 'ShopeeFood', icon: 'shopping-basket', color: '#f97316' }],
    ['en', 'ubereats', { name: 'Uber Eats', icon: 'bike', color: '#111827' }],
    ['en', 'doordash', { name: 'DoorDash', icon: 'truck', color: '#ef4444' }],
    ['en', 'website', { name: 'Website', icon: 'globe', color: '#3b82f6' }],
  ])('%s source %s', (locale, id, fields) => {
    expect(getDefaultOrderSources(locale).find((s) => s.id === id)).toMatchObject(fields);
  });

  it('gives fresh copies on every call', () => {
    const first = getDefaultOrderSources('id');
    first[0].name = 'Changed';
    expect(getDefaultOrderSources('id')[0].name).toBe('Walk-in');
  });
});

describe('permission presets', () => {
  it('the admin preset grants all sixteen flags', () => {
    expect(Object.keys(ADMIN_PERMISSIONS)).toEqual([...PERMISSION_KEYS]);
    expect(PERMISSION_KEYS).toHaveLength(16);
    expect(Object.values(ADMIN_PERMISSIONS).every((v) => v === true)).toBe(true);
  });

  it('the staff preset grants only inventory and customers', () => {
    expect(Object.keys(STAFF_PERMISSIONS)).toEqual([...PERMISSION_KEYS]);
    const granted = PERMISSION_KEYS.filter((key) => STAFF_PERMISSIONS[key]);
    expect(granted).toEqual(['showInSidebarInventory', 'showInSidebarCustomers']);
  });
});
