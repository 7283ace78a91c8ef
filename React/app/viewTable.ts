// The screens by view name. A subsystem's screen is wired here with one line when it lands;
// until then its view shows the "not available yet" panel. Every screen but the cashier's is
// loaded when its view is first shown.
import type { ComponentType } from 'react';
import type { ViewScreenProps, ViewScreens } from '../core/appShell/viewTypes';
import { CartPanel } from '../sales/cartPanel/CartPanel';
import { SalesView } from '../sales/SalesView';
import { lazyScreen } from './lazyScreen';

/** The screens that exist in this build. */
export const VIEW_SCREENS: ViewScreens = {
  sales: SalesView,
  settings: lazyScreen(async () => (await import('./settingsScreen')).SettingsScreen),
  attendance: lazyScreen(async () => (await import('../operations/attendance/AttendanceView')).AttendanceView),
  customers: lazyScreen(async () => (await import('../catalogue/customers/CustomersView')).CustomersView),
  inventory: lazyScreen(async () => (await import('../catalogue/products/ProductsView')).ProductsView),
  stockOpname: lazyScreen(async () => (await import('../catalogue/stockTake/StockOpnameView')).StockOpnameView),
  suppliers: lazyScreen(async () => (await import('../catalogue/suppliers/SuppliersView')).SuppliersView),
  expenses: lazyScreen(async () => (await import('../operations/expenses/ExpensesView')).ExpensesView),
  shift: lazyScreen(async () => (await import('../operations/shift/ShiftView')).ShiftView),
  onlineOrders: lazyScreen(async () => (await import('../operations/onlineOrders/OnlineOrdersView')).OnlineOrdersView),
  delivery: lazyScreen(async () => (await import('../operations/delivery/DeliveryView')).DeliveryView),
  invoice: lazyScreen(async () => (await import('./reportsScreen')).InvoiceScreen),
  reports: lazyScreen(async () => (await import('./reportsScreen')).ReportsScreen),
  history: lazyScreen(async () => (await import('../reports/history/TransactionHistory')).TransactionHistory),
  logs: lazyScreen(async () => (await import('../reports/logs/ActivityLogView')).ActivityLogView),
};

/** The right-hand cart column of the sales frame, once the cart panel exists. */
export const CART_PANEL: ComponentType<ViewScreenProps> | null = CartPanel;
