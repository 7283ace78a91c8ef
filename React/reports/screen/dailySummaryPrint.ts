// The filter bar's Print: the period's figures on the receipt printer as the daily summary.
import { translate } from '../../i18n/translate';
import type { DailySummary } from '../../printing/dailySummary';
import type { PrintResult } from '../../printing/printService';
import type { ShopSettings } from '../../storage/types';
import { writeSettingsCopy } from '../invoice/invoicePrinting';
import { dateLabel, type ReportFilters } from './reportFrame';
import type { ReportStats } from './statsLink';

export type PrintDailyReport = (summary: Partial<DailySummary>) => Promise<PrintResult>;

export const loadDailyReport = async (): Promise<PrintDailyReport> => (await import('../../printing/printService')).printDailyReport;

export function dailySummaryOf(stats: ReportStats, label: string): Partial<DailySummary> {
  return {
    dateLabel: label,
    totalRevenue: stats.totalRevenue,
    totalExpense: stats.totalExpense,
    totalCost: stats.totalCost,
    grossProfit: stats.grossProfit,
    profitMargin: stats.profitMargin,
    totalTransactions: stats.totalTransactions,
    totalItems: stats.totalItems,
    totalDiscount: stats.totalDiscount,
    paymentBreakdown: stats.paymentBreakdown,
    topProducts: stats.topProducts.slice(0, 5),
  };
}

export interface DailyPrintInput {
  stats: ReportStats;
  filters: ReportFilters;
  settings: ShopSettings;
  locale: string;
  toast: (message: string, type: 'info' | 'success' | 'error') => void;
  load?: () => Promise<PrintDailyReport>;
}

/** Prints the summary and toasts the outcome; never throws. */
export async function printDailySummary({ stats, filters, settings, locale, toast, load = loadDailyReport }: DailyPrintInput): Promise<void> {
  const t = (key: string) => translate('common', key, locale);
  writeSettingsCopy(settings);
  const label = dateLabel(filters, locale);
  toast(t('printing'), 'info');
  try {
    const answer = await (await load())(dailySummaryOf(stats, label));
    if (answer.success) toast(t('success'), 'success');
    else toast(answer.message ? `${t('failed')}: ${answer.message}` : t('failed'), 'error');
  } catch (error) {
    console.error('[THERMAL] Daily report failed:', error);
    toast(`${t('failed')}: ${error instanceof Error && error.message ? error.message : 'Unknown Error'}`, 'error');
  }
}
