// The reports screen's filter chain, shared by its figures and its CSV exports.
import type { OrderSource, Transaction } from '../../storage/types';
import { reportPeriodTest } from './reportPeriod';
import { isVoidedTransaction, makeSourceResolver, normalizeOrderType } from './saleFacts';

export interface ReportFilterChoice {
  period: string;
  from: string;
  to: string;
  showVoided: boolean;
  /** "all" or an order type. */
  orderType: string;
  /** "all" or a source id. */
  source: string;
}

/** Period, then voided sales unless shown, then source, then order type; the list's order kept. */
export function filterReportTransactions(
  transactions: readonly Transaction[],
  filters: ReportFilterChoice,
  activeSources: readonly OrderSource[],
  now: number = Date.now(),
): Transaction[] {
  const inPeriod = reportPeriodTest(filters.period, filters.from, filters.to, now);
  const resolveSource = makeSourceResolver(activeSources);
  return transactions.filter((sale) => {
    if (!inPeriod(Number(sale.timestamp))) return false;
    if (!filters.showVoided && isVoidedTransaction(sale)) return false;
    if (filters.source !== 'all' && resolveSource(sale)?.id !== filters.source) return false;
    if (filters.orderType !== 'all' && normalizeOrderType(sale.orderType) !== filters.orderType) return false;
    return true;
  });
}
