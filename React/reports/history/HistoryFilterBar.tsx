// The history's period chips and its six filter selects (with the range's two date inputs).
import { getOrderTypeLabel } from '../stats/saleFacts';
import { translate } from '../../i18n/translate';
import type { OrderSource } from '../../storage/types';
import type { HistoryFilters, HistoryPeriod, PaymentOption } from './historyFilters';
import { historyText } from './historyTexts';

const PERIODS: readonly [HistoryPeriod, Parameters<typeof historyText>[0]][] = [
  ['all', 'periodAll'], ['today', 'periodToday'], ['7days', 'period7days'], ['month', 'periodMonth'], ['year', 'periodYear'], ['range', 'periodRange'],
];

export function PeriodChips({ period, locale, vertical, onChange }: { period: HistoryPeriod; locale: string; vertical?: boolean; onChange: (period: HistoryPeriod) => void }) {
  return (
    <div className={`flex gap-2 ${vertical ? 'flex-col' : ''}`} role="group" aria-label="period">
      {PERIODS.map(([key, label]) => (
        <button
          key={key}
          type="button"
          aria-pressed={period === key}
          className={`whitespace-nowrap rounded-xl px-3 py-2 text-left text-sm font-medium ${period === key ? 'bg-purple-600 text-white' : 'bg-gray-50 text-gray-700 hover:bg-gray-100'}`}
          onClick={() => onChange(key)}
        >
          {historyText(label, locale)}
        </button>
      ))}
    </div>
  );
}

const SELECT = 'rounded-xl border border-gray-200 bg-white px-3 py-2 text-sm';

export interface HistoryFilterBarProps {
  filters: HistoryFilters;
  locale: string;
  sources: readonly OrderSource[];
  payments: readonly PaymentOption[];
  cashiers: readonly string[];
  onChange: (patch: Partial<HistoryFilters>) => void;
}

export function HistoryFilterBar({ filters, locale, sources, payments, cashiers, onChange }: HistoryFilterBarProps) {
  const text = (key: Parameters<typeof historyText>[0]) => historyText(key, locale);
  return (
    <div className="space-y-2">
      {filters.period === 'range' && (
        <div className="flex items-center gap-2 text-sm">
          <input type="date" aria-label={text('from')} className={SELECT} value={filters.from} onChange={(event) => onChange({ from: event.target.value })} />
          <span>–</span>
          <input type="date" aria-label={text('to')} className={SELECT} value={filters.to} onChange={(event) => onChange({ to: event.target.value })} />
        </div>
      )}
      <div className="flex flex-wrap gap-2">
        <select aria-label="order type" className={SELECT} value={filters.orderType} onChange={(event) => onChange({ orderType: event.target.value })}>
          <option value="all">{text('allOrders')}</option>
          {(['dine_in', 'take_away', 'delivery'] as const).map((type) => (
            <option key={type} value={type}>
              {getOrderTypeLabel(type, locale)}
            </option>
          ))}
        </select>
        <select aria-label="source" className={SELECT} value={filters.source} onChange={(event) => onChange({ source: event.target.value })}>
          <option value="all">{text('allSources')}</option>
          {sources.map((source) => (
            <option key={source.id} value={source.id}>
              {source.name}
            </option>
          ))}
        </select>
        <select aria-label="payment" className={SELECT} value={filters.payment} onChange={(event) => onChange({ payment: event.target.value })}>
          <option value="all">{text('allPayments')}</option>
          {payments.map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
        </select>
        <select aria-label="cashier" className={SELECT} value={filters.cashier} onChange={(event) => onChange({ cashier: event.target.value })}>
          <option value="all">{translate('history', 'allCashiers', locale)}</option>
          {cashiers.map((name) => (
            <option key={name} value={name}>
              {name}
            </option>
          ))}
        </select>
        <select aria-label="adjustment" className={SELECT} value={filters.adjustment} onChange={(event) => onChange({ adjustment: event.target.value as HistoryFilters['adjustment'] })}>
          <option value="all">{text('allAdjustments')}</option>
          <option value="with">{text('withAdjustments')}</option>
          <option value="without">{text('withoutAdjustments')}</option>
        </select>
        <select aria-label="status" className={SELECT} value={filters.status} onChange={(event) => onChange({ status: event.target.value as HistoryFilters['status'] })}>
          <option value="all">{text('allStatus')}</option>
          <option value="active">{text('active')}</option>
          <option value="voided">{text('voided')}</option>
        </select>
      </div>
    </div>
  );
}
