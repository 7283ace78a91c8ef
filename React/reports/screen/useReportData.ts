// The screen's figures: the filter chain over the sales, the period's expenses and the
// statistics, each computed once per change of what it reads.
import { useMemo } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import { filterReportTransactions } from '../stats/reportFilters';
import { filterByReportPeriod } from '../stats/reportPeriod';
import { computeReportStats } from '../stats/reportStats';
import type { ReportData } from '../sections/sectionTypes';
import type { ReportFilters } from './reportFrame';
import { activeOrderSources } from './statsLink';

export function useReportData(filters: ReportFilters): ReportData {
  const { state, transactions: allSales, expenses: allExpenses, customers, skus, baseProducts, categories, suppliers } = usePOS();
  const settings = state.shopSettings;
  const { period, from, to, showVoided, source, orderType } = filters;

  const sources = useMemo(() => activeOrderSources(settings), [settings]);

  const transactions = useMemo(
    () => filterReportTransactions(allSales, { period, from, to, showVoided, source, orderType }, sources),
    [allSales, period, from, to, showVoided, source, orderType, sources],
  );

  const expenses = useMemo(() => filterByReportPeriod(allExpenses, period, from, to), [allExpenses, period, from, to]);

  const stats = useMemo(
    () => computeReportStats(transactions, expenses, { customers, skus, baseProducts, categories, suppliers, shopSettings: settings }),
    [transactions, expenses, customers, skus, baseProducts, categories, suppliers, settings],
  );

  return { stats, transactions, expenses, sources };
}
