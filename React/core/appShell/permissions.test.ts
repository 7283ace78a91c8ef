import { describe, expect, it } from 'vitest';
import { ADMIN_PERMISSIONS, STAFF_PERMISSIONS } from '../../storage/defaults';
import type { User } from '../../storage/types';
import type { ViewName } from '../state/stateTypes';
import { canOpenView, effectivePermissions, sidebarEntries } from './permissions';

const staff = (permissions: User['permissions'], extra: Partial<User> = {}): User => ({ id: 'U-1', name: 'Rina', role: 'staff', permissions, ...extra });
const admin: User = { id: 'U-0', name: 'Owner', role: 'admin' };

const USERS: Record<string, User | null> = {
  nobody: null,
  admin,
  'admin without record': { ...admin, permissions: undefined },
  'staff preset': staff({ ...STAFF_PERMISSIONS }),
  'staff, all granted': staff({ ...ADMIN_PERMISSIONS }),
  'staff, record missing': staff(undefined),
  'staff, record null': staff(null),
  'staff, record unreadable text': staff('{not json'),
  'staff, record as JSON text': staff(JSON.stringify({ ...STAFF_PERMISSIONS, canAccessSettings: true })),
  'staff, record an array': staff([] as unknown as User['permissions']),
  'staff, empty record': staff({} as User['permissions']),
  'staff, older record': staff({ canAccessReports: true, canAccessHistory: true } as unknown as User['permissions']),
  'staff, reports off but older flag on': staff({ showInSidebarReports: false, canAccessReports: true } as unknown as User['permissions']),
  'unknown role': { id: 'U-2', name: 'X', role: 'manager' },
};

const VIEWS: ViewName[] = ['sales', 'inventory', 'customers', 'suppliers', 'reports', 'history', 'expenses', 'logs', 'shift', 'stockOpname', 'delivery', 'attendance', 'settings', 'onlineOrders', 'invoice'];
const ALL = new Set(VIEWS);
const ALWAYS = ['sales', 'expenses', 'shift', 'stockOpname', 'delivery', 'attendance', 'onlineOrders', 'invoice'];
const reachable = (...extra: string[]) => new Set([...ALWAYS, ...extra]);

const EXPECTED: Record<keyof typeof USERS, Set<string>> = {
  nobody: ALL,
  admin: ALL,
  'admin without record': ALL,
  'staff preset': reachable('inventory', 'customers'),
  'staff, all granted': ALL,
  // Never every right: a missing or unreadable record is the staff preset.
  'staff, record missing': reachable('inventory', 'customers'),
  'staff, record null': reachable('inventory', 'customers'),
  'staff, record unreadable text': reachable('inventory', 'customers'),
  'staff, record as JSON text': reachable('inventory', 'customers', 'settings'),
  'staff, record an array': reachable('inventory', 'customers'),
  // Missing flags read as their defaults.
  'staff, empty record': reachable('inventory', 'customers'),
  'staff, older record': reachable('inventory', 'customers', 'reports', 'history'),
  'staff, reports off but older flag on': reachable('inventory', 'customers'),
  'unknown role': reachable('inventory', 'customers'),
};

describe('navigation checks', () => {
  const cases = Object.keys(USERS).flatMap((who) => VIEWS.map((view) => [who, view, EXPECTED[who].has(view)] as const));
  it.each(cases)('%s → %s: %s', (who, view, allowed) => {
    expect(canOpenView(USERS[who], view)).toBe(allowed);
  });

  it('reads a missing record as the staff preset', () => {
    expect(effectivePermissions(staff(undefined))).toEqual(STAFF_PERMISSIONS);
    expect(effectivePermissions(staff('garbage'))).toEqual(STAFF_PERMISSIONS);
  });
});

describe('sidebar buttons', () => {
  const on = { supplierEnabled: true, shiftEnabled: true, stockOpnameEnabled: true, deliveryEnabled: true, attendanceEnabled: true };
  it.each([
    ['nobody, no switches', null, {}, ['inventory', 'customers', 'reports', 'history', 'expenses', 'logs', 'settings']],
    ['admin, every switch', admin, on, ['inventory', 'customers', 'suppliers', 'reports', 'history', 'expenses', 'logs', 'shift', 'stockOpname', 'delivery', 'attendance', 'settings']],
    ['staff preset, every switch', staff({ ...STAFF_PERMISSIONS }), on, ['inventory', 'customers', 'shift', 'stockOpname', 'delivery', 'attendance']],
    ['staff without record', staff(undefined), {}, ['inventory', 'customers']],
    // The older flag opens the view by shortcut but shows no button.
    ['staff with only the older reports flag', staff({ canAccessReports: true } as unknown as User['permissions']), {}, ['inventory', 'customers']],
    ['staff with suppliers but the switch off', staff({ ...STAFF_PERMISSIONS, showInSidebarSuppliers: true }), {}, ['inventory', 'customers']],
    ['staff with reports: expenses too', staff({ ...STAFF_PERMISSIONS, showInSidebarReports: true }), {}, ['inventory', 'customers', 'reports', 'expenses']],
  ] as const)('%s', (_name, user, settings, expected) => {
    expect(sidebarEntries(user, settings)).toEqual(expected);
  });
});
