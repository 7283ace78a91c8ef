// Who may reach which view, and which sidebar buttons show. Admins are never limited; with
// nobody logged in (a shop without users) nothing is checked. A staff user's permissions
// record that is missing or unreadable counts as the staff preset: a check never fails open.
import type { ShopSettings, User, UserPermissions } from '../../storage/types';
import { STAFF_PERMISSIONS } from '../../storage/defaults';
import type { ViewName } from '../state/stateTypes';

export const isAdmin = (user: User | null | undefined): boolean => user?.role === 'admin';

/** The flags a logged-in non-admin works under. */
export function effectivePermissions(user: User): Partial<UserPermissions> {
  let record: unknown = user.permissions;
  if (typeof record === 'string') {
    try {
      record = JSON.parse(record);
    } catch {
      record = null;
    }
  }
  if (!record || typeof record !== 'object' || Array.isArray(record)) return STAFF_PERMISSIONS;
  return record as Partial<UserPermissions>;
}

/** Missing flags read as their defaults; only true grants where the default is false. */
const VIEW_CHECKS: Partial<Record<ViewName, (p: Partial<UserPermissions>) => boolean>> = {
  inventory: (p) => p.showInSidebarInventory !== false,
  customers: (p) => p.showInSidebarCustomers !== false,
  suppliers: (p) => p.showInSidebarSuppliers === true,
  reports: (p) => (p.showInSidebarReports ?? p.canAccessReports ?? false) === true,
  history: (p) => (p.showInSidebarHistory ?? p.canAccessHistory ?? false) === true,
  logs: (p) => p.canAccessLogs === true,
  settings: (p) => p.canAccessSettings === true,
};

/** The check of `navigateTo` for the logged-in user (null: nobody logged in). */
export function canOpenView(user: User | null | undefined, view: ViewName): boolean {
  if (!user || isAdmin(user)) return true;
  const check = VIEW_CHECKS[view];
  return check ? check(effectivePermissions(user)) : true;
}

export const SIDEBAR_ORDER = [
  'inventory',
  'customers',
  'suppliers',
  'reports',
  'history',
  'expenses',
  'logs',
  'shift',
  'stockOpname',
  'delivery',
  'attendance',
  'settings',
] as const satisfies readonly ViewName[];

export type SidebarEntry = (typeof SIDEBAR_ORDER)[number];

/** The navigation buttons the sidebar shows, in their order. */
export function sidebarEntries(user: User | null | undefined, settings: ShopSettings): SidebarEntry[] {
  const unlimited = !user || isAdmin(user);
  const p = user && !unlimited ? effectivePermissions(user) : {};
  const shows: Record<SidebarEntry, boolean> = {
    inventory: unlimited || p.showInSidebarInventory !== false,
    customers: unlimited || p.showInSidebarCustomers !== false,
    suppliers: settings.supplierEnabled === true && (unlimited || p.showInSidebarSuppliers === true),
    reports: unlimited || p.showInSidebarReports === true,
    history: unlimited || p.showInSidebarHistory === true,
    expenses: unlimited || p.showInSidebarReports === true,
    logs: unlimited || p.canAccessLogs === true,
    shift: settings.shiftEnabled === true,
    stockOpname: settings.stockOpnameEnabled === true,
    delivery: settings.deliveryEnabled === true,
    attendance: settings.attendanceEnabled === true,
    settings: unlimited || p.canAccessSettings === true,
  };
  return SIDEBAR_ORDER.filter((entry) => shows[entry]);
}
