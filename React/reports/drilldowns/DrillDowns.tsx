// The product, customer and category drill-down dialogs of the reports screen. Their lists draw
// only the entries near the view: a category of a large shop holds thousands of products.
import { useMemo, useState } from 'react';
import { formatDateTime } from '../../core/format';
import { translate } from '../../i18n/translate';
import type { Transaction } from '../../storage/types';
import type { ReportPeriod } from '../screen/reportFrame';
import { formatOrderNumber, type ReportStats } from '../screen/statsLink';
import { count, EmptyRow } from '../sections/SectionCard';
import type { ProductDrill } from '../sections/sectionTypes';
import { WindowedList } from '../sections/WindowedRows';
import { DrillDownFrame, Figure } from './DrillDownFrame';
import { customerSales, productSales } from './drillDownModel';

const PERIODS: readonly [ReportPeriod, string][] = [
  ['all', 'all'],
  ['today', 'today'],
  ['week', 'thisWeek'],
  ['month', 'thisMonth'],
  ['year', 'yearly'],
  ['range', 'range'],
];

const ENTRY = 'flex w-full items-center justify-between gap-3 rounded-2xl border border-gray-100 px-3 py-2.5 text-left hover:bg-gray-50';

export interface ProductDrillDownProps {
  drill: ProductDrill;
  sales: readonly Transaction[];
  period: ReportPeriod;
  onPeriod: (period: ReportPeriod) => void;
  locale: string;
  money: (n: number) => string;
  onClose: () => void;
  onOpenSale: (sale: Transaction) => void;
}

export function ProductDrillDown({ drill, sales, period, onPeriod, locale, money, onClose, onOpenSale }: ProductDrillDownProps) {
  const t = (section: string, key: string) => translate(section, key, locale);
  // The two dates are shown with the range chip but filter nothing: the screen's own period applies.
  const [from, setFrom] = useState('');
  const [to, setTo] = useState('');
  // Drawn again with every change of the screen: the sales are looked through only when the
  // product, its period or the sales change.
  const entries = useMemo(() => productSales(sales, drill, period), [sales, drill, period]);
  return (
    <DrillDownFrame title={drill.name} subtitle={t('common', 'details')} locale={locale} onClose={onClose}>
      <div className="mb-3 flex flex-wrap gap-1.5" role="group" aria-label={t('report', 'range')}>
        {PERIODS.map(([value, key]) => (
          <button
            key={value}
            type="button"
            aria-pressed={period === value}
            className={`rounded-full px-3 py-1 text-xs font-semibold ${period === value ? 'bg-purple-600 text-white' : 'border border-gray-200 text-gray-600'}`}
            onClick={() => onPeriod(value)}
          >
            {t('report', key)}
          </button>
        ))}
      </div>
      {period === 'range' && (
        <div className="mb-3 flex items-center gap-1.5">
          <input type="date" aria-label="from" className="rounded-xl border border-gray-200 px-2 py-1.5 text-sm" value={from} onChange={(e) => setFrom(e.target.value)} />
          <span>–</span>
          <input type="date" aria-label="to" className="rounded-xl border border-gray-200 px-2 py-1.5 text-sm" value={to} onChange={(e) => setTo(e.target.value)} />
        </div>
      )}
      {entries.length === 0 ? (
        <EmptyRow text={t('report', 'noTransactions')} />
      ) : (
        <WindowedList
          rows={entries}
          testId="product-drill-rows"
          drawRow={({ sale, amount, qty }, _index, lineRef) => (
            <li key={sale.id} ref={lineRef} className="pb-2">
              <button type="button" className={ENTRY} onClick={() => onOpenSale(sale)}>
                <div className="min-w-0">
                  <p className="truncate text-xs text-gray-500">{formatDateTime(sale.timestamp)}</p>
                  <p className="truncate text-sm font-semibold text-gray-900">{`${t('report', 'orderId')}: ${formatOrderNumber(sale.orderNumber, sale.id)}`}</p>
                  <p className="truncate text-xs text-gray-500">{`${count(qty)} ${t('report', 'itemsSold')} • ${sale.paymentMethod}`}</p>
                </div>
                <div className="shrink-0 text-right">
                  <p className="whitespace-nowrap text-sm font-semibold tabular-nums">{money(amount)}</p>
                  <p className="whitespace-nowrap text-[11px] text-purple-700">{`${t('common', 'details')} →`}</p>
                </div>
              </button>
            </li>
          )}
        />
      )}
    </DrillDownFrame>
  );
}

