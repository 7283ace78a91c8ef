// The ranked cards of categories, cashiers and customers; the section and its panel show the
// same rows.
import { translate } from '../../i18n/translate';
import type { CashierRow, CategoryRow, CustomerRow } from '../screen/statsLink';
import { count, EmptyRow, shareText } from './SectionCard';

const CARD = 'flex w-full items-center justify-between gap-3 rounded-2xl border border-gray-100 px-3 py-2.5 text-left hover:bg-gray-50';

export function CategoryCards({ rows, locale, money, onOpen }: { rows: readonly CategoryRow[]; locale: string; money: (n: number) => string; onOpen: (name: string) => void }) {
  if (rows.length === 0) return <EmptyRow text={translate('report', 'noTransactions', locale)} />;
  return (
    <ul className="space-y-2" data-testid="category-rows">
      {rows.map((row, index) => (
        <li key={row.categoryId}>
          <button type="button" className={CARD} onClick={() => onOpen(row.categoryId)}>
            <div className="min-w-0">
              <p className="truncate text-sm font-semibold text-gray-900">{`#${index + 1} ${row.displayName}`}</p>
              <p className="text-xs text-gray-500">{`${count(row.productCount)} Produk • ${count(row.totalQty)} Item Terjual`}</p>
            </div>
            <p className="shrink-0 text-sm font-semibold tabular-nums">{money(row.totalRevenue)}</p>
          </button>
        </li>
      ))}
    </ul>
  );
}

export function CashierCards({ rows, revenue, locale, money }: { rows: readonly CashierRow[]; revenue: number; locale: string; money: (n: number) => string }) {
  if (rows.length === 0) return <EmptyRow text={translate('report', 'noTransactions', locale)} />;
  return (
    <ul className="space-y-2" data-testid="cashier-rows">
      {rows.map((row, index) => (
        <li key={row.name} className={CARD}>
          <div className="min-w-0">
            <p className="truncate text-sm font-semibold text-gray-900">
              <span className="mr-1 text-gray-400">{`#${index + 1}`}</span>
              {row.name}
            </p>
            <p className="text-xs text-gray-500">{`${count(row.transactionCount)} ${translate('history', 'totalTransactions', locale)}`}</p>
          </div>
          <div className="shrink-0 text-right">
            <p className="text-sm font-semibold tabular-nums">{money(row.totalSales)}</p>
            <p className="text-[11px] text-gray-500">{shareText(row.totalSales, revenue, locale)}</p>
          </div>
        </li>
      ))}
    </ul>
  );
}

export interface CustomerCardsProps {
  rows: readonly CustomerRow[];
  revenue: number;
  locale: string;
  money: (n: number) => string;
  onOpen: (customer: { id: string; name: string }) => void;
  /** The panel splits the counts in two lines. */
  split?: boolean;
}

export function CustomerCards({ rows, revenue, locale, money, onOpen, split = false }: CustomerCardsProps) {
  if (rows.length === 0) return <EmptyRow text={translate('report', 'noTransactions', locale)} />;
  return (
    <ul className="space-y-2" data-testid="customer-rows">
      {rows.map((row, index) => (
        <li key={row.id}>
          <button type="button" className={CARD} onClick={() => onOpen({ id: row.id, name: row.name })}>
            <div className="min-w-0">
              <p className="truncate text-sm font-semibold text-gray-900">
                <span className="mr-1 text-gray-400">{`#${index + 1}`}</span>
                {row.name}
              </p>
              {split ? (
                <>
                  <p className="text-xs text-gray-500">{`${count(row.transactionCount)} Total Transaksi`}</p>
                  <p className="text-xs text-gray-500">{`${count(row.totalItems)} Item Terjual`}</p>
                </>
              ) : (
                <p className="text-xs text-gray-500">{`${count(row.transactionCount)} Total Transaksi • ${count(row.totalItems)} Item Terjual`}</p>
              )}
            </div>
            <div className="shrink-0 text-right">
              <p className="text-sm font-semibold tabular-nums">{money(row.totalSales)}</p>
              <p className="text-[11px] text-gray-500">{shareText(row.totalSales, revenue, locale)}</p>
            </div>
            <span aria-hidden="true" className="text-gray-400">→</span>
          </button>
        </li>
      ))}
    </ul>
  );
}
