// What every screen receives, and the navigation label of each view.
import type { ComponentType } from 'react';
import { translate } from '../../i18n/translate';
import type { ViewName } from '../state/stateTypes';
import type { AppShellActions } from './shellActions';

/** What App hands every screen. */
export interface ViewScreenProps {
  shell: AppShellActions;
}

export type ViewScreens = Partial<Record<ViewName, ComponentType<ViewScreenProps>>>;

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
