// The two export buttons at the foot of the reports screen: the screen's selection as CSV.
import { FileDown } from 'lucide-react';
import { usePOS } from '../../core/provider/usePOS';
import { useMaySee } from '../../core/session/userRights';
import { translate } from '../../i18n/translate';
import { exportReportItems, exportReportSummary } from '../reportCsv';
import type { ReportSelection } from '../sections/sectionTypes';
import type { ReportFilters } from './reportFrame';

export function ReportExports({ selection, filters }: { selection: ReportSelection; filters: ReportFilters }) {
  const { customers, locale } = usePOS();
  const mayExport = useMaySee('export');
  if (!mayExport) return null;
  const input = { transactions: selection.transactions, expenses: selection.expenses, customers, sources: selection.sources };
  const button = 'inline-flex items-center gap-1.5 rounded-xl border border-gray-200 bg-white px-4 py-2 text-sm font-semibold text-gray-700';
  return (
    <div className="mt-6 flex flex-wrap justify-end gap-2" data-testid="report-exports">
      <button type="button" className={button} onClick={() => exportReportSummary(input, filters.period, filters.showVoided)}>
        <FileDown size={16} aria-hidden="true" />
        {translate('report', 'exportSummary', locale)}
      </button>
      <button type="button" className={button} onClick={() => exportReportItems(input, filters.period, filters.showVoided)}>
        <FileDown size={16} aria-hidden="true" />
        {translate('report', 'exportDetailItems', locale)}
      </button>
    </div>
  );
}
