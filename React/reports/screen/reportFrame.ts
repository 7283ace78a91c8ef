// The frame of the reports screen: its filter state, the wide side list and the narrow tabs.
import { translate } from '../../i18n/translate';

export type ReportPeriod = 'all' | 'today' | 'week' | 'month' | 'year' | 'range';
export type OrderTypeFilter = 'all' | 'dine_in' | 'take_away' | 'delivery';

export interface ReportFilters {
  period: ReportPeriod;
  from: string;
  to: string;
  showVoided: boolean;
  orderType: OrderTypeFilter;
  source: string;
}

export const INITIAL_FILTERS: ReportFilters = { period: 'all', from: '', to: '', showVoided: false, orderType: 'all', source: 'all' };

export type PanelId =
  | 'overview'
  | 'attendance'
  | 'topProducts'
  | 'supplierSales'
  | 'delivery'
  | 'transactions'
  | 'expenses'
  | 'categorySales'
  | 'cashierSales'
  | 'customerSales';

const pair = (locale: string, id: string, en: string): string => (locale === 'en' ? en : id);

/** The panel titles of the side list, the detail panel and the narrow dialog. */
export function panelTitle(panel: PanelId, locale: string): string {
  const t = (section: string, key: string) => translate(section, key, locale);
  switch (panel) {
    case 'overview':
      return pair(locale, 'Ikhtisar', 'Overview');
    case 'attendance':
      return pair(locale, 'Absensi', 'Attendance');
    case 'topProducts':
      return t('report', 'topProducts');
    case 'supplierSales':
      return t('report', 'supplierSummary');
    case 'delivery':
      return pair(locale, 'Laporan Pengantaran', 'Delivery Report');
    case 'transactions':
      return t('report', 'recentTransactions');
    case 'expenses':
      return t('report', 'totalExpense');
    case 'categorySales':
      return `${t('category', 'category')} ${t('report', 'topProducts')}`;
    case 'cashierSales':
      return t('history', 'salesByCashier');
    case 'customerSales':
      return t('report', 'topCustomers');
    default:
      return t('report', 'reports');
  }
}

const SIDE_PANELS: readonly PanelId[] = [
  'overview', 'attendance', 'topProducts', 'supplierSales', 'delivery', 'transactions', 'expenses', 'categorySales', 'cashierSales', 'customerSales',
];

export function sidePanels(attendanceEnabled: boolean): PanelId[] {
  return SIDE_PANELS.filter((panel) => panel !== 'attendance' || attendanceEnabled);
}

export interface NarrowTab {
  id: string;
  label: string;
}

export function narrowTabs(locale: string, attendanceEnabled: boolean): NarrowTab[] {
  const t = (section: string, key: string) => translate(section, key, locale);
  const tabs: NarrowTab[] = [
    { id: 'overview', label: t('report', 'salesSummary') },
    { id: 'attendance', label: pair(locale, 'Absensi', 'Attendance') },
    { id: 'products', label: t('report', 'topProducts') },
    { id: 'supplier', label: t('report', 'supplierSummary') },
    { id: 'delivery', label: pair(locale, 'Pengantaran', 'Delivery') },
    { id: 'transactions', label: t('report', 'recentTransactions') },
    { id: 'expenses', label: t('report', 'totalExpense') },
    { id: 'categorySales', label: panelTitle('categorySales', locale) },
    { id: 'cashierSales', label: t('history', 'salesByCashier') },
    { id: 'customerSales', label: t('report', 'topCustomers') },
  ];
  return tabs.filter((tab) => tab.id !== 'attendance' || attendanceEnabled);
}

/** The daily summary's date label of a period. */
export function dateLabel(filters: Pick<ReportFilters, 'period' | 'from' | 'to'>, locale: string, now: Date = new Date()): string {
  const t = (key: string) => translate('report', key, locale);
  switch (filters.period) {
    case 'today':
      return `${t('today')} - ${now.toLocaleDateString(locale === 'en' ? 'en-US' : 'id-ID')}`;
    case 'week':
      return t('thisWeek');
    case 'month':
      return t('thisMonth');
    case 'year':
      return t('yearly');
    case 'range':
      return filters.from && filters.to ? `${filters.from} — ${filters.to}` : t('range');
    default:
      return t('allPeriod');
  }
}

/** The scroll offset of a narrow tab's section: below the fixed bars and 14 px, never above 0. */
export function sectionScrollTop(sectionTop: number, containerTop: number, currentScroll: number, barsHeight: number): number {
  return Math.max(0, sectionTop - containerTop + currentScroll - barsHeight - 14);
}
