// Deliveries: the overview's first ten and the panel with its tiles, filters and table (which
// filters every delivery and draws the rows near the view).
import { RotateCcw } from 'lucide-react';
import { memo, useMemo } from 'react';
import { getDeliveryFee } from '../../base/deliveryFee';
import { formatDateTime } from '../../core/format';
import { translate } from '../../i18n/translate';
import type { Transaction } from '../../storage/types';
import { getReportDeliveryModeLabel, type ReportStats } from '../screen/statsLink';
import { deliveryRef, filterDeliveries, INITIAL_DELIVERY_FILTERS, type DeliveryFilters } from './deliveryFilters';
import { count, EmptyRow } from './SectionCard';
import { WindowedTableBody } from './WindowedRows';

const TH = 'px-2 py-2 text-left text-[11px] font-semibold uppercase tracking-wide text-gray-500';
const TD = 'px-2 py-2 text-sm text-gray-800 align-top';
const emptyText = (locale: string) => (locale === 'en' ? 'No delivery data yet' : 'Belum ada data pengantaran');

export interface DeliverySectionProps {
  sales: readonly Transaction[];
  locale: string;
  money: (n: number) => string;
}

export function DeliveryRows({ sales, locale, money }: DeliverySectionProps) {
  if (sales.length === 0) return <EmptyRow text={emptyText(locale)} />;
  return (
    <table className="w-full" data-testid="delivery-rows">
      <thead>
        <tr>
          <th className={TH}>Order</th>
          <th className={TH}>Kurir</th>
          <th className={TH}>{locale === 'en' ? 'Delivery Fee' : 'Ongkir'}</th>
        </tr>
      </thead>
      <tbody className="divide-y divide-gray-50">
        {sales.slice(0, 10).map((sale) => (
          <tr key={sale.id}>
            <td className={TD}>
              <p className="font-medium">{`#${deliveryRef(sale)}`}</p>
              <p className="text-xs text-gray-500">{formatDateTime(sale.timestamp)}</p>
            </td>
            <td className={TD}>{sale.deliveryDriverName || '-'}</td>
            <td className={`${TD} tabular-nums`}>{money(getDeliveryFee(sale))}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

const PANEL_COLUMNS: readonly [string, string][] = [['Order', 'w-40'], ['Customer', ''], ['Method', 'w-36'], ['Kurir', 'w-28'], ['Total', 'w-28']];
// A delivery row stays two lines high: each cell cuts what does not fit, and the address line is
// there (empty) without an address.
const LINE_TD = `${TD} truncate`;

interface DeliveryLineProps {
  sale: Transaction;
  locale: string;
  money: (n: number) => string;
  onOpen: (sale: Transaction) => void;
  lineRef?: (node: HTMLElement | null) => void;
}

const DeliveryLine = memo(function DeliveryLine({ sale, locale, money, onOpen, lineRef }: DeliveryLineProps) {
  return (
    <tr ref={lineRef} className="cursor-pointer border-t border-gray-50 hover:bg-gray-50" onClick={() => onOpen(sale)}>
      <td className={LINE_TD}>
        <button type="button" className="block max-w-full truncate font-medium text-purple-700" onClick={(e) => { e.stopPropagation(); onOpen(sale); }}>
          {`#${deliveryRef(sale)}`}
        </button>
        <p className="truncate text-xs text-gray-500">{formatDateTime(sale.timestamp)}</p>
      </td>
      <td className={LINE_TD}>
        <p className="truncate">{sale.customerName || translate('history', 'guest', locale)}</p>
        <p className="h-4 truncate text-xs text-gray-500">{sale.onlineLocationLabel || sale.onlineCustomerAddress || ''}</p>
      </td>
      <td className={LINE_TD}>{getReportDeliveryModeLabel(sale.onlineDeliveryMode, locale)}</td>
      <td className={LINE_TD}>{sale.deliveryDriverName || translate('common', 'none', locale)}</td>
      <td className={`${LINE_TD} tabular-nums`}>{money(getDeliveryFee(sale))}</td>
    </tr>
  );
});

export interface DeliveryPanelProps {
  delivery: ReportStats['deliveryStats'];
  filters: DeliveryFilters;
  onFilters: (filters: DeliveryFilters) => void;
  locale: string;
  money: (n: number) => string;
  onOpen: (sale: Transaction) => void;
}

export function DeliveryPanel({ delivery, filters, onFilters, locale, money, onOpen }: DeliveryPanelProps) {
  const en = locale === 'en';
  const none = translate('common', 'none', locale);
  const drivers = Object.keys(delivery.byDriver);
  const kept = useMemo(() => filterDeliveries(delivery.transactions, filters, locale), [delivery.transactions, filters, locale]);
  const tiles: [string, string, string][] = [
    ['total', en ? 'Total Orders' : 'Total Order Kurir', count(delivery.totalDeliveries)],
    ['value', en ? 'Total Value' : 'Total Nilai Pesanan', money(delivery.totalRevenue)],
    ['couriers', en ? 'Active Couriers' : 'Kurir Aktif', count(drivers.filter((name) => name !== none).length)],
  ];
  const field = 'rounded-xl border border-gray-200 bg-white px-3 py-2 text-sm';
  return (
    <div className="space-y-4" data-testid="delivery-panel">
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-3">
        {tiles.map(([key, label, value]) => (
          <div key={key} className="rounded-2xl border border-gray-100 bg-white p-3" data-testid={`delivery-tile-${key}`}>
            <p className="text-xs text-gray-500">{label}</p>
            <p className="text-lg font-bold text-gray-900">{value}</p>
          </div>
        ))}
      </div>
      <div className="flex flex-wrap gap-2">
        <input
          type="search"
          className={`${field} min-w-[220px] flex-1`}
          placeholder={en ? 'Search Order / Customer / Location...' : 'Cari Order / Kustomer / Lokasi...'}
          value={filters.search}
          onChange={(e) => onFilters({ ...filters, search: e.target.value })}
        />
        <select aria-label={en ? 'Courier method' : 'Metode kurir'} className={field} value={filters.method} onChange={(e) => onFilters({ ...filters, method: e.target.value as DeliveryFilters['method'] })}>
          <option value="all">{en ? 'All Courier Methods' : 'Semua Metode Kurir'}</option>
          <option value="internal">{en ? 'Internal Courier' : 'Kurir Internal'}</option>
          <option value="morvel_go">Morvel Delivery</option>
        </select>
        <select aria-label={en ? 'Courier' : 'Kurir'} className={field} value={filters.courier} onChange={(e) => onFilters({ ...filters, courier: e.target.value })}>
          <option value="all">{en ? 'All Couriers' : 'Semua Kurir'}</option>
          {drivers.map((name) => (
            <option key={name} value={name}>
              {name}
            </option>
          ))}
        </select>
        <button type="button" title="Reset Filters" aria-label="Reset Filters" className={field} onClick={() => onFilters(INITIAL_DELIVERY_FILTERS)}>
          <RotateCcw size={16} aria-hidden="true" />
        </button>
      </div>
      {kept.length === 0 ? (
        <EmptyRow text={emptyText(locale)} />
      ) : (
        <div className="overflow-x-auto">
          <table className="w-full min-w-[560px] table-fixed" data-testid="delivery-panel-rows">
            <thead>
              <tr>
                {PANEL_COLUMNS.map(([head, width]) => (
                  <th key={head} className={`${TH} ${width}`}>
                    {head}
                  </th>
                ))}
              </tr>
            </thead>
            <WindowedTableBody
              rows={kept}
              columns={PANEL_COLUMNS.length}
              drawRow={(sale, _index, lineRef) => <DeliveryLine key={sale.id} sale={sale} locale={locale} money={money} onOpen={onOpen} lineRef={lineRef} />}
            />
          </table>
        </div>
      )}
    </div>
  );
}
