// The screens by view name. A subsystem's screen is wired here with one line when it lands;
// until then its view shows the "not available yet" panel.
import type { ComponentType } from 'react';
import { translate } from '../../i18n/translate';
import { AttendanceView } from '../../operations/attendance/AttendanceView';
import { CartPanel } from '../../sales/cartPanel/CartPanel';
import { SalesView } from '../../sales/SalesView';
import { SettingsView } from '../../settings/SettingsView';
import type { ViewName } from '../state/stateTypes';
import type { AppShellActions } from './shellActions';

/** What App hands every screen. */
export interface ViewScreenProps {
  shell: AppShellActions;
}

export type ViewScreens = Partial<Record<ViewName, ComponentType<ViewScreenProps>>>;

/** The screens that exist in this build. */
export const VIEW_SCREENS: ViewScreens = { sales: SalesView, settings: SettingsView, attendance: AttendanceView };

/** The right-hand cart column of the sales frame, once the cart panel exists. */
export const CART_PANEL: ComponentType<ViewScreenProps> | null = CartPanel;

const FIXED_LABELS: Partial<Record<ViewName, { id: string; en: string }>> = {
  expenses: { id: 'Pengeluaran', en: 'Expenses' },
  delivery: { id: 'Pengantaran', en: 'Delivery' },
  attendance: { id: 'Absensi', en: 'Attendance' },
  invoice: { id: 'Faktur', en: 'Invoice' },
};

const KEYED_LABELS: Partial<Record<ViewName, [string, string]>> = {
  sales: ['nav', 'cashier'],
  inventory: ['nav', 'inventory'],
  customers: ['nav', 'customers'],
  suppliers: ['nav', 'suppliers'],
  reports: ['nav', 'reports'],
  history: ['nav', 'history'],
  logs: ['nav', 'logs'],
  settings: ['nav', 'settings'],
  shift: ['shift', 'shiftEnabled'],
  stockOpname: ['stockOpname', 'stockOpname'],
  onlineOrders: ['onlineOrders', 'title'],
};

/** The navigation label of a view, in the page's language. */
export function viewLabel(view: ViewName, locale: string): string {
  const keyed = KEYED_LABELS[view];
  if (keyed) return translate(keyed[0], keyed[1], locale);
  const fixed = FIXED_LABELS[view];
  return fixed ? fixed[locale === 'en' ? 'en' : 'id'] : view;
}
