// The reports screen's filter bar: period chips with the range's two dates, the voided toggle,
// order type and source selects, and the daily summary's print button.
import { Printer } from 'lucide-react';
import { translate } from '../../i18n/translate';
import type { OrderSource } from '../../storage/types';
import type { OrderTypeFilter, ReportFilters, ReportPeriod } from './reportFrame';

const PERIOD_LABELS: readonly [ReportPeriod, string, string][] = [
  ['all', 'Semua', 'All'],
  ['today', 'Hari ini', 'Today'],
  ['week', 'Minggu ini', 'This week'],
  ['month', 'Bulan ini', 'This month'],
  ['year', 'Tahunan', 'Yearly'],
  ['range', 'Rentang', 'Range'],
];

const SELECT = 'rounded-xl border border-gray-200 bg-white px-3 py-2 text-sm';

export interface ReportFilterBarProps {
  filters: ReportFilters;
  onChange: (patch: Partial<ReportFilters>) => void;
  sources: readonly OrderSource[];
  locale: string;
  printing: boolean;
  /** False while the figures to print are still being computed. */
  printable?: boolean;
  onPrint: () => void;
}

export function ReportFilterBar({ filters, onChange, sources, locale, printing, printable = true, onPrint }: ReportFilterBarProps) {
  const en = locale === 'en';
  const dining = (key: string) => translate('dining', key, locale);
  return (
    <div className="flex flex-wrap items-center gap-2" data-testid="report-filter-bar">
      <div className="flex flex-wrap gap-1.5" role="group" aria-label={en ? 'Period' : 'Periode'}>
        {PERIOD_LABELS.map(([period, id, enLabel]) => (
          <button
            key={period}
            type="button"
            aria-pressed={filters.period === period}
            className={`rounded-full px-3 py-1.5 text-xs font-semibold ${filters.period === period ? 'bg-purple-600 text-white' : 'bg-white text-gray-600 border border-gray-200'}`}
            onClick={() => onChange({ period })}
          >
            {en ? enLabel : id}
          </button>
        ))}
      </div>
      {filters.period === 'range' && (
        <div className="flex items-center gap-1.5">
          <input type="date" aria-label={en ? 'From' : 'Dari'} className={SELECT} value={filters.from} onChange={(e) => onChange({ from: e.target.value })} />
          <span>–</span>
          <input type="date" aria-label={en ? 'To' : 'Sampai'} className={SELECT} value={filters.to} onChange={(e) => onChange({ to: e.target.value })} />
        </div>
      )}
      <button
        type="button"
        aria-pressed={filters.showVoided}
        className={`rounded-full px-3 py-1.5 text-xs font-semibold border ${filters.showVoided ? 'border-red-200 bg-red-50 text-red-700' : 'border-gray-200 bg-white text-gray-600'}`}
        onClick={() => onChange({ showVoided: !filters.showVoided })}
      >
        {filters.showVoided ? (en ? 'Hide voided' : 'Sembunyikan voided') : en ? 'Show voided' : 'Tampilkan voided'}
      </button>
      <select
        aria-label={dining('orderType')}
        className={SELECT}
        value={filters.orderType}
        onChange={(e) => onChange({ orderType: e.target.value as OrderTypeFilter })}
      >
        <option value="all">{en ? 'All Order Types' : 'Semua Tipe Order'}</option>
        <option value="dine_in">{dining('dineIn')}</option>
        <option value="take_away">{dining('takeAway')}</option>
        <option value="delivery">{dining('delivery')}</option>
      </select>
      <select aria-label={en ? 'Source' : 'Sumber'} className={SELECT} value={filters.source} onChange={(e) => onChange({ source: e.target.value })}>
        <option value="all">{en ? 'All Sources' : 'Semua Sumber'}</option>
        {sources.map((source) => (
          <option key={source.id} value={source.id}>
            {source.name}
          </option>
        ))}
      </select>
      <button
        type="button"
        disabled={printing || !printable}
        className="ml-auto inline-flex items-center gap-1.5 rounded-xl bg-purple-600 px-4 py-2 text-sm font-semibold text-white disabled:opacity-50"
        onClick={onPrint}
      >
        <Printer size={16} aria-hidden="true" />
        {printing ? (en ? 'Printing...' : 'Mencetak...') : en ? 'Print' : 'Cetak'}
      </button>
    </div>
  );
}
