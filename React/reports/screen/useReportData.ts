// The screen's figures: the filter chain over the sales, the period's expenses and the
// statistics, each computed once per change of what it reads. A large selection's statistics
// are computed in slices, so that the page keeps drawing and answering meanwhile; until they
// are ready the screen keeps the figures it showed last (none on its first opening).
import { useEffect, useMemo, useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import { filterReportTransactions } from '../stats/reportFilters';
import { filterByReportPeriod } from '../stats/reportPeriod';
import { computeReportStats, computeReportStatsInSlices, type ReportCatalogue } from '../stats/reportStats';
import type { ReportData, ReportSelection } from '../sections/sectionTypes';
import type { ReportFilters } from './reportFrame';
import type { ReportStats } from './statsLink';
import { activeOrderSources } from './statsLink';

/** Up to this many sales the figures take well under a frame: they are computed at once. */
export const INLINE_SALES = 3_000;

export interface ReportFigures {
  /** The figures shown: the current selection's, or while those are computed the last shown; null before the first. */
  data: ReportData | null;
  /** The figures of the current selection are still being computed. */
  loading: boolean;
  /** The current selection (the exports read it). */
  selection: ReportSelection;
}

interface Computed {
  selection: ReportSelection;
  catalogue: ReportCatalogue;
  stats: ReportStats;
}

export function useReportData(filters: ReportFilters): ReportFigures {
  const { state, transactions: allSales, expenses: allExpenses, customers, skus, baseProducts, categories, suppliers } = usePOS();
  const settings = state.shopSettings;
  const { period, from, to, showVoided, source, orderType } = filters;

  const sources = useMemo(() => activeOrderSources(settings), [settings]);

  const transactions = useMemo(
    () => filterReportTransactions(allSales, { period, from, to, showVoided, source, orderType }, sources),
    [allSales, period, from, to, showVoided, source, orderType, sources],
  );

  const expenses = useMemo(() => filterByReportPeriod(allExpenses, period, from, to), [allExpenses, period, from, to]);

  const selection = useMemo<ReportSelection>(() => ({ transactions, expenses, sources }), [transactions, expenses, sources]);
  const catalogue = useMemo<ReportCatalogue>(
    () => ({ customers, skus, baseProducts, categories, suppliers, shopSettings: settings }),
    [customers, skus, baseProducts, categories, suppliers, settings],
  );

  const inline = transactions.length <= INLINE_SALES;
  const inlineStats = useMemo(
    () => (inline ? computeReportStats(selection.transactions, selection.expenses, catalogue) : null),
    [inline, selection, catalogue],
  );

  const [computed, setComputed] = useState<Computed | null>(null);
  useEffect(() => {
    if (inline) return undefined;
    const controller = new AbortController();
    void computeReportStatsInSlices(selection.transactions, selection.expenses, catalogue, { signal: controller.signal }).then((stats) => {
      if (stats) setComputed({ selection, catalogue, stats });
    });
    return () => controller.abort();
  }, [inline, selection, catalogue]);

  const current = useMemo<ReportData | null>(() => {
    if (inlineStats) return { stats: inlineStats, ...selection };
    if (computed && computed.selection === selection && computed.catalogue === catalogue) return { stats: computed.stats, ...selection };
    return null;
  }, [inlineStats, computed, selection, catalogue]);

  // The last figures shown stay while the next are computed.
  const [shown, setShown] = useState<ReportData | null>(null);
  if (current && current !== shown) setShown(current);

  return { data: current ?? shown, loading: current === null, selection };
}