export interface CustomerDrillDownProps {
  customer: { id: string; name: string };
  stats: ReportStats;
  sales: readonly Transaction[];
  locale: string;
  money: (n: number) => string;
  onClose: () => void;
  onOpenSale: (sale: Transaction) => void;
}

export function CustomerDrillDown({ customer, stats, sales, locale, money, onClose, onOpenSale }: CustomerDrillDownProps) {
  const t = (section: string, key: string) => translate(section, key, locale);
  const row = stats.topCustomers.find((r) => r.id === customer.id);
  const list = useMemo(() => customerSales(sales, customer.id), [sales, customer.id]);
  return (
    <DrillDownFrame title={customer.name} subtitle={`${t('customer', 'customers')} ${t('common', 'details')}`} locale={locale} onClose={onClose}>
      <div className="mb-4 grid grid-cols-3 gap-2" data-testid="customer-drill-figures">
        <Figure label={t('history', 'totalTransactions')} value={count(row?.transactionCount ?? 0)} />
        <Figure label={t('report', 'itemsSold')} value={count(row?.totalItems ?? 0)} />
        <Figure label={t('report', 'totalRevenue')} value={money(row?.totalSales ?? 0)} />
      </div>
      {list.length === 0 ? (
        <EmptyRow text={t('report', 'noTransactions')} />
      ) : (
        <WindowedList
          rows={list}
          testId="customer-drill-rows"
          drawRow={(sale, _index, lineRef) => (
            <li key={sale.id} ref={lineRef} className="pb-2">
              <button type="button" className={ENTRY} onClick={() => onOpenSale(sale)}>
                <div className="min-w-0">
                  <p className="truncate text-xs text-gray-500">{formatDateTime(sale.timestamp)}</p>
                  <p className="truncate text-sm font-semibold text-gray-900">{`Order ID: ${formatOrderNumber(sale.orderNumber, sale.id)}`}</p>
                  <p className="truncate text-xs text-gray-500">{`${Array.isArray(sale.items) ? sale.items.length : 0} ${t('report', 'items')} • ${sale.paymentMethod}`}</p>
                </div>
                <div className="shrink-0 text-right">
                  <p className="whitespace-nowrap text-sm font-semibold tabular-nums">{money(sale.total)}</p>
                  <p className="whitespace-nowrap text-[11px] text-purple-700">Detail →</p>
                </div>
              </button>
            </li>
          )}
        />
      )}
    </DrillDownFrame>
  );
}

export interface CategoryDrillDownProps {
  category: { name: string };
  stats: ReportStats;
  locale: string;
  money: (n: number) => string;
  onClose: () => void;
  onOpenProduct: (drill: ProductDrill) => void;
}

export function CategoryDrillDown({ category, stats, locale, money, onClose, onOpenProduct }: CategoryDrillDownProps) {
  const t = (section: string, key: string) => translate(section, key, locale);
  const row = stats.topCategories.find((r) => r.categoryId === category.name);
  const products = stats.categoryProducts[category.name] ?? [];
  return (
    <DrillDownFrame title={category.name} subtitle={`${t('category', 'category')} ${t('common', 'details')}`} locale={locale} onClose={onClose}>
      <div className="mb-4 grid grid-cols-3 gap-2" data-testid="category-drill-figures">
        <Figure label={t('product', 'products')} value={count(row?.productCount ?? products.length)} />
        <Figure label={t('report', 'itemsSold')} value={count(row?.totalQty ?? 0)} />
        <Figure label={t('report', 'totalRevenue')} value={money(row?.totalRevenue ?? 0)} />
      </div>
      {products.length === 0 ? (
        <EmptyRow text={t('report', 'noTransactions')} />
      ) : (
        <WindowedList
          rows={products}
          testId="category-drill-rows"
          drawRow={(product, _index, lineRef) => (
            <li key={product.key} ref={lineRef} className="pb-2">
              <button type="button" className={ENTRY} onClick={() => onOpenProduct({ key: product.name, name: product.name, category: category.name })}>
                <div className="min-w-0">
                  <p className="truncate text-sm font-semibold text-gray-900">{product.name}</p>
                  <p className="truncate text-xs text-gray-500">{`${count(product.qty)} Item Terjual`}</p>
                </div>
                <p className="shrink-0 whitespace-nowrap text-sm font-semibold tabular-nums">{money(product.revenue)}</p>
                <span aria-hidden="true" className="text-gray-400">→</span>
              </button>
            </li>
          )}
        />
      )}
    </DrillDownFrame>
  );
}
