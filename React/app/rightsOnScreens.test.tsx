// The cost, profit and export rights on every screen that shows a cost or profit figure or
// offers an export, for an admin and for staff users with each right given or not: what shows
// is exactly what the user's rights allow, in the running provider.
import { screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { AppShellActions } from '../core/appShell/shellActions';
import { ProductsView } from '../catalogue/products/ProductsView';
import { CustomersView } from '../catalogue/customers/CustomersView';
import { SuppliersView } from '../catalogue/suppliers/SuppliersView';
import { ExpensesPanel } from '../operations/expenses/ExpensesView';
import { ActivityLogView } from '../reports/logs/ActivityLogView';
import { AttendanceReport } from '../reports/attendance/AttendanceReport';
import { ReportsView } from '../reports/ReportsView';
import { ADMIN_PERMISSIONS, STAFF_PERMISSIONS } from '../storage/defaults';
import type { User, UserPermissions } from '../storage/types';
import { setUpProviderTests } from '../test/checkoutHarness';
import { mountSettings } from '../test/settingsHarness';

vi.mock('../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

setUpProviderTests(new Date(2026, 11, 16, 10, 0).getTime());

type Sight = 'cost' | 'profit' | 'export';
const FLAG: Record<Sight, keyof UserPermissions> = { cost: 'showCostPrice', profit: 'showProfitMargin', export: 'showExportButton' };

// Page access to every screen, and nothing else beyond the staff preset.
const PAGES: Partial<UserPermissions> = {
  showInSidebarInventory: true,
  showInSidebarCustomers: true,
  showInSidebarSuppliers: true,
  showInSidebarReports: true,
  canAccessLogs: true,
};

interface Visitor {
  name: string;
  user: User;
  sees: readonly Sight[];
}

const staffWith = (sights: readonly Sight[]): Visitor => ({
  name: sights.length ? `staff with ${sights.join(' and ')}` : 'staff with none of the three',
  user: {
    id: 'U-S',
    name: 'Budi',
    role: 'staff',
    permissions: { ...STAFF_PERMISSIONS, ...PAGES, ...Object.fromEntries(sights.map((sight) => [FLAG[sight], true])) } as UserPermissions,
  },
  sees: sights,
});

const VISITORS: Visitor[] = [
  // An admin's stored flags never limit an admin.
  { name: 'an admin', user: { id: 'U-A', name: 'Sari', role: 'admin', permissions: { ...STAFF_PERMISSIONS } }, sees: ['cost', 'profit', 'export'] },
  staffWith([]),
  staffWith(['export']),
  staffWith(['profit']),
  staffWith(['cost']),
  staffWith(['cost', 'profit', 'export']),
  // Every other right given, these three withheld: none of them leaks from another flag.
  {
    name: 'staff with every other right',
    user: { id: 'U-S', name: 'Budi', role: 'staff', permissions: { ...ADMIN_PERMISSIONS, showCostPrice: false, showProfitMargin: false, showExportButton: false } },
    sees: [],
  },
];

const shell = { handleOpenScanner: vi.fn() } as unknown as AppShellActions;
const noCapital = { getCashMovements: async () => [], saveCashMovement: async () => undefined, deleteCashMovement: async () => undefined };

const has = (name: string | RegExp, role: 'button' | 'columnheader' = 'button') => screen.queryAllByRole(role, { name }).length > 0;
const card = (key: string) => screen.queryByTestId(`card-${key}`) !== null;

interface Screen {
  name: string;
  ui: ReactNode;
  /** What the screen shows for each right: true when the right's figure or button is there. */
  shows: Partial<Record<Sight, () => boolean>>;
}

const SCREENS: Screen[] = [
  {
    name: 'reports',
    ui: <ReportsView />,
    shows: {
      cost: () => card('cost') && has('Cost', 'columnheader'),
      profit: () => card('gross') && card('margin') && card('net') && has('Profit', 'columnheader'),
      export: () => has('Export Summary') && has('Export Item Details'),
    },
  },
  { name: 'inventory', ui: <ProductsView shell={shell} />, shows: { export: () => has('Import / Export') } },
  { name: 'customers', ui: <CustomersView />, shows: { export: () => has('Export') } },
  { name: 'suppliers', ui: <SuppliersView />, shows: { export: () => has('Export') } },
  { name: 'expenses and capital', ui: <ExpensesPanel capitalStore={noCapital} />, shows: { export: () => has('Export') } },
  { name: 'activity log', ui: <ActivityLogView />, shows: { export: () => has('Export') } },
  { name: 'attendance report', ui: <AttendanceReport period="all" from="" to="" loadRecords={async () => []} />, shows: { export: () => has('CSV FULL') && has('PDF') } },
];

describe('cost, profit and export rights on every screen', () => {
  const cases = SCREENS.flatMap((shown) => VISITORS.map((visitor) => [shown.name, visitor.name, shown, visitor] as const));
  it.each(cases)('%s for %s', async (_screen, _visitor, shown, visitor) => {
    const mount = await mountSettings(shown.ui, {
      settings: { attendanceEnabled: true, supplierEnabled: true },
      users: [visitor.user],
      loggedIn: visitor.user.id,
    });
    expect(mount.pos().state.currentUser?.id).toBe(visitor.user.id);
    const seen = Object.fromEntries(Object.entries(shown.shows).map(([sight, check]) => [sight, check()]));
    const allowed = Object.fromEntries(Object.keys(shown.shows).map((sight) => [sight, visitor.sees.includes(sight as Sight)]));
    expect(seen).toEqual(allowed);
  });
});
