// The screens by view name. A subsystem's screen is wired here with one line when it lands;
// until then its view shows the "not available yet" panel.
import type { ComponentType } from 'react';
import { CustomersView } from '../catalogue/customers/CustomersView';
import { ProductsView } from '../catalogue/products/ProductsView';
import { StockOpnameView } from '../catalogue/stockTake/StockOpnameView';
import { SuppliersView } from '../catalogue/suppliers/SuppliersView';
import type { ViewScreenProps, ViewScreens } from '../core/appShell/viewTypes';
import { AttendanceView } from '../operations/attendance/AttendanceView';
import { DeliveryView } from '../operations/delivery/DeliveryView';
import { ExpensesView } from '../operations/expenses/ExpensesView';
import { OnlineOrdersView } from '../operations/onlineOrders/OnlineOrdersView';
import { ShiftView } from '../operations/shift/ShiftView';
import { TransactionHistory } from '../reports/history/TransactionHistory';
import { ActivityLogView } from '../reports/logs/ActivityLogView';
import { CartPanel } from '../sales/cartPanel/CartPanel';
import { SalesView } from '../sales/SalesView';
import { InvoiceScreen, ReportsScreen } from './reportsScreen';
import { SettingsScreen } from './settingsScreen';

/** The screens that exist in this build. */
export const VIEW_SCREENS: ViewScreens = {
  sales: SalesView,
  settings: SettingsScreen,
  attendance: AttendanceView,
  customers: CustomersView,
  inventory: ProductsView,
  stockOpname: StockOpnameView,
  suppliers: SuppliersView,
  expenses: ExpensesView,
  shift: ShiftView,
  onlineOrders: OnlineOrdersView,
  delivery: DeliveryView,
  invoice: InvoiceScreen,
  reports: ReportsScreen,
  history: TransactionHistory,
  logs: ActivityLogView,
};

/** The right-hand cart column of the sales frame, once the cart panel exists. */
export const CART_PANEL: ComponentType<ViewScreenProps> | null = CartPanel;
