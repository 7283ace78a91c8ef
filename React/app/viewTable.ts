// The screens by view name. A subsystem's screen is wired here with one line when it lands;
// until then its view shows the "not available yet" panel. Only the sales screen is in the
// first load; the others load when first opened.
import type { ComponentType } from 'react';
import type { ViewScreenProps, ViewScreens } from '../core/appShell/viewTypes';
import { CartPanel } from '../sales/cartPanel/CartPanel';
import { SalesView } from '../sales/SalesView';
import { lazyScreen } from './lazyScreen';

/** The screens that exist in this build. */
export const VIEW_SCREENS: ViewScreens = {
  sales: SalesView,
  settings: lazyScreen(() => import('./settingsScreen'), 'SettingsScreen'),
  attendance: lazyScreen(() => import('../operations/attendance/AttendanceView'), 'AttendanceView'),
  customers: lazyScreen(() => import('../catalogue/customers/CustomersView'), 'CustomersView'),
  inventory: lazyScreen(() => import('../catalogue/products/ProductsView'), 'ProductsView'),
  stockOpname: lazyScreen(() => import('../catalogue/stockTake/StockOpnameView'), 'StockOpnameView'),
  suppliers: lazyScreen(() => import('../catalogue/suppliers/SuppliersView'), 'SuppliersView'),
  expenses: lazyScreen(() => import('../operations/expenses/ExpensesView'), 'ExpensesView'),
  shift: lazyScreen(() => import('../operations/shift/ShiftView'), 'ShiftView'),
  onlineOrders: lazyScreen(() => import('../operations/onlineOrders/OnlineOrdersView'), 'OnlineOrdersView'),
  delivery: lazyScreen(() => import('../operations/delivery/DeliveryView'), 'DeliveryView'),
  invoice: lazyScreen(() => import('./reportsScreen'), 'InvoiceScreen'),
  reports: lazyScreen(() => import('./reportsScreen'), 'ReportsScreen'),
  history: lazyScreen(() => import('../reports/history/TransactionHistory'), 'TransactionHistory'),
  logs: lazyScreen(() => import('../reports/logs/ActivityLogView'), 'ActivityLogView'),
};

/** The right-hand cart column of the sales frame, once the cart panel exists. */
export const CART_PANEL: ComponentType<ViewScreenProps> | null = CartPanel;
